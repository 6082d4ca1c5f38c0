/*
 * Paints map looks into pictures in memory. Each public function builds a text key and passes a
 * painting lambda to Cached, which runs it on the first request and afterwards returns the same
 * shared picture. Tiles are computed pixel by pixel by PatternAt, while props, skylines and
 * spinners are filled from geometric shapes and then outlined. A key must name all that its
 * painting depends on, or two looks would share one picture; for looks that is their name. The
 * cache takes no lock, so calls must not overlap between threads.
 */
#include "content/maps/MapPaint.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/art/Raster.h"
#include "content/art/UiArt.h"

namespace content {

using art::Canvas;
using eng::Color;

namespace {

// A full turn in radians. A sine of kTau times a whole multiple of u or v repeats exactly over one
// tile.
constexpr float kTau = 6.2831853f;

Color ToColor(Rgb8 c) { return art::Rgb(c.r, c.g, c.b, c.a); }

// Scrambles an integer so that neighbouring inputs give unrelated values. It keeps no state, so
// the same look is painted the same way each time; multiplication wraps as unsigned arithmetic
// does.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// Pictures are painted once per process and shared: looks never change while the game runs.
template <class F>
std::shared_ptr<const Picture> Cached(const std::string& key, F&& paint) {
  // A static inside a template exists once per instantiation, and each lambda has its own type, so
  // each calling function gets a separate map.
  static std::map<std::string, std::shared_ptr<const Picture>> cache;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto p = std::make_shared<const Picture>(paint());
  cache.emplace(key, p);
  return p;
}

// Works for negative values too: -0.25 gives 0.75, so a pattern continues evenly through zero.
float Fract(float v) { return v - std::floor(v); }

// The colour of the look's pattern at pixel (x, y) of an n-pixel tile; every pattern repeats with
// the tile, so tiles meet without a seam.
Color PatternAt(const TileLook& look, float x, float y, int n) {
  const Color base = ToColor(look.base), accent = ToColor(look.accent);
  const float u = x / float(n), v = y / float(n);
  // Varies the noise between looks. It uses just the name's length and first letter, so names
  // alike in both get the same noise.
  const uint32_t seed = uint32_t(look.name.size()) * 131u + uint32_t(look.name.empty() ? 0 : look.name[0]);
  switch (look.pattern) {
    case TilePattern::Bricks: {
      float row = std::floor(v * 4.f);
      // Odd rows are shifted by a quarter of a brick, as there are two bricks to a row and four
      // rows to a tile.
      float off = std::fmod(row, 2.f) * 0.25f;
      float bu = Fract(u * 2.f + off), bv = Fract(v * 4.f);
      if (bu < 0.05f || bv < 0.1f) return accent;
      // One hash per brick, not per pixel, so a whole brick has one shade, between 0.88 and about
      // 1.08 of the base.
      uint32_t h = Hash(uint32_t(std::floor(u * 2.f + off) + 7.f) * 31u + uint32_t(row) * 7u + seed);
      Color c = art::Scale(base, 0.88f + 0.2f * float(h % 100u) / 100.f);
      return bv > 0.8f ? art::Scale(c, 1.08f) : c;
    }
    case TilePattern::Planks: {
      float bv = Fract(v * 4.f);
      if (bv < 0.07f) return accent;
      // The floor term shifts the wave's phase from plank to plank, so the grain does not run on
      // across the gaps.
      float grain = std::sin(kTau * (u * 3.f + std::sin(kTau * (v * 4.f)) * 0.15f + std::floor(v * 4.f) * 0.37f));
      Color c = art::Scale(base, 0.95f + 0.07f * grain);
      // Two nails per plank, offset by half a step on odd ones: plank 0 has them at u = 0.25 and
      // 0.75, plank 1 at 0 and 0.5.
      float nu = Fract(u * 2.f + std::floor(v * 4.f) * 0.5f);
      if (std::abs(nu - 0.5f) < 0.025f && std::abs(bv - 0.5f) < 0.09f) return art::Scale(accent, 0.8f);
      return c;
    }
    case TilePattern::Concrete: {
      // The joint is drawn on two sides only; the neighbouring tile supplies the others, so a wall
      // shows single lines and not double ones.
      if (u < 0.02f || v < 0.02f) return art::Scale(base, 0.82f);
      // Dividing by 3 before truncating gives grains of 3 by 3 pixels.
      float n1 = float(Hash(uint32_t(x / 3.f) * 73u + uint32_t(y / 3.f) * 977u + seed) % 100u) / 100.f;
      return art::Scale(base, 0.94f + 0.09f * n1);
    }
    case TilePattern::Metal: {
      // Dark left and bottom sides with light right and top ones make the plate look raised.
      if (u < 0.03f || v < 0.03f) return art::Scale(base, 0.7f);
      if (u > 0.97f || v > 0.97f) return art::Scale(base, 1.15f);
      for (float cu : {0.12f, 0.88f})
        for (float cv : {0.12f, 0.88f})
          if (glm::length(glm::vec2(u - cu, v - cv)) < 0.045f) return accent;
      float sheen = 0.5f + 0.5f * std::sin(kTau * (u + v));
      return art::Scale(base, 0.92f + 0.12f * sheen);
    }
    case TilePattern::Ice: {
      // A crack appears where the fraction of a slanted sum comes close to a fixed value, which
      // traces a thin straight line.
      float crack1 = std::abs(Fract(u + v * 0.6f) - 0.5f);
      float crack2 = std::abs(Fract(u * 2.f - v) - 0.3f);
      if (crack1 < 0.012f || crack2 < 0.008f) return accent;
      float sheen = 0.5f + 0.5f * std::sin(kTau * (u - v));
      return Color::Lerp(base, Color(1, 1, 1, base.a), 0.15f * sheen);
    }
    case TilePattern::Rock: {
      Color c = art::Scale(base, 0.92f + 0.1f * std::sin(kTau * (u * 2.f + v)) * std::cos(kTau * (v * 3.f - u)));
      for (uint32_t i = 0; i < 9; ++i) {
        // One hash supplies three numbers from different bits: the centre's x, its y, and a radius
        // from 0.06 to 0.11 of the tile.
        uint32_t h = Hash(i * 2654435761u + seed);
        glm::vec2 centre{float(h % 1000u) / 1000.f, float((h >> 10) % 1000u) / 1000.f};
        float r = 0.06f + float((h >> 20) % 6u) / 100.f;
        glm::vec2 d{u - centre.x, v - centre.y};
        // For u = 0.05 and a centre at 0.95, d.x is -0.9; rounding gives -1 and leaves 0.1, the
        // short way round the side.
        d -= glm::round(d);  // wrapped across the tile's sides
        // Stretching y by 1.4 makes stones wider than tall. The first stone that covers the pixel
        // wins.
        float q = glm::length(d * glm::vec2(1.f, 1.4f));
        if (q < r) return q > r - 0.02f ? art::Scale(accent, 0.8f) : accent;
      }
      return c;
    }
    case TilePattern::Stripes:
      // Whole multiples of u and v keep the slanted stripes joined across tiles; each tile holds
      // two pairs.
      return Fract((u + v) * 2.f) < 0.5f ? base : accent;
    case TilePattern::Crate: {
      // Distance to the nearest side, which gives a frame of even width with a darker outer rim.
      float e = std::min(std::min(u, 1.f - u), std::min(v, 1.f - v));
      if (e < 0.1f) return e < 0.02f ? art::Scale(accent, 0.7f) : accent;
      if (std::abs(u - v) < 0.07f) return accent;
      return art::Scale(base, 0.95f + 0.08f * std::sin(kTau * v * 6.f));
    }
    case TilePattern::Rubber: {
      // Every second column of dots is shifted by half a cell, giving a staggered grid.
      glm::vec2 d{Fract(u * 4.f) - 0.5f, Fract(v * 4.f + std::floor(u * 4.f) * 0.5f) - 0.5f};
      return glm::length(d) < 0.16f ? accent : base;
    }
    case TilePattern::Sand: {
      float ripple = std::sin(kTau * (v * 3.f + 0.3f * std::sin(kTau * u)));
      float n1 = float(Hash(uint32_t(x) * 73u + uint32_t(y) * 977u + seed) % 100u) / 100.f;
      Color c = art::Scale(base, 0.95f + 0.08f * n1);
      return ripple > 0.92f ? accent : c;
    }
    case TilePattern::Grating: {
      glm::vec2 d{Fract(u * 4.f), Fract(v * 4.f)};
      if (d.x > 0.2f && d.x < 0.8f && d.y > 0.2f && d.y < 0.8f) return accent;
      return art::Scale(base, 0.95f + 0.1f * d.x);
    }
    case TilePattern::Water:
      return Color::Lerp(base, accent, v);
  }
  return base;
}

Picture PaintPatternTile(const TileLook& look, int n) {
  Canvas c(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) c.Set(x, y, PatternAt(look, x + 0.5f, y + 0.5f, n));
  return c.ToPicture();
}

// Turns a shape from prop units into pixels. The fields change meaning with the kind: b is a
// corner for a box but the half axes for an ellipse, and r is a circle's radius but a line's full
// width, so it is halved there.
art::Shape ShapeOf(const PropShape& s, float ppu, glm::vec2 origin) {
  auto P = [&](glm::vec2 p) { return origin + p * ppu; };
  switch (s.kind) {
    case ShapeKind::Box: return art::Box(P(s.a), P(s.b), s.r * ppu);
    case ShapeKind::Circle: return art::Circle(P(s.a), s.r * ppu);
    case ShapeKind::Ellipse: return art::Ellipse(P(s.a), s.b * ppu);
    case ShapeKind::Line: return art::Segment(P(s.a), P(s.b), s.r * ppu * 0.5f);
    case ShapeKind::Triangle: return art::Polygon({P(s.a), P(s.b), P(s.c)});
    case ShapeKind::Quad: return art::Polygon({P(s.a), P(s.b), P(s.c), P(s.d)});
    case ShapeKind::Windows: return art::Box(P(s.a), P(s.b));
  }
  return art::Circle(P(s.a), 0.f);
}

// The pixel box a shape can touch, so a fill visits only those pixels.
void ShapeBounds(const PropShape& s, float ppu, glm::vec2 origin, glm::vec2& lo, glm::vec2& hi) {
  std::vector<glm::vec2> pts;
  switch (s.kind) {
    case ShapeKind::Circle: pts = {s.a - glm::vec2(s.r), s.a + glm::vec2(s.r)}; break;
    case ShapeKind::Ellipse: pts = {s.a - s.b, s.a + s.b}; break;
    case ShapeKind::Line: pts = {s.a - glm::vec2(s.r), s.a + glm::vec2(s.r), s.b - glm::vec2(s.r), s.b + glm::vec2(s.r)}; break;
    case ShapeKind::Triangle: pts = {s.a, s.b, s.c}; break;
    case ShapeKind::Quad: pts = {s.a, s.b, s.c, s.d}; break;
    case ShapeKind::Box:
    case ShapeKind::Windows: pts = {s.a, s.b}; break;
  }
  // Starts inside out so that the first point sets both corners; corners may therefore be listed
  // in any order.
  lo = glm::vec2(1e9f);
  hi = glm::vec2(-1e9f);
  for (glm::vec2 p : pts) {
    lo = glm::min(lo, origin + p * ppu);
    hi = glm::max(hi, origin + p * ppu);
  }
  // Two spare pixels leave room for the soft edge of the shape.
  lo -= 2.f;
  hi += 2.f;
}

void PaintShape(Canvas& c, const PropShape& s, float ppu, glm::vec2 origin) {
  Color colour = ToColor(s.colour);
  auto flat = [](Color k) { return [k](glm::vec2) { return k; }; };
  if (s.kind != ShapeKind::Windows) {
    glm::vec2 lo, hi;
    ShapeBounds(s, ppu, origin, lo, hi);
    // An ellipse's value is only near a distance; every other kind is a true one.
    if (s.kind == ShapeKind::Ellipse)
      c.Fill(ShapeOf(s, ppu, origin), flat(colour), lo, hi);
    else
      c.FillDistance(ShapeOf(s, ppu, origin), colour, lo, hi);
    return;
  }
  // A grid of panes, some lit and some dark, at fixed pseudo-random places.
  int cols = std::max(1, int(s.c.x)), rows = std::max(1, int(s.c.y));
  glm::vec2 lo = origin + s.a * ppu, hi = origin + s.b * ppu;
  glm::vec2 cell = (hi - lo) / glm::vec2(float(cols), float(rows));
  // r is the share of a cell left as a gap, half on each side: a 10 pixel cell with r = 0.4 has 2
  // pixels either side of a 6 pixel pane.
  glm::vec2 gap = cell * s.r * 0.5f;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      glm::vec2 a = lo + cell * glm::vec2(float(i), float(j)) + gap, b = a + cell - 2.f * gap;
      bool dark = Hash(uint32_t(i) * 92821u + uint32_t(j) * 31337u + uint32_t(lo.x)) % 3u == 0;
      c.FillDistance(art::Box(a, b, 1.f), dark ? art::Scale(colour, 0.45f) : colour, a - 2.f, b + 2.f);
    }
}

}  // namespace

std::shared_ptr<const Picture> BlockTile(const TileLook& look) {
  return Cached("tile:" + std::string(look.name), [&] {
    Picture p = PaintPatternTile(look, kBlockTilePixels);
    return p;
  });
}

std::shared_ptr<const Picture> SurfaceTile(std::string_view name) {
  return Cached("surface:" + std::string(name), [&] {
    const TileLook* look = name.empty() ? nullptr : FindTileLook(name);
    // An empty name and an unknown one both end here, without a warning.
    if (!look) return PaintGroundTile();
    const int n = kGroundTileSize;
    const float top = float(kGroundSurfaceY);
    Canvas c(n, n);
    const Color band = ToColor(look->accent);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float fx = x + 0.5f, fy = y + 0.5f;
        // A gentle wave of whole periods across the tile keeps the sides meeting.
        float edge = top + 1.2f * std::sin(kTau * 2.f * fx / float(n));
        // Pixels above the edge stay as the empty canvas, which makes the tile clear over the
        // ground.
        if (fy > edge + 0.5f) continue;
        // Softens the edge over one pixel: a centre right on the edge gets half cover, one half a
        // pixel below it gets full cover.
        float cover = std::clamp(edge + 0.5f - fy, 0.f, 1.f);
        Color col = PatternAt(*look, fx, fy, n);
        // The top band is look->surface pixels deep and follows the wave, brightening from 0.85 of
        // the accent up to the full accent; zero means no band.
        if (look->surface > 0 && fy > edge - float(look->surface)) {
          float t = (fy - (edge - float(look->surface))) / float(look->surface);
          col = Color::Lerp(art::Scale(band, 0.85f), band, t);
        }
        // Drawn after the band so that this darker line separates it from the pattern below.
        if (std::abs(fy - (edge - float(look->surface))) < 1.f && look->surface > 0) col = art::Scale(band, 0.7f);
        c.Blend(x, y, col, cover);
      }
    return c.ToPicture();
  });
}

// Uses the same tile size as SurfaceTile, so the pattern keeps one scale from the edge into the
// earth.
std::shared_ptr<const Picture> EarthTile(std::string_view name) {
  return Cached("earth:" + std::string(name), [&] {
    const TileLook* look = name.empty() ? nullptr : FindTileLook(name);
    if (!look) return PaintDirtTile();
    return PaintPatternTile(*look, kGroundTileSize);
  });
}

std::shared_ptr<const Picture> WaterPicture(const TileLook& look) {
  return Cached("water:" + std::string(look.name), [&] {
    const int w = 16, h = 64;
    Canvas c(w, h);
    Color deep = ToColor(look.base), shallow = ToColor(look.accent);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float t = float(y) / float(h - 1);
        // Squaring holds the deep colour longer: halfway up, only a quarter of the shallow colour
        // is mixed in.
        Color col = Color::Lerp(deep, shallow, t * t);
        // Must cover exactly kWaterSurfacePixels rows, here 58 to 63, because that many are kept
        // unstretched when the picture is sliced. Row 57 below them is a softer line.
        if (y >= h - kWaterSurfacePixels) col = Color(0.9f, 0.97f, 1.f, 0.85f);
        if (y == h - kWaterSurfacePixels - 1) col = Color::Lerp(shallow, Color(1, 1, 1, shallow.a), 0.4f);
        c.Set(x, y, col);
      }
    return c.ToPicture();
  });
}

namespace {

Picture PaintProp(const PropLook& look, bool wrap) {
  int w = std::max(1, int(std::ceil(look.size.x * kPropPixelsPerUnit)));
  int h = std::max(1, int(std::ceil(look.size.y * kPropPixelsPerUnit)));
  Canvas c(w, h);
  // When wrapping, the shapes are painted three times, one width apart. In a 400 pixel picture a
  // shape at x = 410 lies outside, but its copy shifted by -400 lands at 10.
  for (float shift : wrap ? std::vector<float>{-float(w), 0.f, float(w)} : std::vector<float>{0.f}) {
    // Shape coordinates start at the bottom centre, matching the pivot that props and skylines are
    // placed by.
    glm::vec2 origin{float(w) * 0.5f + shift, 0.f};
    for (const PropShape& s : look.shapes) PaintShape(c, s, kPropPixelsPerUnit, origin);
  }
  c.Outline(1.5f, 0.65f, wrap);
  return c.ToPicture();
}

}  // namespace

std::shared_ptr<const Picture> PropPicture(const PropLook& look) {
  return Cached("prop:" + std::string(look.name), [&] { return PaintProp(look, false); });
}

std::shared_ptr<const Picture> SkylinePicture(const PropLook& look) {
  return Cached("skyline:" + std::string(look.name), [&] { return PaintProp(look, true); });
}

std::shared_ptr<const Picture> SpinnerPicture(const Piece& piece, const TileLook& look) {
  // The painting below may read only these fields of the piece; one that uses another must add it
  // to the key.
  std::string key = "spin:" + std::string(look.name) + ":" + std::to_string(piece.arms) + ":" + std::to_string(piece.size.x) + ":" +
                    std::to_string(piece.size.y);
  return Cached(key, [&] {
    const float ppu = kPropPixelsPerUnit;
    float radius = piece.size.x;
    // Six extra pixels, three per side, leave room for the outline. Radius 1 gives 80 + 6 = 86
    // pixels, so the picture is slightly larger than the part.
    int n = int(std::ceil(2.f * radius * ppu)) + 6;
    Canvas c(n, n);
    glm::vec2 o{float(n) * 0.5f};
    Color base = ToColor(look.base), accent = ToColor(look.accent);
    float thick = piece.size.y * ppu;
    if (piece.arms <= 0) {
      // A wheel: a rim, spokes and a hub.
      c.FillDistance(art::Circle(o, radius * ppu), accent);
      // Covers the middle of the first disc and leaves a rim as wide as thick.
      c.FillDistance(art::Circle(o, radius * ppu - thick), art::Scale(base, 0.6f));
      for (int i = 0; i < 6; ++i) {
        float a = kTau * float(i) / 6.f;
        c.FillDistance(art::Segment(o, o + glm::vec2(std::cos(a), std::sin(a)) * (radius * ppu - thick * 0.5f), thick * 0.3f), base);
      }
      c.FillDistance(art::Circle(o, thick * 1.2f), accent);
    } else {
      for (int i = 0; i < piece.arms; ++i) {
        float a = kTau * float(i) / float(piece.arms);
        glm::vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        glm::vec2 tip = o + dir * (radius * ppu - 1.f);
        float half = thick * 0.5f;
        // Tapers from 0.6 of the thickness at the hub to the whole at the tip, in alternating
        // colours.
        c.FillDistance(art::Polygon({o + side * half * 0.6f, tip + side * half, tip - side * half, o - side * half * 0.6f}), i % 2 ? accent : base);
        // A lath across each arm, like a sail's frame or a seat's rail.
        c.FillDistance(art::Segment(o + dir * (radius * ppu * 0.45f), tip - dir * 2.f, std::max(1.f, half * 0.18f)), art::Scale(base, 0.6f));
      }
      // Painted last to hide where the arms meet; never under 6 pixels in radius, so thin arms
      // still get a visible hub.
      c.FillDistance(art::Circle(o, std::max(thick * 0.7f, 6.f)), art::Scale(accent, 0.7f));
    }
    c.Outline(1.5f, 0.6f);
    return c.ToPicture();
  });
}

}  // namespace content
