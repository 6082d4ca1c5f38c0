/*
 * Turns a list of outline points into physics shapes. SetPoints stores the outline and triggers a
 * rebuild, during which BuildShapes shifts the points by the collider's offset and sends either
 * the whole convex outline or a set of triangles to the sink. The triangles come from ear
 * clipping, which relies on the signed-area helpers and on a counter-clockwise order.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Twice the signed area of triangle abc, positive when it turns counter-clockwise: (0,0), (1,0),
// (0,1) gives 1.
float Cross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float SignedArea(const std::vector<glm::vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const glm::vec2& u = p[i];
    const glm::vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return 0.5f * a;
}

bool IsConvex(const std::vector<glm::vec2>& p) {
  float sign = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    float c = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
    // Corners on a straight line have no turn direction, so they neither set nor break the common
    // sign.
    if (std::fabs(c) < 1e-9f) continue;
    if (sign == 0) sign = c;
    else if ((c > 0) != (sign > 0)) return false;
  }
  return true;
}

// Needs a counter-clockwise triangle; a point on an edge counts as inside and so blocks an ear.
bool InsideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool SegmentsCross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d) {
  float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  // Strict on purpose: segments that merely touch or overlap along a line do not count as
  // crossing.
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool SelfCrossing(const std::vector<glm::vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

}  // namespace

bool TriangulatePolygon(const std::vector<glm::vec2>& points, std::vector<glm::vec2>& triangles) {
  std::vector<glm::vec2> p = points;
  if (p.size() < 3 || SelfCrossing(p)) return false;
  // The ear and inside tests below read a positive cross product as a convex corner, so clockwise
  // input is turned round first.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  // Ear clipping: fine for the small outlines colliders have.
  size_t guard = p.size() * p.size() + 8;
  while (p.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < p.size() && !clipped; ++i) {
      size_t ia = (i + p.size() - 1) % p.size(), ib = i, ic = (i + 1) % p.size();
      const glm::vec2 &a = p[ia], &b = p[ib], &c = p[ic];
      if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t j = 0; j < p.size() && empty; ++j)
        if (j != ia && j != ib && j != ic && InsideTriangle(p[j], a, b, c)) empty = false;
      if (!empty) continue;
      // Copy the ear out before the erase, because a, b and c refer into p. Each clip removes one
      // point, so n points give n - 2 triangles: the default square gives two.
      triangles.insert(triangles.end(), {a, b, c});
      p.erase(p.begin() + long(ib));
      clipped = true;
    }
    // Triangles already appended stay in the output on failure, so a caller must check the result
    // before using them.
    if (!clipped) return false;
  }
  if (p.size() != 3) return false;
  triangles.insert(triangles.end(), {p[0], p[1], p[2]});
  return true;
}

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
  points_ = std::move(points);
  Rebuild();
}

void PolygonCollider2D::BuildShapes(ShapeSink& out) const {
  std::vector<glm::vec2> p;
  p.reserve(points_.size());
  for (const glm::vec2& v : points_) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
      Warn("a polygon point is not a number; the polygon has no shape");
      return;
    }
    p.push_back(v + offset());
  }
  if (p.size() < 3) {
    Warn("a polygon needs at least 3 points; it has no shape");
    return;
  }
  // Box2D limits the vertices of one polygon, so a larger outline is cut up even when it is
  // convex.
  if (p.size() <= size_t(b2_maxPolygonVertices) && IsConvex(p)) {
    out.Polygon(p.data(), int(p.size()));
    return;
  }
  std::vector<glm::vec2> tris;
  if (!TriangulatePolygon(p, tris)) {
    Warn("the polygon's outline crosses itself; it has no shape");
    return;
  }
  for (size_t i = 0; i + 2 < tris.size(); i += 3) out.Polygon(&tris[i], 3);
}

}  // namespace eng
