/*
 * Paints the prize wheel and the loose pieces around it: prize pictures, pointer and spin marker.
 * PaintWheel works from the back to the front: sector faces and rim pixel by pixel, then dividers,
 * bulbs, prize pictures and the hub. Faces get their sector from game::SectorAtPictureAngle, while
 * dividers and pictures compute their angles here from pointerAngle, so both must keep the same
 * direction and numbering. Prize pictures are found by index, with the blank sign in the last
 * place, and DrawTurned scales and turns them into position.
 */
#include "content/art/WheelArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/Raster.h"
#include "content/art/UiArt.h"
#include "content/ragdolls/RagdollTemplates.h"
#include "content/art/RagdollArt.h"
#include "game/wheel/WheelPrizes.h"

namespace content {

using art::Box;
using art::Canvas;
using art::Circle;
using art::Polygon;
using art::Polyline;
using art::Rgb;
using art::Segment;
using eng::Color;

namespace {

constexpr float kPi = 3.14159265358979f;

// Degrees run anticlockwise from the right with y up: 0 gives (1, 0) and 90 gives (0, 1).
glm::vec2 Direction(float degrees) {
  float a = degrees * kPi / 180.f;
  return {std::cos(a), std::sin(a)};
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Bilinear read of a picture at a point in its pixel space, premultiplied so clear edges stay clean.
Color Sample(const Picture& p, glm::vec2 q) {
  // Pixel centres lie at half coordinates, so q.x = 10.5 reads column 10 alone and q.x = 11 reads
  // columns 10 and 11 equally. Near and past the edges this asks for columns such as -1, so it
  // relies on Picture::At answering for them.
  float fx = q.x - 0.5f, fy = q.y - 0.5f;
  int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  float tx = fx - float(x0), ty = fy - float(y0);
  float r = 0, g = 0, b = 0, a = 0;
  auto add = [&](int x, int y, float w) {
    Color c = p.At(x, y).ToColor();
    r += c.r * c.a * w;
    g += c.g * c.a * w;
    b += c.b * c.a * w;
    a += c.a * w;
  };
  add(x0, y0, (1 - tx) * (1 - ty));
  add(x0 + 1, y0, tx * (1 - ty));
  add(x0, y0 + 1, (1 - tx) * ty);
  add(x0 + 1, y0 + 1, tx * ty);
  // Avoids dividing by an alpha near zero; the next line undoes the premultiplying.
  if (a <= 1e-4f) return {0, 0, 0, 0};
  return {r / a, g / a, b / a, a};
}

// Lays the picture over the canvas centred at centre, turned by degrees and scaled.
void DrawTurned(Canvas& c, const Picture& p, glm::vec2 centre, float degrees, float scale) {
  // Half the picture's diagonal covers it at any turn. A 48-pixel gem at scale 1.9 gives about
  // 64.5, plus 2 for the edge.
  float reach = 0.5f * std::sqrt(float(p.width * p.width + p.height * p.height)) * scale + 2.f;
  glm::vec2 d = Direction(-degrees);  // turning back into the picture's own frame
  int x0 = std::max(0, int(centre.x - reach)), x1 = std::min(c.width() - 1, int(centre.x + reach));
  int y0 = std::max(0, int(centre.y - reach)), y1 = std::min(c.height() - 1, int(centre.y + reach));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      glm::vec2 v = glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - centre;
      // Goes from canvas to picture, so every visited pixel gets one reading and enlarging or
      // turning leaves no holes. For a turn of 90 degrees d is (0, -1), and the point above the
      // centre, v = (0, 1), reads q = (1, 0), the picture's right side.
      glm::vec2 q{v.x * d.x - v.y * d.y, v.x * d.y + v.y * d.x};
      q = q / scale + glm::vec2(float(p.width), float(p.height)) * 0.5f;
      Color s = Sample(p, q);
      if (s.a <= 0.f) continue;
      // The alpha goes in as coverage and the colour as opaque, so that it isn't applied twice.
      c.Blend(x, y, Color(s.r, s.g, s.b, 1.f), s.a);
    }
}

// Digits as strokes in a box one unit high and 0.6 wide (only those the prizes need).
std::vector<std::vector<glm::vec2>> DigitStrokes(char digit) {
  // Each inner list is one stroke, joined point to point.
  switch (digit) {
    case '1': return {{{0.12f, 0.78f}, {0.34f, 1.f}, {0.34f, 0.f}}};
    case '5': return {{{0.56f, 1.f}, {0.1f, 1.f}, {0.06f, 0.55f}, {0.3f, 0.62f}, {0.5f, 0.54f}, {0.58f, 0.32f}, {0.5f, 0.08f}, {0.28f, 0.f}, {0.04f, 0.08f}}};
    case '0': {
      std::vector<glm::vec2> ring;
      // Twenty steps of 18 degrees make a full turn; the 21st point repeats the first and closes
      // the ring.
      for (int i = 0; i <= 20; ++i) {
        glm::vec2 d = Direction(float(i) * 18.f);
        ring.push_back({0.3f + 0.28f * d.x, 0.5f + 0.5f * d.y});
      }
      return {ring};
    }
    // An unknown character draws nothing, but DrawNumber still leaves its space.
    default: return {};
  }
}

// A number drawn in white strokes with a dark edge, its box centred at centre, height pixels tall.
void DrawNumber(Canvas& c, const char* text, glm::vec2 centre, float height) {
  float stroke = height * 0.11f;
  // A digit is 0.6 of the height wide with a gap of 0.12, and the line below takes off the gap
  // after the last digit. "10" at height 46 around x = 80 is 66.24 - 5.52 = 60.72 wide and starts
  // at 49.64.
  float advance = height * 0.72f;
  int n = int(std::char_traits<char>::length(text));
  float left = centre.x - (advance * float(n) - height * 0.12f) * 0.5f;
  // All digits are laid dark first, then all white, so the dark edge of one digit can't cover its
  // neighbour's white.
  for (Color colour : {Rgb(40, 30, 60), Color::White()}) {
    // The red channel tells the passes apart; the dark one is three pixels thicker on each side of
    // the stroke.
    float r = colour.r > 0.9f ? stroke : stroke + 3.f;
    for (int i = 0; i < n; ++i)
      for (const auto& line : DigitStrokes(text[i])) {
        std::vector<glm::vec2> points;
        for (glm::vec2 u : line) points.push_back({left + float(i) * advance + u.x * height, centre.y - height * 0.5f + u.y * height});
        c.FillDistance(Polyline(points, r), colour);
      }
  }
}

// A heap of gems (count of them, largest in front) over the number.
Picture PaintCrystals(int count, const char* number) {
  constexpr int s = kWheelPrizePictureSize;
  Canvas c(s, s);
  Picture gem = PaintCrystal();
  struct Spot {
    glm::vec2 at;
    float scale;
  };
  std::vector<Spot> spots;
  // The count only picks one of three layouts of 1, 5 or 10 gems; the text is passed separately,
  // so callers must keep the two in step.
  if (count <= 1) spots = {{{80.f, 100.f}, 1.9f}};
  else if (count <= 5) spots = {{{54.f, 112.f}, 1.15f}, {{106.f, 112.f}, 1.15f}, {{80.f, 124.f}, 1.1f}, {{62.f, 92.f}, 1.3f}, {{98.f, 92.f}, 1.3f}};
  else
    spots = {{{40.f, 118.f}, 1.f}, {{80.f, 128.f}, 1.f}, {{120.f, 118.f}, 1.f}, {{58.f, 110.f}, 1.05f}, {{102.f, 110.f}, 1.05f},
             {{38.f, 94.f}, 1.15f}, {{122.f, 94.f}, 1.15f}, {{60.f, 90.f}, 1.25f}, {{100.f, 90.f}, 1.25f}, {{80.f, 96.f}, 1.4f}};
  // Spots are listed from back to front, since a later gem covers an earlier one.
  for (const Spot& spot : spots) DrawTurned(c, gem, spot.at, 0.f, spot.scale);
  DrawNumber(c, number, {80.f, 34.f}, 46.f);
  return c.ToPicture();
}

// A pump shotgun seen from the side, muzzle to the right.
Picture PaintShotgun() {
  constexpr int s = kWheelPrizePictureSize;
  Canvas c(s, s);
  const Color steel = Rgb(70, 76, 88), steelLight = Rgb(120, 128, 142), wood = Rgb(150, 86, 40), woodDark = Rgb(104, 56, 26);
  c.Fill(Polygon({{6.f, 60.f}, {12.f, 86.f}, {54.f, 90.f}, {54.f, 78.f}, {30.f, 64.f}}), wood);  // stock
  c.Fill(Polygon({{46.f, 80.f}, {58.f, 80.f}, {54.f, 62.f}, {44.f, 62.f}}), woodDark);            // grip
  c.Fill(art::Subtract(Circle({62.f, 72.f}, 7.f), Circle({62.f, 72.f}, 4.5f)), steel);           // trigger guard
  // Follows the trigger guard because it hides the top of that ring, which reaches y = 79.
  c.Fill(Box({52.f, 76.f}, {86.f, 94.f}, 2.f), steel);                                            // receiver
  c.Fill(Box({84.f, 88.f}, {154.f, 94.f}, 1.f), steelLight);                                      // barrel
  c.Fill(Box({84.f, 80.f}, {142.f, 86.f}, 1.f), steel);                                           // magazine tube
  // Over both tubes, up to y = 90, so the barrel's upper four pixels stay visible behind it.
  c.Fill(Box({96.f, 76.f}, {126.f, 90.f}, 3.f), wood);                                            // pump
  for (float x : {102.f, 108.f, 114.f, 120.f}) c.FillInside(Segment({x, 78.f}, {x, 88.f}, 0.8f), woodDark);
  c.Fill(Circle({150.f, 96.f}, 2.f), steelLight);  // bead sight
  c.Outline(2.f, 0.45f);
  return c.ToPicture();
}

// A bolt-action rifle: long wooden furniture, a thin barrel and the bolt's knob.
Picture PaintBoltRifle() {
  constexpr int s = kWheelPrizePictureSize;
  Canvas c(s, s);
  const Color steel = Rgb(56, 60, 70), steelLight = Rgb(132, 138, 150), wood = Rgb(176, 112, 62), woodDark = Rgb(120, 70, 34);
  c.Fill(Polygon({{4.f, 62.f}, {8.f, 84.f}, {40.f, 86.f}, {60.f, 90.f}, {124.f, 90.f}, {124.f, 82.f}, {62.f, 80.f}, {46.f, 70.f}, {28.f, 62.f}}), wood);
  c.Fill(Polygon({{40.f, 80.f}, {50.f, 80.f}, {46.f, 64.f}, {38.f, 66.f}}), woodDark);  // wrist
  c.Fill(Box({58.f, 88.f}, {156.f, 93.f}, 1.f), steel);                                 // barrel over the stock
  c.Fill(Box({56.f, 88.f}, {86.f, 96.f}, 2.f), steelLight);                              // receiver
  c.Fill(Segment({72.f, 92.f}, {80.f, 80.f}, 2.2f), steelLight);                         // bolt handle
  c.Fill(Circle({81.f, 78.f}, 4.f), steelLight);                                         // its knob
  c.Fill(art::Subtract(Circle({56.f, 76.f}, 6.f), Circle({56.f, 76.f}, 3.8f)), steel);   // trigger guard
  // Laid after stock and barrel so that each band crosses both.
  for (float x : {100.f, 120.f}) c.Fill(Box({x, 81.f}, {x + 4.f, 94.f}), steel);         // barrel bands
  c.Fill(Box({150.f, 93.f}, {153.f, 98.f}), steel);                                     // front sight
  c.Outline(2.f, 0.45f);
  return c.ToPicture();
}

// A clear glass cube with its shine.
Picture PaintGlassCube() {
  constexpr int s = kWheelPrizePictureSize;
  Canvas c(s, s);
  c.Fill(Box({28.f, 28.f}, {132.f, 132.f}, 8.f), Rgb(150, 214, 240, 170));
  // A smaller box cut from the larger one leaves a frame 8 pixels wide, more opaque than the face.
  c.Fill(art::Subtract(Box({28.f, 28.f}, {132.f, 132.f}, 8.f), Box({36.f, 36.f}, {124.f, 124.f}, 4.f)), Rgb(210, 240, 252, 235));
  c.Fill(Segment({50.f, 70.f}, {80.f, 110.f}, 5.f), Color(1.f, 1.f, 1.f, 0.8f));
  c.Fill(Segment({64.f, 56.f}, {104.f, 108.f}, 3.f), Color(1.f, 1.f, 1.f, 0.6f));
  c.Fill(Segment({92.f, 48.f}, {112.f, 74.f}, 2.f), Color(1.f, 1.f, 1.f, 0.5f));
  c.Outline(2.f, 0.35f);
  return c.ToPicture();
}

Picture PaintScientistBust() {
  constexpr int s = kWheelPrizePictureSize;
  Picture p;
  p.width = p.height = s;
  std::optional<RagdollLook> look = RagdollLookOf(game::BlocksNames::Scientist);
  if (look) p.pixels = PaintRagdollBust(*look, s);
  // Without a look the pixel list is still empty, so this fills in a clear picture; width, height
  // and pixel count agree either way.
  if (p.pixels.size() != size_t(s) * size_t(s)) p.pixels.assign(size_t(s) * size_t(s), eng::Color32(0, 0, 0, 0));
  return p;
}

}  // namespace

// Sectors count from 1; numbers outside 1 to 8 share the grey.
Color WheelSectorColour(int sector) {
  switch (sector) {
    case 1: return Rgb(222, 72, 62);
    case 2: return Rgb(84, 170, 236);
    case 3: return Rgb(246, 150, 40);
    case 4: return Rgb(40, 180, 160);
    case 5: return Rgb(150, 88, 214);
    case 6: return Rgb(96, 196, 80);
    case 7: return Rgb(70, 76, 98);
    case 8: return Rgb(250, 212, 60);
    default: return Rgb(150, 150, 160);
  }
}

// The cases are the picture numbers that WheelSectorPicture returns, so their order must match the
// prize table's.
Picture PaintWheelPrize(int picture) {
  switch (picture) {
    case 0: return PaintShotgun();
    case 1: return PaintCrystals(1, "1");
    case 2: return PaintBoltRifle();
    case 3: return PaintCrystals(5, "5");
    case 4: return PaintScientistBust();
    case 5: return PaintGlassCube();
    case 6: return PaintCrystals(10, "10");
    default: return PaintWheelNothing();
  }
}

Picture PaintWheelNothing() {
  constexpr int s = kWheelPrizePictureSize;
  Canvas c(s, s);
  const Color ink = Rgb(226, 230, 240);
  c.Fill(art::Subtract(Circle({80.f, 80.f}, 52.f), Circle({80.f, 80.f}, 40.f)), ink);
  c.Fill(Segment({52.f, 52.f}, {108.f, 108.f}, 6.f), ink);
  c.Outline(2.f, 0.4f);
  return c.ToPicture();
}

std::vector<Picture> PaintWheelPictures() {
  std::vector<Picture> pictures;
  for (int i = 0; i < kWheelPrizePictureCount - 1; ++i) pictures.push_back(PaintWheelPrize(i));
  // The blank sign must stay last: WheelSectorPicture returns kWheelPrizePictureCount - 1 for a
  // sector without a picture.
  pictures.push_back(PaintWheelNothing());
  return pictures;
}

WheelIconSpot WheelSectorIconSpot(int sector, int numberOfSectors, float pointerAngle, float radius) {
  numberOfSectors = std::max(numberOfSectors, 1);
  const float width = 360.f / float(numberOfSectors);
  const float iconRadius = 0.54f * radius;
  // Sectors run clockwise from the pointer. With eight sectors and the pointer at 90, each is 45
  // wide and sector 1 has its middle at 67.5.
  const float mid = pointerAngle - (float(sector) - 0.5f) * width;
  // The side is capped by the sector's chord at the picture's radius, less 5 percent. Eight
  // sectors give 2 * 0.54 * sin(22.5) * 0.95, about 0.39 of the radius; with six the chord allows
  // 0.51 and the cap of 0.42 applies.
  const float side = std::min(0.42f * radius, iconRadius * 2.f * std::sin(width * 0.5f * kPi / 180.f) * 0.95f);
  return {Direction(mid) * iconRadius, side};
}

int WheelSectorPicture(int sector) {
  std::optional<game::WheelPrize> prize = game::PrizeOfSector(sector);
  return prize && prize->picture >= 0 ? prize->picture : kWheelPrizePictureCount - 1;
}

Picture PaintWheel(int size, int numberOfSectors, float pointerAngle) {
  // Paints the whole set anew on each call; a caller with several wheels to paint can keep one set
  // and use the other overload.
  std::vector<Picture> pictures = PaintWheelPictures();
  return PaintWheel(size, numberOfSectors, pointerAngle, pictures);
}

// sectorPictures must be in the order of PaintWheelPictures. An index past its end leaves that
// sector bare, so a short or empty span is accepted.
Picture PaintWheel(int size, int numberOfSectors, float pointerAngle, std::span<const Picture> sectorPictures) {
  size = std::max(size, 32);
  numberOfSectors = std::max(numberOfSectors, 1);
  Canvas c(size, size);
  const glm::vec2 centre(float(size) * 0.5f);
  const float R = float(size) * 0.5f - 2.f;
  const float width = 360.f / float(numberOfSectors);
  const float rimInner = 0.9f * R;
  const Color rimDark = Rgb(120, 74, 20), rimLight = Rgb(236, 184, 70);

  // Each pixel takes the colour of the sector its direction belongs to, so the faces follow the
  // same rule as the prize lookup.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      glm::vec2 v = glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - centre;
      float r = glm::length(v);
      if (r > R + 1.f) continue;
      // A one-pixel soft edge: a pixel centre at r = R gets half coverage, and one half a pixel
      // further out gets none.
      float coverage = std::clamp(R - r + 0.5f, 0.f, 1.f);
      Color colour;
      if (r >= rimInner) {
        // The rim, lit from above.
        float t = 0.5f + 0.5f * (v.y / std::max(r, 1.f));
        colour = Mix(rimDark, rimLight, t);
      } else {
        float angle = std::atan2(v.y, v.x) * 180.f / kPi;
        colour = WheelSectorColour(game::SectorAtPictureAngle(angle, numberOfSectors, pointerAngle));
        // The inner face shades slightly towards the hub; the band the pointer reads stays flat.
        if (r < kWheelPlainBandInner * R) colour = art::Scale(colour, 0.86f + 0.14f * (r / (kWheelPlainBandInner * R)));
      }
      c.Blend(x, y, colour, coverage);
    }
  // This ring, two pixels wide, covers the hard switch between face and rim, which the loop above
  // doesn't blend.
  c.FillDistance(art::Subtract(Circle(centre, rimInner + 1.f), Circle(centre, rimInner - 1.f)), Rgb(90, 54, 14),
                 centre - glm::vec2(rimInner + 2.f), centre + glm::vec2(rimInner + 2.f));

  // Dividers and a bulb on the rim at every border, another in the middle of every sector.
  for (int k = 0; k < numberOfSectors; ++k) {
    // k counts from 0 here: border 0 lies at the pointer angle, where sector 1 begins.
    float border = pointerAngle - float(k) * width;
    glm::vec2 d = Direction(border);
    glm::vec2 a = centre + d * (0.17f * R), b = centre + d * (rimInner - 1.f);
    c.FillDistance(Segment(a, b, std::max(1.2f, R * 0.008f)), Rgb(255, 246, 220), glm::min(a, b) - 4.f, glm::max(a, b) + 4.f);
    // The two bulbs per sector are half a sector apart, so the last one is evenly spaced from the
    // first.
    for (float at : {border, border - width * 0.5f}) {
      glm::vec2 p = centre + Direction(at) * (0.95f * R);
      float br = std::max(1.5f, R * 0.022f);
      c.FillDistance(Circle(p, br + 1.f), Rgb(120, 70, 10), p - (br + 2.f), p + (br + 2.f));
      c.FillDistance(Circle(p, br), Rgb(255, 248, 200), p - (br + 2.f), p + (br + 2.f));
    }
  }

  // The prize pictures, each upright towards the rim of its sector.
  for (int k = 1; k <= numberOfSectors; ++k) {
    int index = WheelSectorPicture(k);
    if (size_t(index) >= sectorPictures.size()) continue;
    const Picture& icon = sectorPictures[size_t(index)];
    float mid = pointerAngle - (float(k) - 0.5f) * width;
    WheelIconSpot spot = WheelSectorIconSpot(k, numberOfSectors, pointerAngle, R);
    // A picture's top points to 90 degrees, so subtracting 90 turns it outwards: a middle of 67.5
    // gives -22.5, a clockwise lean. The scale assumes pictures kWheelPrizePictureSize wide.
    DrawTurned(c, icon, centre + spot.offset, mid - 90.f, spot.side / float(kWheelPrizePictureSize));
  }

  // The hub.
  c.FillDistance(Circle(centre, 0.16f * R), Rgb(110, 66, 16), centre - 0.2f * R, centre + 0.2f * R);
  // Needs Fill because FillDistance takes a single colour, not a gradient. The smaller radius
  // leaves a dark ring of 0.03 R around it.
  c.Fill(Circle(centre, 0.13f * R), art::VerticalGradient(rimDark, rimLight, centre.y - 0.13f * R, centre.y + 0.13f * R),
         centre - 0.14f * R, centre + 0.14f * R);
  glm::vec2 shine = centre + glm::vec2(-0.04f, 0.05f) * R;
  c.FillDistance(Circle(shine, 0.04f * R), Color(1.f, 1.f, 1.f, 0.6f), shine - 0.05f * R, shine + 0.05f * R);
  return c.ToPicture();
}

Picture PaintWheelPointer() {
  Canvas c(kWheelPointerWidth, kWheelPointerHeight);
  const float w = float(kWheelPointerWidth), h = float(kWheelPointerHeight);
  const float headR = w * 0.5f - 3.f;
  const glm::vec2 head(w * 0.5f, h - headR - 3.f);
  // A disc and a triangle with its tip at the bottom centre. The triangle's base runs from 3 to w
  // - 3, the full width of the disc, so the sides meet it without a step.
  art::Shape pin = art::Union(Circle(head, headR), Polygon({{w * 0.5f, 0.5f}, {3.f, head.y - 4.f}, {w - 3.f, head.y - 4.f}}));
  c.Fill(pin, art::VerticalGradient(Rgb(170, 20, 30), Rgb(244, 70, 60), 0.f, h));
  c.Fill(Circle(head, headR * 0.42f), Rgb(255, 236, 190));
  c.Fill(Circle(head + glm::vec2(-headR * 0.4f, headR * 0.4f), headR * 0.18f), Color(1.f, 1.f, 1.f, 0.7f));
  c.Outline(2.5f, 0.45f);
  return c.ToPicture();
}

Picture PaintSpinMarker() {
  constexpr float s = float(kSpinMarkerSize);
  Canvas c(kSpinMarkerSize, kSpinMarkerSize);
  // The light disc is three pixels larger in radius than the red one and serves as the border, so
  // no outline pass follows.
  c.Fill(Circle({s * 0.5f, s * 0.5f}, s * 0.5f - 1.f), Rgb(255, 246, 236));
  c.Fill(Circle({s * 0.5f, s * 0.5f}, s * 0.5f - 4.f), art::VerticalGradient(Rgb(196, 20, 24), Rgb(255, 80, 70), 4.f, s - 4.f));
  c.Fill(Circle({s * 0.4f, s * 0.62f}, s * 0.1f), Color(1.f, 1.f, 1.f, 0.7f));
  return c.ToPicture();
}

}  // namespace content
