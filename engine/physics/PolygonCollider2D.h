#pragma once
// A polygon collider from a list of points (either winding). A convex outline of up to 8 points is one
// shape; a longer or concave outline is cut into triangles.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
 public:
  /// The outline in the object's local space (a unit square at first).
  const std::vector<glm::vec2>& points() const { return points_; }
  /// Changes the outline and rebuilds the shape; fewer than 3 points or a self-crossing outline leaves no
  /// shape (with a warning).
  void SetPoints(std::vector<glm::vec2> points);

 protected:
  void BuildShapes(ShapeSink& out) const override;

 private:
  std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

/// Cuts a simple polygon (no self-crossing) into triangles; false when it cannot.
bool TriangulatePolygon(const std::vector<glm::vec2>& points, std::vector<glm::vec2>& triangles);

}  // namespace eng
