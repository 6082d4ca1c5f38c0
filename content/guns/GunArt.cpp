/*
 * Paints guns from lists of simple shapes. PaintGun and PaintGunIcon both measure the gun with
 * GunBounds, choose a canvas and a mapping from gun units to pixels, and hand these to PaintInto.
 * That draws the parts in list order, so a later part covers an earlier one and a cut removes only
 * what is already there.
 */
#include "content/guns/GunArt.h"

#include <algorithm>
#include <cmath>

#include "content/art/Raster.h"

namespace content {

namespace {

eng::Color BaseOf(GunMaterial m) {
  using art::Rgb;
  switch (m) {
    case GunMaterial::Steel: return Rgb(118, 124, 134);
    case GunMaterial::DarkSteel: return Rgb(64, 68, 76);
    case GunMaterial::Black: return Rgb(40, 41, 44);
    case GunMaterial::Wood: return Rgb(146, 88, 46);
    case GunMaterial::DarkWood: return Rgb(98, 56, 28);
    case GunMaterial::Tan: return Rgb(196, 170, 122);
    case GunMaterial::Olive: return Rgb(92, 104, 60);
    case GunMaterial::Chrome: return Rgb(196, 204, 212);
    case GunMaterial::Brass: return Rgb(206, 160, 60);
  }
  // Reached only by a value outside the enum, which gets a neutral grey.
  return Rgb(128, 128, 128);
}

void PartBounds(const GunPart& part, glm::vec2& lo, glm::vec2& hi) {
  lo = glm::vec2(1e9f);
  hi = glm::vec2(-1e9f);
  for (glm::vec2 p : part.points) {
    lo = glm::min(lo, p - glm::vec2(part.radius));
    hi = glm::max(hi, p + glm::vec2(part.radius));
  }
  if (part.shape == GunShape::Box) {  // its radius only rounds the corners
    lo = glm::min(part.points[0], part.points[1]);
    hi = glm::max(part.points[0], part.points[1]);
  }
}

float PartDistance(const GunPart& part, glm::vec2 p) {
  switch (part.shape) {
    case GunShape::Box: return art::SdBox(p, part.points[0], part.points[1], part.radius);
    case GunShape::Segment: return art::SdSegment(p, part.points[0], part.points[1], part.radius);
    case GunShape::Polygon: return art::SdPolygon(p, part.points);
    case GunShape::Polyline: return art::SdPolyline(p, part.points, part.radius);
    case GunShape::Circle: return art::SdCircle(p, part.points[0], part.radius);
  }
  // An unknown shape counts as far away from any pixel, so it paints nothing.
  return 1e9f;
}

// Paints the row into the canvas through a map from gun units to pixels: pixel = centre + R * gun * scale.
void PaintInto(art::Canvas& c, const GunRow& row, glm::vec2 centre, float scale, float turnDegrees) {
  const float a = glm::radians(turnDegrees);
  // glm takes columns, so this is a counter-clockwise turn.
  const glm::mat2 turn(std::cos(a), std::sin(a), -std::sin(a), std::cos(a));
  // A rotation's transpose is its inverse, which takes pixels back to gun units.
  const glm::mat2 back = glm::transpose(turn);
  auto toGun = [=](glm::vec2 px) { return back * ((px - centre) / scale); };
  for (const GunPart& part : row.parts) {
    // The distance is scaled back to pixels, the canvas's unit: 0.01 gun units at scale 160 is 1.6
    // pixels.
    auto shape = [&part, toGun, scale](glm::vec2 px) { return PartDistance(part, toGun(px)) * scale; };
    if (part.cut) {
      c.Erase(shape);
      continue;
    }
    glm::vec2 lo, hi;
    PartBounds(part, lo, hi);
    const eng::Color base = BaseOf(part.material);
    const bool wood = part.material == GunMaterial::Wood || part.material == GunMaterial::DarkWood;
    const bool shiny = part.material == GunMaterial::Chrome || part.material == GunMaterial::Brass;
    auto paint = [=](glm::vec2 px) {
      glm::vec2 g = toGun(px);
      // Height within the part, 0 at the bottom to 1 at the top, giving light from 0.78 to 1.12. A
      // part without height takes the middle and avoids dividing by zero.
      float t = hi.y > lo.y ? std::clamp((g.y - lo.y) / (hi.y - lo.y), 0.f, 1.f) : 0.5f;
      float light = 0.78f + 0.34f * t;
      if (shiny && t > 0.6f && t < 0.8f) light += 0.25f;  // a bright streak along the top
      // Grain repeats about each 0.07 units along the gun, and the inner sine bends the lines.
      if (wood) light += 0.07f * std::sin(g.x * 90.f + std::sin(g.y * 160.f) * 1.5f);
      return art::Scale(base, light);
    };
    // Only the pixels the part's turned box can reach.
    glm::vec2 pxLo(1e9f), pxHi(-1e9f);
    for (glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
      glm::vec2 px = centre + turn * corner * scale;
      pxLo = glm::min(pxLo, px);
      pxHi = glm::max(pxHi, px);
    }
    // Two spare pixels on each side keep soft edges from being clipped.
    c.Fill(shape, paint, pxLo - glm::vec2(2.f), pxHi + glm::vec2(2.f));
  }
  // Drawn after all parts, so it follows the gun's whole silhouette and not each part. World
  // pictures get 1.6 pixels.
  c.Outline(std::max(1.f, scale / 100.f), 0.5f);
}

}  // namespace

void GunBounds(const GunRow& row, glm::vec2& lo, glm::vec2& hi) {
  lo = glm::vec2(1e9f);
  hi = glm::vec2(-1e9f);
  for (const GunPart& part : row.parts) {
    if (part.cut) continue;
    glm::vec2 a, b;
    PartBounds(part, a, b);
    lo = glm::min(lo, a);
    hi = glm::max(hi, b);
  }
  // A row with nothing to paint would leave the box inside out; it becomes an empty box at the
  // origin.
  if (lo.x > hi.x) lo = hi = glm::vec2(0.f);
}

GunPicture PaintGun(const GunRow& row) {
  constexpr float kMargin = 3.f;
  glm::vec2 lo, hi;
  GunBounds(row, lo, hi);
  const int w = std::max(8, int(std::ceil((hi.x - lo.x) * kGunPixelsPerUnit + kMargin * 2)));
  const int h = std::max(8, int(std::ceil((hi.y - lo.y) * kGunPixelsPerUnit + kMargin * 2)));
  art::Canvas c(w, h);
  // Where gun point (0, 0) lands in the picture. The SCAR reaches from (-0.55, -0.23) to (0.63,
  // 0.19), so its canvas is 195 by 74 and its origin falls at (91, 39.8).
  const glm::vec2 origin = -lo * kGunPixelsPerUnit + glm::vec2(kMargin);
  PaintInto(c, row, origin, kGunPixelsPerUnit, 0.f);
  GunPicture out;
  out.picture = c.ToPicture();
  out.pivot = origin / glm::vec2(float(w), float(h));
  return out;
}

Picture PaintGunIcon(const GunRow& row, int size, float turnDegrees) {
  glm::vec2 lo, hi;
  GunBounds(row, lo, hi);
  // The turned box's extent decides the scale that fits it with a margin.
  const float a = glm::radians(turnDegrees);
  const glm::mat2 turn(std::cos(a), std::sin(a), -std::sin(a), std::cos(a));
  glm::vec2 tLo(1e9f), tHi(-1e9f);
  for (glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
    glm::vec2 p = turn * corner;
    tLo = glm::min(tLo, p);
    tHi = glm::max(tHi, p);
  }
  const float inner = float(size) * 0.92f;
  const float scale = inner / std::max(tHi.x - tLo.x, tHi.y - tLo.y);
  // Shifts the middle of the turned box, not the gun's origin, to the middle of the square.
  const glm::vec2 centre = glm::vec2(float(size) * 0.5f) - (tLo + tHi) * 0.5f * scale;
  art::Canvas c(size, size);
  PaintInto(c, row, centre, scale, turnDegrees);
  return c.ToPicture();
}

}  // namespace content
