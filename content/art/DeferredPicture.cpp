#include "content/art/DeferredPicture.h"

#include "content/art/PaintAhead.h"
#include "content/art/PictureTexture.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace content {

DeferredPicture::DeferredPicture(int width, int height, std::function<Picture()> paint, std::string name, glm::vec2 pivot,
                                 float pixelsPerUnit, glm::vec4 border)
    : paint_(std::move(paint)) {
  auto texture = eng::Texture::Create(width, height);
  texture->name = std::move(name);
  sprite_ = eng::Sprite::Create(std::move(texture), pivot, pixelsPerUnit, border);
}

void DeferredPicture::Paint() {
  std::call_once(once_, [this] {
    if (paint_) picture_ = paint_();
    painted_ = true;
  });
}

void DeferredPicture::Fill() {
  if (filled_) return;
  filled_ = true;
  Paint();
  eng::Texture& texture = *sprite_->texture();
  if (picture_.width != texture.width() || picture_.height != texture.height())
    eng::Debug::LogError(eng::LogText("Picture \"", texture.name, "\" was painted ", picture_.width, " x ", picture_.height,
                                      " for a ", texture.width(), " x ", texture.height(), " sprite; it stays clear"));
  else
    texture.SetPixels32(picture_.pixels);
  picture_ = Picture{};
}

std::shared_ptr<DeferredPicture> DeferredPictureAt(eng::World& world, const std::string& path, glm::ivec2 size,
                                                   std::function<Picture()> paint, glm::vec4 border) {
  if (auto kept = world.resources().LoadAsset<DeferredPicture>(path)) return kept;
  auto picture = std::make_shared<DeferredPicture>(size.x, size.y, std::move(paint), path, glm::vec2(0.5f), 100.f, border);
  world.resources().RegisterAsset<DeferredPicture>(path, picture);
  PaintLater(world, [picture] { picture->Paint(); });
  return picture;
}

void FillWhenShown::OnEnable() {
  for (const std::shared_ptr<DeferredPicture>& p : pictures)
    if (p) p->Fill();
}

}  // namespace content
