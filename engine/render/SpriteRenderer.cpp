#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"

namespace eng {

Rect SpriteRenderer::localBounds() const {
  if (!sprite) return Rect();
  if (drawMode == SpriteDrawMode::Simple) return sprite->localBounds();
  glm::vec2 p = sprite->pivot();
  return Rect(-p.x * size.x, -p.y * size.y, size.x, size.y);
}

Rect SpriteRenderer::worldBounds() const {
  Rect b = localBounds();
  // Flips mirror the drawn box about the object's origin, which is off the box's centre when the pivot is.
  if (flipX) b.x = -(b.x + b.width);
  if (flipY) b.y = -(b.y + b.height);
  Affine2D xf = Affine2D::FromMatrix(transform().localToWorldMatrix());
  glm::vec2 c[4] = {xf.Apply(b.min()), xf.Apply({b.x, b.y + b.height}), xf.Apply(b.max()),
                    xf.Apply({b.x + b.width, b.y})};
  glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
  glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
  return Rect::MinMax(lo, hi);
}

void SpriteRenderer::ResetSize() {
  if (sprite) size = sprite->size();
}

}  // namespace eng
