/*
 * Emits a rectangle centred on the offset as one four-point polygon; size (4, 2) puts the corners
 * 2 and 1 away from it.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace eng {

void BoxCollider2D::SetSize(const glm::vec2& s) {
  size_ = s;
  Rebuild();
}

void BoxCollider2D::BuildShapes(ShapeSink& out) const {
  glm::vec2 h = glm::abs(size_) * 0.5f;
  glm::vec2 o = offset();
  glm::vec2 pts[4] = {o + glm::vec2(-h.x, -h.y), o + glm::vec2(h.x, -h.y), o + glm::vec2(h.x, h.y), o + glm::vec2(-h.x, h.y)};
  out.Polygon(pts, 4);
}

}  // namespace eng
