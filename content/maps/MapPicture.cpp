/*
 * Paints a still view of a map straight into a picture, without a world or a renderer.
 * PaintMapPicture fills the sky, gathers the skyline, ground and pieces as stamps, sorts them by
 * order and lets Frame sample each one into its pixels. The orders, pivots and scales repeat those
 * in MapBuilder.cpp, so a change there needs the same change here to keep the picture like the
 * game.
 */
#include "content/maps/MapPicture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/art/UiArt.h"
#include "content/maps/MapPaint.h"
#include "engine/render/Color.h"

namespace content {

namespace {

// Simple stretches the picture over the size, Tiled repeats it at ppu, and Sliced stretches all
// but the top border.
enum class Fit { Simple, Tiled, Sliced };

// One picture placed in the world the way a sprite renderer would place it.
struct Stamp {
  // Stamps are filled by position in the code below, so the order of these fields matters.
  std::shared_ptr<const Picture> picture;
  Fit fit = Fit::Simple;
  glm::vec2 position{0.f};  // of the placing point
  float angle = 0.f;        // degrees
  glm::vec2 pivot{0.5f};
  glm::vec2 size{1.f};      // drawn size in world units
  float ppu = 100.f;
  float topBorder = 0.f;    // pixels, for Sliced
  int order = 0;
};

class Frame {
 public:
  // The view's height fixes the scale: 360 pixels with halfHeight 9 give 20 per unit, so a width
  // of 640 shows 32 units. Both the height and halfHeight must be above zero.
  Frame(glm::ivec2 size, glm::vec2 centre, float halfHeight)
      : w_(size.x), h_(size.y), px_(size_t(size.x) * size_t(size.y)), scale_(float(size.y) / (2.f * halfHeight)),
        lo_(centre - glm::vec2(float(size.x), float(size.y)) / (2.f * float(size.y) / (2.f * halfHeight))) {}

  // Gives the pixel's centre; row 0 is the bottom of the view.
  glm::vec2 WorldAt(int x, int y) const { return lo_ + (glm::vec2(float(x), float(y)) + 0.5f) / scale_; }
  void Over(int x, int y, eng::Color c) {
    eng::Color& d = px_[size_t(y) * size_t(w_) + size_t(x)];
    float a = c.a;
    // The frame stays opaque, so only the incoming alpha counts.
    d = eng::Color(d.r + (c.r - d.r) * a, d.g + (c.g - d.g) * a, d.b + (c.b - d.b) * a, 1.f);
  }
  void Fill(const std::function<eng::Color(glm::vec2)>& at) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) Over(x, y, at(WorldAt(x, y)));
  }
  // Works backwards from each frame pixel to the picture, so a turned or enlarged stamp leaves no
  // holes.
  void Draw(const Stamp& s) {
    const Picture& p = *s.picture;
    if (p.width <= 0 || p.height <= 0) return;
    float rad = glm::radians(s.angle), c = std::cos(rad), sn = std::sin(rad);
    // The full size rather than half: the whole diagonal reaches every corner at any angle and for
    // any pivot within the picture.
    glm::vec2 half = s.size;
    float reach = glm::length(half) + 0.01f;
    glm::ivec2 a = glm::ivec2(glm::floor((s.position - reach - lo_) * scale_)), b = glm::ivec2(glm::ceil((s.position + reach - lo_) * scale_));
    for (int y = std::max(a.y, 0); y < std::min(b.y, h_); ++y)
      for (int x = std::max(a.x, 0); x < std::min(b.x, w_); ++x) {
        glm::vec2 d = WorldAt(x, y) - s.position;
        // Turns the offset by the opposite of the stamp's angle, into the picture's own axes.
        glm::vec2 l{c * d.x + sn * d.y, -sn * d.x + c * d.y};
        // Moves the origin from the pivot to the lower left corner: with pivot (0.5, 0) and size
        // (4, 2), the placing point becomes (2, 0).
        l += s.pivot * s.size;
        if (l.x < 0.f || l.y < 0.f || l.x >= s.size.x || l.y >= s.size.y) continue;
        glm::vec2 t;
        switch (s.fit) {
          case Fit::Simple: t = l / s.size * glm::vec2(float(p.width), float(p.height)); break;
          // At 64 pixels per unit, l.x = 1.5 is pixel 96, which wraps to 32 in a 64 pixel tile.
          case Fit::Tiled: t = glm::mod(l * s.ppu, glm::vec2(float(p.width), float(p.height))); break;
          case Fit::Sliced: {
            float fromTop = (s.size.y - l.y) * s.ppu;
            float body = float(p.height) - s.topBorder;
            // Water 4 units deep is 96 pixels at 24 per unit. Three pixels from the top reads row
            // 61 unscaled; 51 from the top is halfway down the body and reads 58 * 0.5 = 29.
            float ty = fromTop < s.topBorder ? float(p.height) - fromTop
                                             : body * (1.f - (fromTop - s.topBorder) / std::max(1.f, s.size.y * s.ppu - s.topBorder));
            // The middle column is enough, as the water picture's colour changes only with height.
            t = {float(p.width) * 0.5f, ty};
            break;
          }
        }
        eng::Color32 texel = p.At(std::clamp(int(t.x), 0, p.width - 1), std::clamp(int(t.y), 0, p.height - 1));
        if (texel.a) Over(x, y, texel.ToColor());
      }
  }
  Picture Take() const {
    Picture out{w_, h_, {}};
    out.pixels.reserve(px_.size());
    for (const eng::Color& c : px_) out.pixels.push_back(eng::Color32::From(c));
    return out;
  }

 private:
  int w_, h_;
  std::vector<eng::Color> px_;
  float scale_;  // pixels per world unit
  glm::vec2 lo_;
};

// A piece whose look is not found adds nothing.
void AddPiece(std::vector<Stamp>& out, const Piece& p) {
  const TileLook* tile = FindTileLook(p.look);
  switch (p.kind) {
    case PieceKind::Block:
      if (tile) out.push_back({BlockTile(*tile), Fit::Tiled, p.at, p.angle, {0.5f, 0.5f}, p.size, float(kBlockTilePixels), 0.f, -5 + p.order});
      break;
    case PieceKind::Water:
      if (tile) out.push_back({WaterPicture(*tile), Fit::Sliced, p.at, 0.f, {0.5f, 0.5f}, p.size, 24.f, float(kWaterSurfacePixels), 100 + p.order});
      break;
    case PieceKind::Spinner:
      if (tile) {
        auto pic = SpinnerPicture(p, *tile);
        // Sized from the picture and not from the piece, because the picture includes a margin for
        // its outline.
        out.push_back({pic, Fit::Simple, p.at, p.angle, {0.5f, 0.5f}, glm::vec2(float(pic->width), float(pic->height)) / kPropPixelsPerUnit,
                       kPropPixelsPerUnit, 0.f, -4 + p.order});
      }
      break;
    case PieceKind::Prop:
      if (const PropLook* look = FindPropLook(p.look)) {
        auto pic = PropPicture(*look);
        out.push_back({pic, Fit::Simple, p.at, p.angle, {0.5f, 0.f}, glm::vec2(float(pic->width), float(pic->height)) / kPropPixelsPerUnit,
                       kPropPixelsPerUnit, 0.f, p.order});
      }
      break;
    case PieceKind::Floater:
      if (tile) out.push_back({BlockTile(*tile), Fit::Tiled, p.at, p.angle, {0.5f, 0.5f}, p.size, float(kBlockTilePixels), 0.f, 0});
      break;
    case PieceKind::Chain:
      if (tile && p.links > 0)
        for (int i = 0; i < p.links; ++i) {
          // Splits the chain as BuildChain does, with each stamp centred between its two end
          // points.
          glm::vec2 a = ChainPoint(p, float(i) / float(p.links)), b = ChainPoint(p, float(i + 1) / float(p.links)), d = b - a;
          out.push_back({BlockTile(*tile), Fit::Tiled, (a + b) * 0.5f, glm::degrees(std::atan2(d.y, d.x)), {0.5f, 0.5f},
                         {glm::length(d), std::max(p.size.y, 0.1f)}, float(kBlockTilePixels), 0.f, -3});
        }
      break;
  }
}

}  // namespace

Picture PaintMapPicture(const MapSpec& m, glm::ivec2 size, glm::vec2 centre, float halfHeight) {
  Frame f(size, centre, halfHeight);
  float skyLo = centre.y - halfHeight, skyHi = centre.y + halfHeight;
  f.Fill([&](glm::vec2 p) {
    // The gradient spans the view, not the world, so both end colours show wherever the centre is.
    float t = std::clamp((p.y - skyLo) / std::max(skyHi - skyLo, 1e-3f), 0.f, 1.f);
    glm::vec3 c = glm::mix(m.skyHorizon, m.skyTop, t);
    return eng::Color(c.r, c.g, c.b, 1.f);
  });
  std::vector<Stamp> stamps;
  if (const PropLook* line = m.skyline.empty() ? nullptr : FindPropLook(m.skyline)) {
    auto pic = SkylinePicture(*line);
    glm::vec2 tile = glm::vec2(float(pic->width), float(pic->height)) / kPropPixelsPerUnit;
    // Sixteen half heights wide, which fills views up to eight times as wide as tall.
    stamps.push_back({pic, Fit::Tiled, {centre.x, m.skylineBase}, 0.f, {0.5f, 0.f}, {4.f * halfHeight * 4.f, tile.y}, kPropPixelsPerUnit, 0.f, -900});
  }
  const float groundPpu = float(kGroundSurfaceY);
  auto surface = SurfaceTile(m.surface), earth = EarthTile(m.earth);
  float wide = 8.f * halfHeight * 4.f;
  float edgeHeight = float(surface->height) / groundPpu;
  // The bottom sits at -1 and the surface line one unit above it, at y = 0.
  stamps.push_back({surface, Fit::Tiled, {centre.x, -1.f}, 0.f, {0.5f, 0.f}, {wide, edgeHeight}, groundPpu, 0.f, -10});
  // Pivot 1 hangs the earth from y = -1 downwards, right below the edge tile.
  stamps.push_back({earth, Fit::Tiled, {centre.x, -1.f}, 0.f, {0.5f, 1.f}, {wide, 4.f * halfHeight + 2.f}, groundPpu, 0.f, -11});
  for (const Piece& p : m.pieces) AddPiece(stamps, p);
  // Stable, so stamps of equal order keep the order of the map's rows, later ones in front.
  std::stable_sort(stamps.begin(), stamps.end(), [](const Stamp& a, const Stamp& b) { return a.order < b.order; });
  for (const Stamp& s : stamps) f.Draw(s);
  return f.Take();
}

}  // namespace content
