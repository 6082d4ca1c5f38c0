/*
 * Each painter builds a canvas of the size set in the header, lays filled shapes on it from back
 * to front and returns the result as a picture. Where shading or an outline is wanted, it runs
 * over the finished silhouette, because both work from the alpha already painted. The painters
 * share no state, and the scattered details come from hashed loop indices and fixed seeds, so
 * repeated calls give the same pixels. The two tutorial hands share a fingertip position and the
 * two earth tiles a size and a dirt colour, so those pairs must change together.
 */
#include "content/art/UiArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "content/art/Raster.h"

namespace content {

using art::Box;
using art::Canvas;
using art::Circle;
using art::Polygon;
using art::Rgb;
using art::Scale;
using art::Segment;
using eng::Color;

Picture PaintCrystal() {
  Canvas c(kCrystalSize, kCrystalSize);
  // Crown facets above the girdle (y = 31), pavilion facets down to the point.
  struct Facet {
    std::vector<glm::vec2> points;
    Color colour;
  };
  // Neighbouring facets repeat their shared corners exactly, and the edge lines below repeat them
  // again. Moving one means changing every copy: (19, 31) stands in four facets and two lines.
  const Facet facets[] = {
      {{{3.f, 31.f}, {14.f, 44.f}, {19.f, 31.f}}, Rgb(120, 220, 250)},
      {{{14.f, 44.f}, {34.f, 44.f}, {29.f, 31.f}, {19.f, 31.f}}, Rgb(190, 244, 255)},
      {{{34.f, 44.f}, {45.f, 31.f}, {29.f, 31.f}}, Rgb(80, 180, 236)},
      {{{3.f, 31.f}, {19.f, 31.f}, {24.f, 3.f}}, Rgb(60, 150, 230)},
      {{{19.f, 31.f}, {29.f, 31.f}, {24.f, 3.f}}, Rgb(100, 200, 250)},
      {{{29.f, 31.f}, {45.f, 31.f}, {24.f, 3.f}}, Rgb(36, 96, 200)},
  };
  for (const Facet& f : facets) c.Fill(Polygon(f.points), f.colour);
  const Color edge(1.f, 1.f, 1.f, 0.55f);
  // FillInside keeps the alpha, so the half-thickness of a line that passes the silhouette adds no
  // pixels outside the gem.
  c.FillInside(Segment({3.f, 31.f}, {45.f, 31.f}, 0.5f), edge);
  for (glm::vec2 a : {glm::vec2(19.f, 31.f), glm::vec2(29.f, 31.f)}) c.FillInside(Segment(a, {24.f, 3.f}, 0.5f), edge);
  c.FillInside(Segment({19.f, 31.f}, {14.f, 44.f}, 0.5f), edge);
  c.FillInside(Segment({29.f, 31.f}, {34.f, 44.f}, 0.5f), edge);
  // The outline follows the alpha edge, so it needs all six facets in place; run earlier, it would
  // be partly painted over.
  c.Outline(1.5f, 0.4f);
  // A sparkle on the table.
  c.Fill(Polygon({{17.f, 40.f}, {18.f, 37.5f}, {20.5f, 37.f}, {18.f, 36.5f}, {17.f, 34.f}, {16.f, 36.5f}, {13.5f, 37.f}, {16.f, 37.5f}}), Color::White());
  return c.ToPicture();
}

Picture PaintPriceBadge() {
  Canvas c(kPriceBadgeWidth, kPriceBadgeHeight);
  float w = float(kPriceBadgeWidth), h = float(kPriceBadgeHeight);
  c.Fill(Box({0.f, 0.f}, {w, h}, 13.f), Rgb(16, 18, 28, 235));
  // Inset by 2 pixels with the radius cut from 13 to 11, so the corners stay concentric and the
  // dark rim keeps an even width.
  c.Fill(Box({2.f, 2.f}, {w - 2.f, h - 2.f}, 11.f), art::VerticalGradient(Rgb(30, 34, 50, 235), Rgb(58, 64, 88, 235), 2.f, h - 2.f));
  c.Fill(Box({10.f, h - 7.f}, {w - 10.f, h - 5.f}, 1.f), Color(1.f, 1.f, 1.f, 0.18f));
  return c.ToPicture();
}

Picture PaintRewardedAdBadge() {
  Canvas c(kAdBadgeSize, kAdBadgeSize);
  float s = float(kAdBadgeSize);
  c.Fill(Box({1.f, 1.f}, {s - 1.f, s - 1.f}, 11.f), Rgb(176, 84, 10));
  c.Fill(Box({3.f, 3.f}, {s - 3.f, s - 3.f}, 9.f), art::VerticalGradient(Rgb(240, 120, 20), Rgb(255, 186, 70), 3.f, s - 3.f));
  // Film-strip holes down both sides, then the play triangle with a soft shadow.
  for (float y = 9.f; y < s - 8.f; y += 8.f) {
    c.Fill(Box({6.f, y}, {10.f, y + 4.f}, 1.f), Color(1.f, 1.f, 1.f, 0.55f));
    c.Fill(Box({s - 10.f, y}, {s - 6.f, y + 4.f}, 1.f), Color(1.f, 1.f, 1.f, 0.55f));
  }
  c.Fill(Polygon({{19.f, 12.f}, {19.f, 34.f}, {36.f, 23.f}}), Rgb(130, 60, 0, 120));
  c.Fill(Polygon({{18.f, 14.f}, {18.f, 35.f}, {34.f, 24.5f}}), Color::White());
  return c.ToPicture();
}

// The outer corner radius of 18 fits within the 24-pixel border, so stretching does not distort
// the curves. With s = 128 the top light spans y = 108 to 122 and the bottom shade 5 to 9, which
// leaves rows 24 to 104 free of both. A larger radius or taller band must still fit in the border.
Picture PaintButtonFrame() {
  Canvas c(kButtonFrameSize, kButtonFrameSize);
  float s = float(kButtonFrameSize), b = float(kButtonFrameBorder);
  c.Fill(Box({0.f, 0.f}, {s, s}, 18.f), Rgb(64, 74, 96));
  c.Fill(Box({3.f, 3.f}, {s - 3.f, s - 3.f}, 15.f), Rgb(226, 232, 242));
  // The light along the top and the shade along the bottom stay inside the border bands, so the
  // stretched middle keeps one colour.
  c.Fill(Box({6.f, s - b + 4.f}, {s - 6.f, s - 6.f}, 10.f), Rgb(246, 249, 253));
  c.Fill(Box({6.f, 5.f}, {s - 6.f, 9.f}, 2.f), Rgb(200, 208, 222));
  return c.ToPicture();
}

Picture PaintLockOverlay() {
  Canvas c(kLockSize, kLockSize);
  // The cut starts at y = 12, below the shackle's own bottom at 16, so the loop is open downwards
  // with bars 4.5 pixels thick. The body, painted next up to y = 23, hides the open ends.
  c.Fill(art::Subtract(Box({10.f, 16.f}, {30.f, 37.f}, 10.f), Box({14.5f, 12.f}, {25.5f, 32.5f}, 5.5f)), Rgb(170, 176, 188));
  c.Fill(Box({6.f, 2.f}, {34.f, 23.f}, 4.f), art::VerticalGradient(Rgb(214, 150, 30), Rgb(252, 210, 80), 2.f, 23.f));
  c.Fill(Box({8.f, 18.f}, {32.f, 20.f}, 1.f), Color(1.f, 1.f, 1.f, 0.35f));
  c.Fill(Circle({20.f, 14.f}, 3.f), Rgb(60, 40, 10));
  c.Fill(Polygon({{18.5f, 7.f}, {21.5f, 7.f}, {21.f, 13.f}, {19.f, 13.f}}), Rgb(60, 40, 10));
  c.Outline(1.5f, 0.4f);
  return c.ToPicture();
}

Picture PaintTutorialFinger() {
  Canvas c(kTutorialHandSize, kTutorialHandSize);
  const Color glove = Rgb(252, 252, 250);
  const Color crease = Rgb(190, 196, 206);
  // The centre of the tip's pixel column, so the finger is symmetrical about it.
  float tipX = float(kTutorialHandTipX) + 0.5f;
  // The cuff, the back of the hand, the curled fingers, the thumb and the raised finger.
  c.Fill(Box({32.f, 1.f}, {70.f, 17.f}, 3.f), Rgb(214, 222, 236));
  c.Fill(Box({30.f, 14.f}, {68.f, 58.f}, 14.f), glove);
  // The circles reach x = 70, 2 pixels past the back of the hand, and so show as bumps on its
  // right side. Their centres are 11 apart, and the creases at 42.5 and 31.5 lie midway between
  // them.
  for (float y : {48.f, 37.f, 26.f}) c.Fill(Circle({62.f, y}, 8.f), glove);
  c.Fill(Segment({34.f, 36.f}, {24.f, 50.f}, 6.5f), glove);
  // The round cap ends at 86 + 7 = 93, the upper edge of pixel row 92, which is kTutorialHandTipY.
  // Changing the radius or the end point moves the fingertip away from that constant.
  c.Fill(Segment({tipX, 50.f}, {tipX, 86.f}, 7.f), glove);
  for (float y : {42.5f, 31.5f}) c.Fill(Segment({56.f, y}, {69.f, y}, 0.7f), crease);
  c.Fill(art::Polyline({{36.f, 40.f}, {44.f, 44.f}, {50.f, 44.f}}, 0.7f), crease);
  c.Fill(Segment({tipX - 3.f, 66.f}, {tipX + 3.f, 66.f}, 0.7f), crease);
  c.Fill(Segment({36.f, 13.f}, {66.f, 13.f}, 0.8f), crease);
  c.ShadeAcross(0.9f, 1.02f);
  // Run last so that the outline follows the whole hand; parts that overlap inside it get no
  // outline of their own.
  c.Outline(2.f, 0.25f);
  return c.ToPicture();
}

Picture PaintTutorialOpenHand() {
  Canvas c(kTutorialHandSize, kTutorialHandSize);
  const Color glove = Rgb(252, 252, 250);
  const Color crease = Rgb(190, 196, 206);
  float tipX = float(kTutorialHandTipX) + 0.5f;
  // The cuff and the palm as on the pointing hand; four fingers fan out above the palm, the
  // middle one reaching the tip, and the thumb stands off to the left.
  c.Fill(Box({32.f, 1.f}, {70.f, 17.f}, 3.f), Rgb(214, 222, 236));
  c.Fill(Box({28.f, 14.f}, {70.f, 56.f}, 14.f), glove);
  c.Fill(Segment({33.f, 50.f}, {22.f, 80.f}, 6.f), glove);
  // A thinner finger than the pointing one, so it ends higher to keep the same tip: 87 + 6 = 93.
  c.Fill(Segment({tipX, 52.f}, {tipX, 87.f}, 6.f), glove);
  c.Fill(Segment({56.f, 52.f}, {64.f, 82.f}, 6.f), glove);
  c.Fill(Segment({65.f, 46.f}, {79.f, 70.f}, 5.2f), glove);
  c.Fill(Segment({32.f, 30.f}, {12.f, 46.f}, 6.5f), glove);
  // Knuckle creases at the finger roots and the line across the palm.
  for (auto [a, b] : {std::pair{glm::vec2(29.f, 61.f), glm::vec2(35.f, 63.f)}, {glm::vec2(tipX - 3.f, 64.f), glm::vec2(tipX + 3.f, 64.f)},
                      {glm::vec2(55.f, 63.f), glm::vec2(61.f, 61.f)}, {glm::vec2(66.f, 56.f), glm::vec2(71.f, 53.f)}})
    c.Fill(Segment(a, b, 0.7f), crease);
  c.Fill(art::Polyline({{36.f, 36.f}, {48.f, 40.f}, {62.f, 38.f}}, 0.7f), crease);
  c.Fill(Segment({36.f, 13.f}, {66.f, 13.f}, 0.8f), crease);
  c.ShadeAcross(0.9f, 1.02f);
  c.Outline(2.f, 0.25f);
  return c.ToPicture();
}

Picture PaintBannerStrip() {
  Canvas c(kBannerWidth, kBannerHeight);
  float w = float(kBannerWidth), h = float(kBannerHeight);
  // The box overshoots the canvas by a pixel on each side, which keeps its soft edges out of the
  // picture and the border pixels opaque.
  c.Fill(Box({-1.f, -1.f}, {w + 1.f, h + 1.f}), art::VerticalGradient(Rgb(28, 32, 46), Rgb(52, 60, 84), 0.f, h));
  c.Fill(Box({-1.f, h - 2.f}, {w + 1.f, h + 1.f}), Rgb(110, 124, 160));
  c.Fill(Box({-1.f, -1.f}, {w + 1.f, 1.f}), Rgb(16, 18, 26));
  return c.ToPicture();
}

Picture PaintAdCard() {
  Canvas c(kAdCardWidth, kAdCardHeight);
  float w = float(kAdCardWidth), h = float(kAdCardHeight);
  c.Fill(Box({0.f, 0.f}, {w, h}, 18.f), Rgb(60, 66, 84));
  c.Fill(Box({3.f, 3.f}, {w - 3.f, h - 3.f}, 15.f), Rgb(248, 248, 250));
  // A square-cornered box is enough here: FillInside keeps the plate's alpha, so the rounded top
  // corners survive. It also covers the dark rim along the header.
  c.FillInside(Box({0.f, h - 48.f}, {w, h}), Rgb(246, 140, 40));
  c.FillInside(Box({0.f, h - 50.f}, {w, h - 48.f}), Rgb(200, 100, 20));
  c.Fill(Box({16.f, 96.f}, {w - 16.f, h - 64.f}, 10.f), art::VerticalGradient(Rgb(190, 204, 222), Rgb(226, 234, 246), 96.f, h - 64.f));
  c.Fill(Box({36.f, 20.f}, {w - 36.f, 72.f}, 24.f), Rgb(40, 140, 60));
  c.Fill(Box({38.f, 23.f}, {w - 38.f, 70.f}, 22.f), art::VerticalGradient(Rgb(60, 170, 80), Rgb(110, 210, 120), 23.f, 70.f));
  return c.ToPicture();
}

namespace {

// Mixes an index into a well-spread number. Unsigned overflow wraps by definition, and each step
// is reversible, so different inputs give different results. Callers shift the result to draw
// several properties from one hash; changing a constant here moves all the pebbles, blades and
// stones.
uint32_t Hash(uint32_t n) {
  n ^= n >> 16;
  n *= 0x7feb352du;
  n ^= n >> 15;
  n *= 0x846ca68bu;
  n ^= n >> 16;
  return n;
}

}  // namespace

Picture PaintGroundTile() {
  const int n = kGroundTileSize;
  const float w = float(n), surface = float(kGroundSurfaceY);
  const float tau = 6.2831853f;
  Canvas c(n, n);
  // The grass edge waves with whole periods across the tile, so both sides meet.
  auto grassTop = [=](float x) { return surface + 2.5f * std::sin(tau * 3.f * x / w) + 1.5f * std::sin(tau * 7.f * x / w + 1.f); };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float fx = x + 0.5f, fy = y + 0.5f;
      float top = grassTop(fx);
      if (fy > top + 0.5f) continue;
      // Coverage falls from 1 to 0 over one pixel around the wave: with top = 106.25, the pixel
      // centred at 105.5 gets 1 and the one at 106.5 gets 0.25.
      float cover = std::clamp(top + 0.5f - fy, 0.f, 1.f);
      // Dirt shows only up to 12 pixels below the wave, so the blend factor stays below 1. In the
      // bottom row it is about 0.005, which gives practically the first colour, the one
      // PaintDirtTile starts from.
      Color dirt = Color::Lerp(Rgb(110, 74, 44), Rgb(140, 98, 60), fy / surface);
      // Two whole periods across make the streaks meet at the sides; the term in fy slants them.
      float band = std::sin(tau * 2.f * fx / w + fy * 0.21f);
      if (band > 0.85f) dirt = Scale(dirt, 0.9f);
      Color grass = Color::Lerp(Rgb(70, 150, 50), Rgb(120, 200, 70), std::clamp((fy - (top - 14.f)) / 14.f, 0.f, 1.f));
      c.Blend(x, y, fy > top - 12.f ? grass : dirt, cover);
    }
  // A darker lip where the grass meets the dirt.
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) {
      float edge = grassTop(x + 0.5f) - 12.f;
      // Two or three rows per column fall within 1.2 of the edge. They lie well below the wave, in
      // opaque pixels, so Set can replace them outright.
      if (std::abs(y + 0.5f - edge) < 1.2f) c.Set(x, y, Rgb(56, 110, 40));
    }
  // Pebbles and blades at fixed pseudo-random places, wrapped across the seam.
  for (uint32_t i = 0; i < 26; ++i) {
    uint32_t h = Hash(i * 7919u + 17u);
    // Radii are 1.5, 2.5 or 3.5 and centres lie at y = 6 to 85, so a pebble reaches 88.5 at most.
    // The wave never dips below 102, which keeps the lip above 88.8 and the pebbles under it.
    float px = float(h % uint32_t(n)), py = 6.f + float((h >> 8) % 80u), r = 1.5f + float((h >> 16) % 3u);
    Color stone = (h >> 20) % 2 ? Rgb(150, 130, 110) : Rgb(96, 70, 46);
    // Copies one tile to either side complete a pebble cut by the seam: one at px = 1 also appears
    // at 129, filling the last columns. The colour is wrapped in a function because only that Fill
    // overload takes bounds.
    for (float s : {-float(n), 0.f, float(n)})
      c.Fill(art::Ellipse({px + s, py}, {r * 1.3f, r}), [stone](glm::vec2) { return stone; }, {px + s - 2.f * r, py - r}, {px + s + 2.f * r, py + r});
  }
  for (uint32_t i = 0; i < 40; ++i) {
    uint32_t h = Hash(i * 104729u + 5u);
    float bx = float(h % uint32_t(n)) + 0.5f;
    float len = 5.f + float((h >> 8) % 8u);
    // Converted to int before subtracting, since an unsigned 0 - 3 would wrap to a huge number.
    // The lean runs from -3 to 3.
    float lean = float(int((h >> 16) % 7u) - 3);
    // Rooted a pixel below the wave so no gap shows. The wave repeats every tile width, so this
    // height also suits the shifted copies. The tallest tip is at most 110 - 1 + 12 = 121, inside
    // the tile.
    float base = grassTop(bx) - 1.f;
    Color blade = (h >> 24) % 2 ? Rgb(96, 180, 60) : Rgb(130, 210, 80);
    for (float s : {-float(n), 0.f, float(n)})
      c.Fill(Polygon({{bx + s - 1.6f, base}, {bx + s + 1.6f, base}, {bx + s + lean, base + len}}), [blade](glm::vec2) { return blade; },
             {bx + s - 5.f, base}, {bx + s + 5.f, base + len});
  }
  return c.ToPicture();
}

Picture PaintDirtTile() {
  const int n = kGroundTileSize;
  const float w = float(n), tau = 6.2831853f;
  Canvas c(n, n);
  // The colour the grass tile's dirt has at its bottom row, so the two meet without a line; streaks
  // and a slow ripple of shade run in whole periods, so every side meets its opposite.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float fx = x + 0.5f, fy = y + 0.5f;
      Color dirt = Rgb(110, 74, 44);
      // Ranges from 0 to 1, so the scale below runs from 0.93 to 1.03. The multipliers of fx / w
      // and fy / w must stay whole numbers, or the opposite sides stop matching.
      float ripple = 0.5f + 0.5f * std::sin(tau * (fx / w + 2.f * fy / w)) * std::cos(tau * (fy / w - fx / w));
      dirt = Scale(dirt, 0.93f + 0.1f * ripple);
      float band = std::sin(tau * (2.f * fx / w + 3.f * fy / w));
      if (band > 0.88f) dirt = Scale(dirt, 0.9f);
      c.Set(x, y, dirt);
    }
  // Done before the stones so they keep flat colours. Cells of 2 divide the 128-pixel tile evenly,
  // so none is cut at a seam.
  c.Speckle(2, 0.05f, 71u);
  for (uint32_t i = 0; i < 34; ++i) {
    uint32_t h = Hash(i * 6151u + 29u);
    float px = float(h % uint32_t(n)), py = float((h >> 8) % uint32_t(n)), r = 1.5f + float((h >> 16) % 3u);
    Color stone = (h >> 20) % 3 == 0 ? Rgb(150, 130, 110) : Rgb(90, 64, 42);
    // Nine copies wrap both ways, as a stone near a corner shows in all four: (1, 1) also needs
    // (129, 1), (1, 129) and (129, 129).
    for (float sx : {-w, 0.f, w})
      for (float sy : {-w, 0.f, w})
        c.Fill(art::Ellipse({px + sx, py + sy}, {r * 1.3f, r}), [stone](glm::vec2) { return stone; }, {px + sx - 2.f * r, py + sy - r},
               {px + sx + 2.f * r, py + sy + r});
  }
  return c.ToPicture();
}

Picture PaintSkyGradient() {
  Canvas c(kSkyWidth, kSkyHeight);
  float h = float(kSkyHeight);
  c.Fill(Box({-1.f, -1.f}, {float(kSkyWidth) + 1.f, h + 1.f}), [h](glm::vec2 p) {
    // The blend is eased to be flat at both ends, so the horizon and zenith colours hold longer
    // than in a straight blend: t = 0.25 gives about 0.16, and t = 0.5 gives 0.5.
    float t = p.y / h;
    return Color::Lerp(Rgb(206, 232, 248), Rgb(64, 128, 214), t * t * (3.f - 2.f * t));
  });
  return c.ToPicture();
}

}  // namespace content
