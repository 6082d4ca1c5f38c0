#pragma once
// A circle collider; under a stretched object the radius follows the larger scale.
#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D : public Collider2D {
 public:
  /// Radius in the object's local space (0.5 at first).
  float radius() const { return radius_; }
  /// Changes the radius and rebuilds the shape.
  void SetRadius(float r);

 protected:
  void BuildShapes(ShapeSink& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
