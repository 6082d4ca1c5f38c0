#pragma once
// A rectangle collider.
#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  /// Width and height in the object's local space ((1, 1) at first).
  const glm::vec2& size() const { return size_; }
  /// Changes the size and rebuilds the shape; negative sides count as positive.
  void SetSize(const glm::vec2& s);

 protected:
  void BuildShapes(ShapeSink& out) const override;

 private:
  glm::vec2 size_{1.f};
};

}  // namespace eng
