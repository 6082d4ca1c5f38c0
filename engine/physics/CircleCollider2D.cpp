/*
 * Emits one circle at the offset and rebuilds it when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

namespace eng {

void CircleCollider2D::SetRadius(float r) {
  radius_ = r;
  Rebuild();
}

void CircleCollider2D::BuildShapes(ShapeSink& out) const { out.Circle(offset(), radius_); }

}  // namespace eng
