#pragma once
// A small painter for generated art: shapes given as signed distance functions (pixels, negative
// inside) are filled with anti-aliased or hard edges, then whole pictures get shading across each
// row and an outline found from the alpha edge. Coordinates are in pixels, y up, (0, 0) the
// bottom-left corner of the bottom-left pixel.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

#include "content/art/Picture.h"
#include "engine/render/Color.h"

namespace content::art {

using Shape = std::function<float(glm::vec2)>;
using Paint = std::function<eng::Color(glm::vec2)>;

float SdCircle(glm::vec2 p, glm::vec2 centre, float radius);
/// An axis-aligned box from lo to hi with corners rounded by radius.
float SdBox(glm::vec2 p, glm::vec2 lo, glm::vec2 hi, float radius = 0.f);
/// A thick line (a capsule) from a to b.
float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
/// An ellipse (approximate distance, exact on the outline).
float SdEllipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii);
/// A closed polygon, points in either winding.
float SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& points);
/// A thick polyline through the points.
float SdPolyline(glm::vec2 p, const std::vector<glm::vec2>& points, float radius);

Shape Circle(glm::vec2 centre, float radius);
Shape Box(glm::vec2 lo, glm::vec2 hi, float radius = 0.f);
Shape Segment(glm::vec2 a, glm::vec2 b, float radius);
Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
Shape Polygon(std::vector<glm::vec2> points);
Shape Polyline(std::vector<glm::vec2> points, float radius);
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape cut);

/// A colour from bytes, for readable palettes.
inline eng::Color Rgb(int r, int g, int b, int a = 255) { return eng::Color32(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)).ToColor(); }
/// The colour with its red, green and blue scaled (alpha kept).
eng::Color Scale(eng::Color c, float f);
/// A vertical blend: bottom colour at y0, top colour at y1.
Paint VerticalGradient(eng::Color bottom, eng::Color top, float y0, float y1);

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  /// Hard edges (no anti-aliasing) for a crisp pixel style.
  bool hard = false;

  eng::Color At(int x, int y) const;
  void Set(int x, int y, eng::Color c);
  /// Lays colour c over the pixel with the given coverage (0..1).
  void Blend(int x, int y, eng::Color c, float coverage);

  /// Fills the shape; only pixels within the optional bounds (lo, hi) are visited, which saves
  /// time for small shapes on a big canvas.
  void Fill(const Shape& shape, eng::Color c);
  void Fill(const Shape& shape, const Paint& paint, glm::vec2 lo = glm::vec2(-1e9f), glm::vec2 hi = glm::vec2(1e9f));
  /// The same as Fill for shapes whose value is a true distance (it changes by at most one pixel
  /// per pixel moved: circles, boxes, segments, polygons, polylines and their unions, not
  /// ellipses): the bounds are walked in small tiles, and a tile whose centre lies far enough
  /// outside is skipped and one far enough inside is laid whole, each pixel as Fill would.
  void FillDistance(const Shape& shape, eng::Color c, glm::vec2 lo = glm::vec2(-1e9f), glm::vec2 hi = glm::vec2(1e9f));
  /// Paints only over what is already there, keeping the alpha (patterns on a suit).
  void FillInside(const Shape& shape, eng::Color c);
  void FillInside(const Shape& shape, const Paint& paint, glm::vec2 lo = glm::vec2(-1e9f), glm::vec2 hi = glm::vec2(1e9f));
  /// Cuts the shape out to transparency.
  void Erase(const Shape& shape);

  /// Darkens each row's opaque runs towards their left end and lightens them towards the right,
  /// so every part reads lit from the front; steps > 0 shades in that many flat bands.
  void ShadeAcross(float leftFactor, float rightFactor, int steps = 0);
  /// Scales the colour of each opaque block x block cell by a fixed pseudo-random amount.
  void Speckle(int block, float amount, uint32_t seed);
  /// Darkens every pixel within width of the transparent outside by darken; the picture's
  /// border counts as outside unless bordersOpaque.
  void Outline(float width, float darken, bool bordersOpaque = false);

  /// Lays a picture over this one with its bottom-left corner at (x, y).
  void Draw(const Picture& picture, int x, int y);
  Picture ToPicture() const;

 private:
  // The pixel rows and columns that the bounds (lo, hi) touch, clamped to the canvas.
  void Span(glm::vec2 lo, glm::vec2 hi, int& x0, int& y0, int& x1, int& y1) const;
  int width_;
  int height_;
  std::vector<eng::Color> pixels_;  // bottom row first, straight alpha
};

/// The picture resampled to the new size by area averaging (premultiplied, so edges stay clean).
Picture Resample(const Picture& source, int width, int height);

}  // namespace content::art
