/*
 * Delays painting by handing out a one-pixel sprite at once and later overwriting that same object
 * with the finished one. Painting and filling are separate steps: Paint may run early on another
 * thread, while Fill collects its result, or paints on the spot, on the main thread. A table in
 * the world's resources leads from a sprite back to its deferred picture, and two components
 * decide when Fill happens.
 */
#include "content/art/DeferredPicture.h"

#include <map>

#include "content/art/PaintAhead.h"
#include "content/art/PictureTexture.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace content {

DeferredPicture::DeferredPicture(int width, int height, std::function<Picture()> paint, std::string name, glm::vec2 pivot,
                                 float pixelsPerUnit, glm::vec4 border)
    : paint_(std::move(paint)), size_(width, height), name_(std::move(name)), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit), border_(border) {
  // A clear pixel stands in until Fill: a picture never shown takes no memory.
  auto texture = eng::Texture::Create(1, 1);
  // Reads the member because the parameter was already moved from in the initialiser list.
  texture->name = name_ + " (not painted yet)";
  sprite_ = eng::Sprite::Create(std::move(texture), pivot, pixelsPerUnit, border);
}

DeferredPicture::DeferredPicture(std::function<std::shared_ptr<eng::Sprite>()> make) : make_(std::move(make)) {
  auto texture = eng::Texture::Create(1, 1);
  texture->name = "not painted yet";
  sprite_ = eng::Sprite::Create(std::move(texture));
}

void DeferredPicture::Paint() {
  if (make_) return;  // made on the main thread, at Fill
  // Fill relies on this too: it paints here, waits for a paint already running, or passes straight
  // through, and in each case picture_ is complete afterwards.
  std::call_once(once_, [this] {
    if (paint_) picture_ = paint_();
    painted_ = true;
  });
}

void DeferredPicture::Fill() {
  if (filled_) return;
  // Set before the work, so a make_ that returns null or a picture of the wrong size is not tried
  // again.
  filled_ = true;
  if (make_) {
    // Assigns into the existing sprite instead of swapping the pointer, so holders of the old
    // pointer see the new picture.
    if (std::shared_ptr<eng::Sprite> made = make_()) *sprite_ = *made;
    make_ = nullptr;
    painted_ = true;
    return;
  }
  Paint();
  if (picture_.width != size_.x || picture_.height != size_.y)
    eng::Debug::LogError(eng::LogText("Picture \"", name_, "\" was painted ", picture_.width, " x ", picture_.height, " for a ",
                                      size_.x, " x ", size_.y, " sprite; it stays clear"));
  else
    *sprite_ = *eng::Sprite::Create(ToTexture(picture_, name_), pivot_, pixelsPerUnit_, border_);
  // Frees the pixels; once_ stays spent, so a later Paint does not bring them back.
  picture_ = Picture{};
}

namespace {
constexpr const char* kNotesPath = "UI/Sprites/DeferredNotes";
struct DeferredNotes {
  // Weak, so a note does not keep a picture alive; once it is gone, DeferredOf returns null.
  std::map<const eng::Sprite*, std::weak_ptr<DeferredPicture>> bySprite;
};
}  // namespace

void NoteDeferred(eng::World& world, const std::shared_ptr<DeferredPicture>& picture) {
  if (!picture) return;
  auto notes = world.resources().LoadAsset<DeferredNotes>(kNotesPath);
  if (!notes) {
    notes = std::make_shared<DeferredNotes>();
    world.resources().RegisterAsset<DeferredNotes>(kNotesPath, notes);
  }
  notes->bySprite[picture->sprite().get()] = picture;
}

std::shared_ptr<DeferredPicture> DeferredOf(eng::World& world, const eng::Sprite* sprite) {
  auto notes = world.resources().LoadAsset<DeferredNotes>(kNotesPath);
  if (!notes || !sprite) return nullptr;
  auto it = notes->bySprite.find(sprite);
  return it == notes->bySprite.end() ? nullptr : it->second.lock();
}

std::shared_ptr<DeferredPicture> DeferredPictureAt(eng::World& world, const std::string& path, glm::ivec2 size,
                                                   std::function<Picture()> paint, glm::vec4 border) {
  // On a hit the size, paint and border arguments are ignored.
  if (auto kept = world.resources().LoadAsset<DeferredPicture>(path)) return kept;
  auto picture = std::make_shared<DeferredPicture>(size.x, size.y, std::move(paint), path, glm::vec2(0.5f), 100.f, border);
  world.resources().RegisterAsset<DeferredPicture>(path, picture);
  NoteDeferred(world, picture);
  // The captured pointer keeps the picture alive for as long as the job is held.
  PaintLater(world, [picture] { picture->Paint(); });
  return picture;
}

void FillInTurn::OnUpdate() {
  // The order matters: frames_ advances only while pictures remain and a PaintAhead exists, and
  // filling starts on the update after kQuietFrames counted ones.
  if (next_ >= pictures.size() || !world().GetSystem<PaintAhead>() || ++frames_ <= PaintAhead::kQuietFrames) return;
  while (next_ < pictures.size()) {
    const std::shared_ptr<DeferredPicture>& p = pictures[next_++];
    // Null or already filled entries are passed over within the same frame, so they don't use up a
    // turn.
    if (p && !p->filled()) {
      p->Fill();
      return;
    }
  }
}

void FillWhenShown::OnEnable() {
  for (const std::shared_ptr<DeferredPicture>& p : pictures)
    if (p) p->Fill();
}

}  // namespace content
