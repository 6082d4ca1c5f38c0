#include "content/art/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace content {

namespace {

// Each channel, alpha included, is rounded to the nearest step: halfway from 0 to 255 is 127.5,
// stored as 128. Clamping t keeps the result between a and b, so the byte cast can't wrap.
eng::Color32 Mix(eng::Color32 a, eng::Color32 b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(float(x) + (float(y) - float(x)) * t)); };
  return eng::Color32(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

// Coverage of a pixel by a disc, smoothed over one pixel.
float DiscCover(float px, float py, float cx, float cy, float r) {
  float d = std::hypot(px - cx, py - cy);
  return std::clamp(r - d + 0.5f, 0.f, 1.f);
}

// Coverage of a thick segment.
float SegmentCover(float px, float py, float ax, float ay, float bx, float by, float half) {
  float vx = bx - ax, vy = by - ay;
  float len2 = vx * vx + vy * vy;
  // t is the nearest point along the segment, held to its ends; a zero-length segment skips the
  // division and acts as a disc at a.
  float t = len2 > 0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.f, 1.f) : 0.f;
  float d = std::hypot(px - (ax + t * vx), py - (ay + t * vy));
  return std::clamp(half - d + 0.5f, 0.f, 1.f);
}

}  // namespace

Picture PaintMenuPlate() {
  Picture p{kMenuPlateSize, kMenuPlateSize, {}};
  p.pixels.resize(size_t(p.width) * size_t(p.height));
  const float r = float(kMenuPlateBorder) - 2.f;
  // Clamping a pixel centre to the square from lo = 19 to hi = 45 gives its nearest inner point,
  // and a radius of 18 around that draws straight sides and round corners together. The corners
  // end at 19, inside the 20-pixel border.
  const float lo = r + 1.f, hi = float(kMenuPlateSize) - r - 1.f;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float cx = std::clamp(px, lo, hi), cy = std::clamp(py, lo, hi);
      float cover = DiscCover(px, py, cx, cy, r);
      // A slightly darker lower rim gives the plate some depth once tinted.
      uint8_t shade = uint8_t(py < 6.f ? 205 : 255);
      p.pixels[size_t(y) * size_t(p.width) + size_t(x)] = eng::Color32(shade, shade, shade, uint8_t(std::lround(255.f * cover)));
    }
  return p;
}

Picture PaintMenuBackdrop(int width, int height) {
  Picture p{width, height, {}};
  p.pixels.resize(size_t(width) * size_t(height));
  const eng::Color32 skyTop(28, 36, 78), skyLow(236, 136, 96);
  const eng::Color32 farHill(70, 64, 110), nearHill(38, 44, 72);
  const eng::Color32 figure(24, 26, 44);
  auto hill = [&](float x, float base, float amp, float freq, float phase) {
    return base + amp * std::sin(x * freq + phase) + amp * 0.4f * std::sin(x * freq * 2.3f + phase * 1.7f);
  };
  // The hills' tops depend on the column only: worked out once per column, not once per pixel.
  std::vector<float> farTops(static_cast<size_t>(width)), nearTops(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    farTops[size_t(x)] = hill(float(x) / float(width), 0.38f, 0.05f, 9.f, 0.6f) * float(height);
    nearTops[size_t(x)] = hill(float(x) / float(width), 0.2f, 0.045f, 6.f, 2.1f) * float(height);
  }
  // Three tumbling figures on the near hill: (x, angle) as fractions of the width and radians.
  struct Figure {
    float x, angle;
  };
  const Figure figures[] = {{0.18f, 0.4f}, {0.52f, 1.9f}, {0.83f, -0.7f}};
  const float unit = float(height) / 40.f;
  // Each figure as a head and five limbs, placed once; a pixel outside a figure's box is not
  // covered by any of its strokes, so only the pixels in the box work them out.
  struct Stroke {
    float ax, ay, bx, by, half;
  };
  struct Placed {
    float hx, hy, headR;
    Stroke limbs[5];
    int x0, y0, x1, y1;  // the box, inclusive
  };
  std::vector<Placed> placed;
  for (const Figure& f : figures) {
    float gx = f.x * float(width);
    float gy = hill(f.x, 0.2f, 0.045f, 6.f, 2.1f) * float(height) + 5.f * unit;
    float ca = std::cos(f.angle), sa = std::sin(f.angle);
    // Local frame of the figure: up along (−sin, cos).
    auto at = [&](float lx, float ly) { return std::pair<float, float>{gx + lx * ca - ly * sa, gy + lx * sa + ly * ca}; };
    Placed fig{};
    std::tie(fig.hx, fig.hy) = at(0.f, 2.6f * unit);
    fig.headR = 0.9f * unit;
    auto [nx, ny] = at(0.f, 1.6f * unit);
    auto [px, py] = at(0.f, -0.6f * unit);
    auto [a1x, a1y] = at(-1.5f * unit, 0.6f * unit);
    auto [a2x, a2y] = at(1.6f * unit, 1.9f * unit);
    auto [l1x, l1y] = at(-1.0f * unit, -2.8f * unit);
    auto [l2x, l2y] = at(1.4f * unit, -2.4f * unit);
    fig.limbs[0] = {nx, ny, px, py, 0.35f * unit};
    fig.limbs[1] = {nx, ny, a1x, a1y, 0.28f * unit};
    fig.limbs[2] = {nx, ny, a2x, a2y, 0.28f * unit};
    fig.limbs[3] = {px, py, l1x, l1y, 0.3f * unit};
    fig.limbs[4] = {px, py, l2x, l2y, 0.3f * unit};
    // A disc covers nothing past r + 0.5 from its centre, a stroke nothing past half + 0.5 from
    // its segment; a pixel more to spare keeps rounding out of it.
    float lox = fig.hx - fig.headR, hix = fig.hx + fig.headR, loy = fig.hy - fig.headR, hiy = fig.hy + fig.headR;
    for (const Stroke& s : fig.limbs) {
      lox = std::min({lox, s.ax - s.half, s.bx - s.half});
      hix = std::max({hix, s.ax + s.half, s.bx + s.half});
      loy = std::min({loy, s.ay - s.half, s.by - s.half});
      hiy = std::max({hiy, s.ay + s.half, s.by + s.half});
    }
    fig.x0 = int(std::floor(lox - 2.f));
    fig.x1 = int(std::ceil(hix + 2.f));
    fig.y0 = int(std::floor(loy - 2.f));
    fig.y1 = int(std::ceil(hiy + 2.f));
    placed.push_back(fig);
  }
  for (int y = 0; y < height; ++y) {
    const float fy = float(y);
    const eng::Color32 sky = Mix(skyLow, skyTop, fy / float(height));
    for (int x = 0; x < width; ++x) {
      float fx = float(x);
      float nearTop = nearTops[size_t(x)];
      const float nearCover = std::clamp(nearTop - fy + 0.5f, 0.f, 1.f);
      eng::Color32 c = nearHill;
      // Wholly under the near hill the pixel is the hill's colour whatever lies behind it (a mix
      // with all of the top colour is the top colour), so the sky and the far hill are skipped.
      if (!(fy < nearTop + 1.f && nearCover >= 1.f)) {
        c = sky;
        float far = farTops[size_t(x)];
        if (fy < far) c = Mix(c, farHill, std::clamp(far - fy + 0.5f, 0.f, 1.f));
        if (fy < nearTop + 1.f) c = Mix(c, nearHill, nearCover);
      }
      for (const Placed& f : placed) {
        if (x < f.x0 || x > f.x1 || y < f.y0 || y > f.y1) continue;
        float cover = 0.f;
        cover = std::max(cover, DiscCover(fx, fy, f.hx, f.hy, f.headR));
        for (const Stroke& s : f.limbs) cover = std::max(cover, SegmentCover(fx, fy, s.ax, s.ay, s.bx, s.by, s.half));
        if (cover > 0.f) c = Mix(c, figure, cover);
      }
      p.pixels[size_t(y) * size_t(width) + size_t(x)] = c;
    }
  }
  return p;
}

}  // namespace content
