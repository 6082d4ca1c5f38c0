#include "engine/physics/CapsuleCollider2D.h"

#include <cmath>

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
  float half = along * 0.5f - r;  // from the centre to each end's centre
  glm::vec2 axis = vertical ? glm::vec2(0, 1) : glm::vec2(1, 0);
  glm::vec2 side = vertical ? glm::vec2(1, 0) : glm::vec2(0, 1);
  // One shape, not a box and two circles: in a heap every extra shape is more pairs for Box2D to
  // keep. Each end is half an octagon whose edges touch the round end (vertices at 22.5 + 45k
  // degrees, pushed out so the edges are tangent), so the shape keeps the capsule's full length and
  // width and its sides stay straight; the corners stand out by 8 % of the radius at most.
  const float reach = r / std::cos(glm::radians(22.5f));
  glm::vec2 pts[8];
  for (int k = 0; k < 4; ++k) {
    float a = glm::radians(22.5f + 45.f * float(k));
    glm::vec2 across2 = side * (std::cos(a) * reach), up = axis * (std::sin(a) * reach);
    pts[k] = o + axis * half + across2 + up;      // the far end, from one side round to the other
    pts[4 + k] = o - axis * half - across2 - up;  // the near end, the same way round
  }
  out.Polygon(pts, 8);
}

}  // namespace eng
