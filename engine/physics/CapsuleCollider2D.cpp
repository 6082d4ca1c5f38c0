#include "engine/physics/CapsuleCollider2D.h"

namespace eng {

void CapsuleCollider2D::SetSize(const glm::vec2& s) {
  size_ = s;
  Rebuild();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
  direction_ = d;
  Rebuild();
}

void CapsuleCollider2D::BuildShapes(ShapeSink& out) const {
  glm::vec2 s = glm::abs(size_);
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float across = vertical ? s.x : s.y;
  float along = vertical ? s.y : s.x;
  float r = across * 0.5f;
  glm::vec2 o = offset();
  if (along <= across) {
    out.Circle(o, r);
    return;
  }
  float half = along * 0.5f - r;  // from the centre to each end circle
  glm::vec2 axis = vertical ? glm::vec2(0, 1) : glm::vec2(1, 0);
  glm::vec2 side = vertical ? glm::vec2(1, 0) : glm::vec2(0, 1);
  glm::vec2 pts[4] = {o - axis * half - side * r, o - axis * half + side * r, o + axis * half + side * r,
                      o + axis * half - side * r};
  out.Polygon(pts, 4);
  out.Circle(o + axis * half, r);
  out.Circle(o - axis * half, r);
}

}  // namespace eng
