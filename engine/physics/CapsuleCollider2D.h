#pragma once
// A capsule collider: a bar with a rounded end at each side, built as one eight-sided polygon whose
// ends are half octagons around the round ends (a circle when it is no longer than wide).
#include "engine/physics/Collider2D.h"

namespace eng {

class CapsuleCollider2D : public Collider2D {
 public:
  /// Overall width and height in the object's local space ((0.5, 1) at first).
  const glm::vec2& size() const { return size_; }
  /// Changes the size and rebuilds the shape.
  void SetSize(const glm::vec2& s);
  /// Vertical at first: the rounded ends are at the top and bottom.
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D d);

 protected:
  void BuildShapes(ShapeSink& out) const override;

 private:
  glm::vec2 size_{0.5f, 1.f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace eng
