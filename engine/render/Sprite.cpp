/*
 * Builds sprites whose values are already repaired: the long Create swaps a null texture for the
 * missing-texture picture, cuts the rect to the texture and replaces an unusable scale. The size
 * and bounds getters can therefore calculate without checks of their own. The short Create only
 * works out the full rect and hands everything on.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit,
                                       glm::vec4 border) {
  auto s = std::make_shared<Sprite>();
  if (!texture) {
    Debug::LogError("Sprite::Create: no texture; using the missing-texture picture");
    texture = Texture::MissingTexture();
    rect = Rect(0, 0, float(texture->width()), float(texture->height()));
  }
  Rect whole(0, 0, float(texture->width()), float(texture->height()));
  glm::vec2 lo = glm::clamp(rect.min(), whole.min(), whole.max());
  glm::vec2 hi = glm::clamp(rect.max(), whole.min(), whole.max());
  Rect clipped = Rect::MinMax(lo, hi);
  if (clipped != rect)
    Debug::LogWarning(LogText("Sprite::Create: rect ", rect.x, ",", rect.y, " ", rect.width, "x", rect.height,
                              " reaches outside texture \"", texture->name, "\"; clipped"));
  // Written as a negated comparison so that NaN is replaced as well as zero and negatives; size()
  // divides by this value.
  if (!(pixelsPerUnit > 0.f)) {
    Debug::LogWarning(LogText("Sprite::Create: pixels per unit ", pixelsPerUnit, " is not positive; using 100"));
    pixelsPerUnit = 100.f;
  }
  s->texture_ = std::move(texture);
  s->rect_ = clipped;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit;
  s->border_ = glm::max(border, glm::vec4(0.f));
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec2 pivot, float pixelsPerUnit,
                                       glm::vec4 border) {
  // The sizes must be read before the pointer is moved away below. With a null texture the rect is
  // only a placeholder, which the other Create replaces along with the texture.
  Rect whole = texture ? Rect(0, 0, float(texture->width()), float(texture->height())) : Rect();
  return Create(std::move(texture), whole, pivot, pixelsPerUnit, border);
}

// A 200 x 100 pixel sprite at 100 pixels per unit with pivot 0.5, 0.5 has size 2 x 1, so its box
// starts at -1, -0.5.
Rect Sprite::localBounds() const {
  glm::vec2 sz = size();
  return Rect(-pivot_.x * sz.x, -pivot_.y * sz.y, sz.x, sz.y);
}

}  // namespace eng
