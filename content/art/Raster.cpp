/*
 * Draws anti-aliased shapes on a canvas of float colours. A Shape is a function from a point to
 * its signed distance from an edge, negative inside, and shapes combine through min and max. The
 * fill methods sample it at pixel centres, turn the distance into coverage and mix in the colour;
 * alpha is straight, not premultiplied. Shading, speckles and outlines then work on the painted
 * alpha, so they belong after the fills. ToPicture rounds the result to bytes, and Resample
 * rescales finished pictures.
 */
#include "content/art/Raster.h"

#include <algorithm>
#include <cmath>

namespace content::art {

using eng::Color;

float SdCircle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// The radius is limited to half the shorter side, so an oversized one gives a capsule. The first
// term measures outside the inner, unrounded box and the second inside it. For a box from (0, 0)
// to (96, 96) with radius 22, the centre gives 0 - 26 - 22 = -48 and the corner 31.1 - 22 = 9.1,
// outside.
float SdBox(glm::vec2 p, glm::vec2 lo, glm::vec2 hi, float radius) {
  glm::vec2 centre = (lo + hi) * 0.5f;
  glm::vec2 half = (hi - lo) * 0.5f;
  radius = std::min({radius, half.x, half.y});
  glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
  glm::vec2 pa = p - a, ba = b - a;
  float len2 = glm::dot(ba, ba);
  // h is the nearest point's position along the segment; equal ends give h = 0 and so a circle.
  float h = len2 > 0.f ? std::clamp(glm::dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
  return glm::length(pa - ba * h) - radius;
}

// An approximation that is exact at zero, on the edge, but not elsewhere: near the centre it tends
// to one radius or the other depending on direction. That makes it unfit for FillDistance, which
// relies on the value changing no faster than the distance moved.
float SdEllipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
  glm::vec2 q = p - centre;
  float k0 = glm::length(q / radii);
  float k1 = glm::length(q / (radii * radii));
  // At the centre both lengths vanish and the division below would fail.
  if (k1 <= 1e-6f) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1.f) / k1;
}

float SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  // Fewer than three points count as infinitely far, so nothing is painted.
  if (v.size() < 3) return 1e9f;
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.f;
  // Each edge joins point i to the one before it, starting with the closing edge. d keeps the
  // smallest squared distance, which leaves a single square root for the end.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    glm::vec2 e = v[j] - v[i];
    glm::vec2 w = p - v[i];
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    // Flips the sign whenever a ray from p crosses the edge, so an odd count means inside and
    // either winding works, mirrored icons included. Pairing >= with < counts a shared corner
    // once.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float SdPolyline(glm::vec2 p, const std::vector<glm::vec2>& points, float radius) {
  // With fewer than two points this value remains and nothing is drawn. The minimum over capsules
  // rounds the joints.
  float d = 1e9f;
  for (size_t i = 1; i < points.size(); ++i) d = std::min(d, SdSegment(p, points[i - 1], points[i], radius));
  return d;
}

Shape Circle(glm::vec2 c, float r) {
  // The returned function holds copies of its arguments, as the ones below do, so a shape can
  // outlive the values it was built from.
  return [=](glm::vec2 p) { return SdCircle(p, c, r); };
}
Shape Box(glm::vec2 lo, glm::vec2 hi, float radius) {
  return [=](glm::vec2 p) { return SdBox(p, lo, hi, radius); };
}
Shape Segment(glm::vec2 a, glm::vec2 b, float r) {
  return [=](glm::vec2 p) { return SdSegment(p, a, b, r); };
}
Shape Ellipse(glm::vec2 c, glm::vec2 radii) {
  return [=](glm::vec2 p) { return SdEllipse(p, c, radii); };
}
Shape Polygon(std::vector<glm::vec2> points) {
  return [pts = std::move(points)](glm::vec2 p) { return SdPolygon(p, pts); };
}
Shape Polyline(std::vector<glm::vec2> points, float r) {
  return [pts = std::move(points), r](glm::vec2 p) { return SdPolyline(p, pts, r); };
}
Shape Union(Shape a, Shape b) {
  return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}
Shape Intersect(Shape a, Shape b) {
  return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape cut) {
  // Negating the distance turns the cut inside out, so the result is what lies in a and outside
  // cut.
  return [=](glm::vec2 p) { return std::max(a(p), -cut(p)); };
}

// Alpha is kept and nothing is clamped, so a factor above 1 can push a channel past 1.
Color Scale(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// y0 and y1 must differ. From 3 to 93, a point at y = 48 lies exactly halfway.
Paint VerticalGradient(Color bottom, Color top, float y0, float y1) {
  return [=](glm::vec2 p) { return Color::Lerp(bottom, top, (p.y - y0) / (y1 - y0)); };
}

// Sizes below 1 become 1. pixels_ is sized from width_ and height_, so these two have to be
// declared before it in the class.
Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(size_t(width_) * size_t(height_), Color::Clear()) {}

Color Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Canvas::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
}

void Canvas::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float sa = std::clamp(c.a * coverage, 0.f, 1.f);
  // Leaving here also keeps oa above zero for the division in mix.
  if (sa <= 0.f) return;
  Color& d = pixels_[size_t(y) * size_t(width_) + size_t(x)];
  float oa = sa + d.a * (1.f - sa);
  // Colours are weighted by alpha and divided by the new alpha. White at 0.5 over opaque black
  // gives mid grey at alpha 1; over a clear pixel it stays white at alpha 0.5, with no dark
  // fringe.
  auto mix = [&](float s, float dc) { return (s * sa + dc * d.a * (1.f - sa)) / oa; };
  d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), oa};
}

namespace {

// The soft edge is one pixel wide: full at -0.5, half on the edge, none at 0.5. A hard edge is all
// or nothing, and a distance of exactly 0 counts as outside.
float Coverage(float distance, bool hard) {
  if (hard) return distance < 0.f ? 1.f : 0.f;
  return std::clamp(0.5f - distance, 0.f, 1.f);
}

}  // namespace

void Canvas::Fill(const Shape& shape, Color c) {
  Fill(shape, [c](glm::vec2) { return c; });
}

void Canvas::Span(glm::vec2 lo, glm::vec2 hi, int& x0, int& y0, int& x1, int& y1) const {
  // The extra pixel on each side leaves room for the soft edge: 10.2 to 20.5 gives columns 9 up
  // to, but not including, 22. Clamping before the cast keeps huge bounds from overflowing int.
  x0 = int(std::clamp(std::floor(lo.x) - 1.f, 0.f, float(width_)));
  y0 = int(std::clamp(std::floor(lo.y) - 1.f, 0.f, float(height_)));
  x1 = int(std::clamp(std::ceil(hi.x) + 1.f, 0.f, float(width_)));
  y1 = int(std::clamp(std::ceil(hi.y) + 1.f, 0.f, float(height_)));
}

// lo and hi must enclose the shape, since whatever lies beyond them is cut off.
void Canvas::Fill(const Shape& shape, const Paint& paint, glm::vec2 lo, glm::vec2 hi) {
  int x0, y0, x1, y1;
  Span(lo, hi, x0, y0, x1, y1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      glm::vec2 p(x + 0.5f, y + 0.5f);
      float cov = Coverage(shape(p), hard);
      if (cov > 0.f) Blend(x, y, paint(p), cov);
    }
}

// Paints what Fill would, but tests a whole tile with one distance where it can. This holds only
// if the shape's value changes by no more than the distance moved; min, max and negation preserve
// that property.
void Canvas::FillDistance(const Shape& shape, Color c, glm::vec2 lo, glm::vec2 hi) {
  int x0, y0, x1, y1;
  Span(lo, hi, x0, y0, x1, y1);
  constexpr int kTile = 8;
  // Rounding in the distance itself, kept clear of (far more than it can be on any canvas here).
  constexpr float kMargin = 0.1f;
  for (int ty = y0; ty < y1; ty += kTile)
    for (int tx = x0; tx < x1; tx += kTile) {
      const int ex = std::min(tx + kTile, x1), ey = std::min(ty + kTile, y1);
      // Pixel centres run from tx + 0.5 to ex - 0.5: the tile's centre and its reach to them.
      const glm::vec2 centre(float(tx + ex) * 0.5f, float(ty + ey) * 0.5f);
      // For a full tile the reach is half the diagonal of 7 by 7, about 4.95. A centre distance of
      // 5.55 or more skips the tile, -5.55 or less fills it whole, and anything between is sampled
      // pixel by pixel.
      const float reach = glm::length(glm::vec2(float(ex - tx - 1), float(ey - ty - 1)) * 0.5f);
      const float d = shape(centre);
      // Coverage is 0 for every distance from 0.5 up and 1 for every distance from -0.5 down, hard
      // edges or not.
      if (d - reach >= 0.5f + kMargin) continue;
      const bool whole = d + reach <= -0.5f - kMargin;
      for (int y = ty; y < ey; ++y)
        for (int x = tx; x < ex; ++x) {
          if (whole) {
            // Fully covered by an opaque colour, blending gives the colour itself.
            if (c.a >= 1.f)
              pixels_[size_t(y) * size_t(width_) + size_t(x)] = Color(c.r, c.g, c.b, 1.f);
            else
              Blend(x, y, c, 1.f);
            continue;
          }
          float cov = Coverage(shape(glm::vec2(x + 0.5f, y + 0.5f)), hard);
          if (cov > 0.f) Blend(x, y, c, cov);
        }
    }
}

void Canvas::FillInside(const Shape& shape, Color c) {
  FillInside(shape, [c](glm::vec2) { return c; });
}

void Canvas::FillInside(const Shape& shape, const Paint& paint, glm::vec2 lo, glm::vec2 hi) {
  int x0, y0, x1, y1;
  Span(lo, hi, x0, y0, x1, y1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Color& d = pixels_[size_t(y) * size_t(width_) + size_t(x)];
      // Clear pixels are left alone, which is what confines the paint to the existing silhouette.
      if (d.a <= 0.f) continue;
      glm::vec2 p(x + 0.5f, y + 0.5f);
      float cov = Coverage(shape(p), hard);
      if (cov <= 0.f) continue;
      Color s = paint(p);
      // Lerp mixes alpha as well, so the old value is put back; a half-covered rim pixel takes the
      // new colour and remains half covered.
      float a = d.a;
      d = Color::Lerp(d, s, s.a * cov);
      d.a = a;
    }
}

void Canvas::Erase(const Shape& shape) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float cov = Coverage(shape(glm::vec2(x + 0.5f, y + 0.5f)), hard);
      // The colour stays behind under the lowered alpha; ToPicture clears it where alpha ends at
      // zero.
      if (cov > 0.f) pixels_[size_t(y) * size_t(width_) + size_t(x)].a *= 1.f - cov;
    }
}

void Canvas::ShadeAcross(float leftFactor, float rightFactor, int steps) {
  for (int y = 0; y < height_; ++y) {
    int x = 0;
    while (x < width_) {
      // Each row is split into runs of visible pixels and every run gets the full range, so a hole
      // restarts the shading on its far side.
      if (At(x, y).a <= 0.02f) {
        ++x;
        continue;
      }
      int start = x;
      while (x < width_ && At(x, y).a > 0.02f) ++x;
      int runLength = x - start;
      for (int i = start; i < x; ++i) {
        // Measured at the pixel's middle: in a run of 10 from 0.8 to 1.1, the first pixel gets
        // 0.815 and the last 1.085.
        float t = (float(i - start) + 0.5f) / float(runLength);
        // Snaps t to the middle of its band: with 3 steps, 0.05 becomes 1/6.
        if (steps > 0) t = (std::floor(t * float(steps)) + 0.5f) / float(steps);
        Color& c = pixels_[size_t(y) * size_t(width_) + size_t(i)];
        c = Scale(c, leftFactor + (rightFactor - leftFactor) * t);
      }
    }
  }
}

void Canvas::Speckle(int block, float amount, uint32_t seed) {
  block = std::max(1, block);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Color& c = pixels_[size_t(y) * size_t(width_) + size_t(x)];
      if (c.a <= 0.f) continue;
      // Pixels of one block share a hash, so they change together, and the same seed repeats the
      // pattern. Unsigned arithmetic wraps by definition, so large products are harmless.
      uint32_t h = uint32_t(x / block) * 73856093u ^ uint32_t(y / block) * 19349663u ^ seed * 83492791u;
      h ^= h >> 13;
      h *= 0x5bd1e995u;
      h ^= h >> 15;
      // Maps the low 16 bits to -1 up to 1, so the factor lies between 1 - amount and 1 + amount.
      float v = float(h & 0xffffu) / 65535.f * 2.f - 1.f;
      c = Scale(c, 1.f + v * amount);
    }
}

void Canvas::Outline(float width, float darken, bool bordersOpaque) {
  // A pixel is on the outline when any outside pixel lies within the round neighbourhood of the
  // given width. Each row of the neighbourhood is a run of columns, so a running count of outside
  // pixels per row (padded by the reach, borders counted as the caller asks) answers each row of
  // the neighbourhood with one subtraction instead of a search.
  const int reach = int(std::ceil(width));
  std::vector<int> halfRun(size_t(2 * reach + 1), -1);  // widest |dx| per dy, -1 for none
  // Width 1.5 has reach 2, yet rows two away stay at -1 and the rest get 1, a 3 by 3 square. Width
  // 1.2 excludes the diagonals and leaves a plus.
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = 0; dx <= reach; ++dx)
      if (float(dx * dx + dy * dy) <= width * width + 1e-3f) halfRun[size_t(dy + reach)] = dx;
  const int paddedW = width_ + 2 * reach, paddedH = height_ + 2 * reach;
  // With opaque borders the canvas edge counts as solid, so a shape cut off there gets no outline
  // along the cut.
  const int border = bordersOpaque ? 0 : 1;
  // counts[row][i] = outside pixels among padded columns [0, i).
  std::vector<int> counts(size_t(paddedH) * size_t(paddedW + 1), 0);
  for (int py = 0; py < paddedH; ++py) {
    // The first entry stays 0, so the outside pixels in columns a up to b are row[b] - row[a].
    int* row = &counts[size_t(py) * size_t(paddedW + 1)];
    const int y = py - reach;
    for (int px = 0; px < paddedW; ++px) {
      const int x = px - reach;
      int outside = border;
      if (y >= 0 && y < height_ && x >= 0 && x < width_) outside = pixels_[size_t(y) * size_t(width_) + size_t(x)].a < 0.5f ? 1 : 0;
      row[px + 1] = row[px] + outside;
    }
  }
  // Darkening keeps the alpha, so the pixels can change in place: the counts hold the old alphas.
  // A pixel whose whole square around it has no outside pixel is no edge, found from the square's
  // column sums (kept rolling down the rows) before any row of the neighbourhood is looked at.
  const int side = 2 * reach + 1;
  // Padded columns x to x + side - 1 are centred on canvas column x, because the padding shifts it
  // by reach.
  auto run = [&](int py, int x) {
    const int* row = &counts[size_t(py) * size_t(paddedW + 1)];
    return row[x + side] - row[x];
  };
  std::vector<int> column(size_t(width_), 0);
  // Sums all but the last row of the first square. Each pass below adds its bottommost missing
  // row, y + side - 1, and drops row y at the end, so column always covers exactly side rows while
  // pixels are tested.
  for (int py = 0; py < side - 1; ++py)
    for (int x = 0; x < width_; ++x) column[size_t(x)] += run(py, x);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) column[size_t(x)] += run(y + side - 1, x);
    for (int x = 0; x < width_; ++x) {
      Color& c = pixels_[size_t(y) * size_t(width_) + size_t(x)];
      if (c.a <= 0.f) continue;
      // A faint pixel counts as outside itself, so it is darkened without a search.
      bool edge = c.a < 0.5f;
      if (!edge && column[size_t(x)] == 0) continue;
      for (int dy = -reach; dy <= reach && !edge; ++dy) {
        const int half = halfRun[size_t(dy + reach)];
        if (half < 0) continue;
        const int* row = &counts[size_t(y + dy + reach) * size_t(paddedW + 1)];
        const int from = x + reach - half, to = x + reach + half + 1;
        if (row[to] - row[from] > 0) edge = true;
      }
      if (edge) c = Scale(c, darken);
    }
    for (int x = 0; x < width_; ++x) column[size_t(x)] -= run(y, x);
  }
}

void Canvas::Draw(const Picture& picture, int px, int py) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      eng::Color32 c = picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
      // Blend ignores positions off the canvas, so px and py may be negative or the picture may
      // overhang.
      if (c.a) Blend(px + x, py + y, c.ToColor(), 1.f);
    }
}

Picture Canvas::ToPicture() const {
  Picture out{width_, height_, {}};
  out.pixels.reserve(pixels_.size());
  for (const Color& c : pixels_) {
    eng::Color32 b = eng::Color32::From(c);
    // Gives invisible pixels one uniform value instead of whatever colour an erasure left.
    if (b.a == 0) b = eng::Color32(0, 0, 0, 0);
    out.pixels.push_back(b);
  }
  return out;
}

// Averages the source area under each output pixel. Going from 3 columns to 2, sx is 1.5, so the
// first output takes column 0 with weight 1 and column 1 with weight 0.5. The output is at least 1
// by 1, and an empty source gives a clear picture.
Picture Resample(const Picture& source, int width, int height) {
  Picture out{std::max(1, width), std::max(1, height), {}};
  out.pixels.assign(size_t(out.width) * size_t(out.height), eng::Color32(0, 0, 0, 0));
  if (source.width <= 0 || source.height <= 0) return out;
  float sx = float(source.width) / float(out.width);
  float sy = float(source.height) / float(out.height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
      float r = 0, g = 0, b = 0, a = 0, area = 0;
      for (int iy = int(y0); iy < int(std::ceil(y1)) && iy < source.height; ++iy)
        for (int ix = int(x0); ix < int(std::ceil(x1)) && ix < source.width; ++ix) {
          float w = (std::min(x1, float(ix + 1)) - std::max(x0, float(ix))) *
                    (std::min(y1, float(iy + 1)) - std::max(y0, float(iy)));
          if (w <= 0.f) continue;
          Color c = source.pixels[size_t(iy) * size_t(source.width) + size_t(ix)].ToColor();
          // Colour is weighted by alpha so clear pixels don't darken edges: equal areas of opaque
          // white and clear average to white at alpha 0.5.
          r += c.r * c.a * w;
          g += c.g * c.a * w;
          b += c.b * c.a * w;
          a += c.a * w;
          area += w;
        }
      if (a <= 0.f || area <= 0.f) continue;
      out.pixels[size_t(y) * size_t(out.width) + size_t(x)] = eng::Color32::From(Color(r / a, g / a, b / a, a / area));
    }
  return out;
}

}  // namespace content::art
