/*
 * Draws the control-panel graphics in code: plates, slider parts and white icons, each built on a
 * fresh Canvas and returned as a Picture. Work runs in painter's order, so later fills lie over
 * earlier ones and an erase cuts only what is already there. Plates and slider parts derive their
 * outer edges from the size constants in the header, while icon painters use fixed coordinates on
 * a 64 by 64 field centred on (32, 32), y pointing up. PaintPanelIcon picks one icon painter and
 * outlines its finished shape. Nothing is shared between calls but constants.
 */
#include "content/art/PanelArt.h"

#include <cmath>

#include "content/art/Raster.h"

namespace content {

using art::Box;
using art::Canvas;
using art::Circle;
using art::Polygon;
using art::Rgb;
using art::Segment;
using eng::Color;

namespace {

constexpr float kPi = 3.14159265f;

// An arc of a ring from angle a0 to a1 (radians, counter-clockwise) as a thick polyline.
art::Shape Arc(glm::vec2 centre, float radius, float a0, float a1, float thickness) {
  std::vector<glm::vec2> points;
  const int steps = 24;
  // The inclusive bound gives 25 points for 24 chords, so the last point lands exactly on a1. A
  // quarter circle gets chords of 3.75 degrees.
  for (int i = 0; i <= steps; ++i) {
    float a = a0 + (a1 - a0) * float(i) / float(steps);
    points.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return art::Polyline(points, thickness);
}

// An arrow head with its tip at `tip` pointing along `dir`.
art::Shape Head(glm::vec2 tip, glm::vec2 dir, float length, float halfWidth) {
  // Normalizing lets callers pass a direction of any length, but not zero, which would divide by
  // zero. The length is measured back from the tip, so a shaft has to reach that base or a gap
  // shows.
  dir = glm::normalize(dir);
  glm::vec2 side(-dir.y, dir.x);
  glm::vec2 base = tip - dir * length;
  return Polygon({tip, base + side * halfWidth, base - side * halfWidth});
}

void PaintTurn(Canvas& c, bool clockwise) {
  // Drawn turning counter-clockwise, mirrored for the other way: most of a ring open at the lower
  // right, its arrow head at the left end pointing on round.
  const float s = clockwise ? -1.f : 1.f;
  // Reflects x about the centre column: 14 becomes 50 when clockwise. Points are worked out for
  // the counter-clockwise turn and reflected last, so the ring and its arrow head flip together.
  auto X = [s](glm::vec2 p) { return glm::vec2(32.f + s * (p.x - 32.f), p.y); };
  const glm::vec2 centre(32.f, 33.f);
  const float r = 18.f;
  // Runs from -54 to about 184 degrees, ending near (14, 32), where the counter-clockwise tangent
  // points almost straight down.
  const float a0 = -kPi * 0.3f, a1 = kPi * 1.02f;
  std::vector<glm::vec2> points;
  for (int i = 0; i <= 24; ++i) {
    float a = a0 + (a1 - a0) * float(i) / 24.f;
    points.push_back(X(centre + r * glm::vec2(std::cos(a), std::sin(a))));
  }
  c.Fill(art::Polyline(points, 4.5f), Color::White());
  glm::vec2 end = centre + r * glm::vec2(std::cos(a1), std::sin(a1));
  glm::vec2 along(-std::sin(a1), std::cos(a1));  // counter-clockwise tangent
  glm::vec2 tip = end + along * 12.f;
  glm::vec2 side(-along.y, along.x);
  // The base sits 4 behind the ring's end, so the head overlaps the stroke instead of just
  // touching it.
  glm::vec2 base = end - along * 4.f;
  c.Fill(Polygon({X(tip), X(base + side * 12.f), X(base - side * 12.f)}), Color::White());
}

void PaintSnowflake(Canvas& c) {
  const glm::vec2 o(32.f, 32.f);
  for (int i = 0; i < 6; ++i) {
    // Arms are 60 degrees apart, and the added quarter turn makes the first one point straight up.
    float a = kPi / 3.f * float(i) + kPi / 2.f;
    glm::vec2 d(std::cos(a), std::sin(a));
    c.Fill(Segment(o, o + d * 24.f, 3.f), Color::White());
    for (float at : {12.f, 19.f}) {
      glm::vec2 p = o + d * at;
      // The outer twigs are shorter so they stay within the arm: at 45 degrees they reach 19 + 6 *
      // 0.707, about 23.2, short of the tip at 24.
      float spread = at > 15.f ? 6.f : 8.f;
      for (float s : {-1.f, 1.f}) {
        float b = a + s * kPi / 4.f;
        c.Fill(Segment(p, p + glm::vec2(std::cos(b), std::sin(b)) * spread, 2.2f), Color::White());
      }
    }
  }
  c.Fill(Circle(o, 5.f), Color::White());
}

void PaintBin(Canvas& c) {
  c.Fill(Polygon({{17.f, 8.f}, {47.f, 8.f}, {51.f, 46.f}, {13.f, 46.f}}), Color::White());
  for (float x : {24.f, 32.f, 40.f}) c.Erase(Box({x - 1.6f, 14.f}, {x + 1.6f, 40.f}, 1.5f));
  c.Fill(Box({9.f, 49.f}, {55.f, 55.f}, 2.f), Color::White());
  // The handle's opening is subtracted from its own shape before filling. Erasing it from the
  // canvas would also notch the lid, which reaches up to y = 55 while the opening starts at 53.
  c.Fill(art::Subtract(Box({24.f, 53.f}, {40.f, 61.f}, 3.f), Box({28.f, 53.f}, {36.f, 58.f}, 1.f)), Color::White());
}

void PaintFace(Canvas& c, bool right) {
  float s = right ? 1.f : -1.f;
  // Facing left reflects x about 32, so the arrow tip at 54 moves to 10. The arrow's direction
  // needs the matching sign s, since X only moves positions.
  auto X = [s](float x) { return 32.f + s * (x - 32.f); };
  // A head in profile with a nose, an eye and a small arrow under it showing the way it looks.
  c.Fill(Circle({X(29.f), 38.f}, 16.f), Color::White());
  c.Fill(Polygon({{X(43.f), 42.f}, {X(51.f), 35.f}, {X(43.f), 32.f}}), Color::White());
  c.Erase(Circle({X(36.f), 42.f}, 2.8f));
  c.Fill(Segment({X(14.f), 10.f}, {X(42.f), 10.f}, 3.f), Color::White());
  c.Fill(Head({X(54.f), 10.f}, {s, 0.f}, 13.f, 8.f), Color::White());
}

// dir must have length 1: Head normalizes its own copy, but the shaft and tip offsets use dir as
// given. Along x the shaft spans 18 to 46 and the right head runs from its base at 46 to its tip
// at 60.
void PaintDoubleArrow(Canvas& c, glm::vec2 dir) {
  const glm::vec2 o(32.f, 32.f);
  c.Fill(Segment(o - dir * 14.f, o + dir * 14.f, 3.5f), Color::White());
  c.Fill(Head(o + dir * 28.f, dir, 14.f, 11.f), Color::White());
  c.Fill(Head(o - dir * 28.f, -dir, 14.f, 11.f), Color::White());
}

// Two arrows pointing away from a dashed mirror line: left turns into right.
void PaintMirror(Canvas& c) {
  for (float y = 6.f; y < 58.f; y += 10.f) c.Fill(Segment({32.f, y}, {32.f, y + 5.f}, 1.6f), Color::White());
  for (float s : {-1.f, 1.f}) {
    c.Fill(Segment({32.f + s * 7.f, 32.f}, {32.f + s * 16.f, 32.f}, 3.5f), Color::White());
    // With the tip 29 out and a length of 14, the base lies 15 from the centre, one inside the
    // shaft's end at 16.
    c.Fill(Head({32.f + s * 29.f, 32.f}, {s, 0.f}, 14.f, 11.f), Color::White());
  }
}

void PaintCog(Canvas& c) {
  const glm::vec2 o(32.f, 32.f);
  for (int i = 0; i < 8; ++i) {
    float a = kPi / 4.f * float(i);
    glm::vec2 d(std::cos(a), std::sin(a));
    // Teeth start at 16, inside the disc of radius 19 filled next, so their inner ends are hidden.
    // The hub hole is erased last, because the disc would fill it again.
    c.Fill(Segment(o + d * 16.f, o + d * 25.f, 5.f), Color::White());
  }
  c.Fill(Circle(o, 19.f), Color::White());
  c.Erase(Circle(o, 8.f));
}

void PaintSpeaker(Canvas& c) {
  c.Fill(Box({8.f, 24.f}, {20.f, 40.f}, 2.f), Color::White());
  c.Fill(Polygon({{16.f, 24.f}, {16.f, 40.f}, {32.f, 52.f}, {32.f, 12.f}}), Color::White());
  const glm::vec2 o(30.f, 32.f);
  c.Fill(Arc(o, 12.f, -kPi / 4.f, kPi / 4.f, 2.6f), Color::White());
  c.Fill(Arc(o, 21.f, -kPi / 3.5f, kPi / 3.5f, 2.6f), Color::White());
}

void PaintMagnifier(Canvas& c) {
  const glm::vec2 o(36.f, 38.f);
  // Subtracting the inner circle leaves the glass empty, so the white arrow drawn inside it stays
  // distinct from the ring.
  c.Fill(art::Subtract(Circle(o, 17.f), Circle(o, 11.f)), Color::White());
  c.Fill(Segment({24.f, 26.f}, {12.f, 14.f}, 5.f), Color::White());
  c.Fill(Head({o.x + 7.f, o.y}, {1.f, 0.f}, 8.f, 5.f), Color::White());
  c.Fill(Segment({o.x - 7.f, o.y}, {o.x + 1.f, o.y}, 2.2f), Color::White());
}

// A bullet lying along x with its tip at `tip`.
void PaintBullet(Canvas& c, glm::vec2 tip, float length, float radius) {
  // The nose circle is centred one radius behind the tip, so the bullet ends exactly at tip.x and
  // its overall length is `length`.
  c.Fill(art::Union(Box({tip.x - length, tip.y - radius}, {tip.x - radius, tip.y + radius}, 1.f),
                    Circle({tip.x - radius, tip.y}, radius)),
         Color::White());
  // The slot reaches 1 past both sides to cut right through. It erases from the whole canvas, so
  // anything painted there earlier is cut too.
  c.Erase(Box({tip.x - length * 0.62f, tip.y - radius - 1.f}, {tip.x - length * 0.56f, tip.y + radius + 1.f}));
}

void PaintSingleShot(Canvas& c) {
  PaintBullet(c, {54.f, 32.f}, 30.f, 7.f);
  for (float a : {-0.5f, 0.f, 0.5f}) {
    glm::vec2 d(-std::cos(a), std::sin(a));
    c.Fill(Segment(glm::vec2(18.f, 32.f) + d * 4.f, glm::vec2(18.f, 32.f) + d * 12.f, 2.2f), Color::White());
  }
}

void PaintContinuousFire(Canvas& c) {
  for (int i = 0; i < 3; ++i) {
    const float y = 16.f + 16.f * float(i);
    // The middle bullet sits 6 further back, giving tips at 58, 52 and 58. Rows are 16 apart and a
    // slot is 12 high, so no bullet's slot cuts its neighbour.
    const float x = 58.f - 6.f * float(i % 2);
    PaintBullet(c, {x, y}, 20.f, 5.f);
    c.Fill(Segment({x - 36.f, y}, {x - 24.f, y}, 2.f), Color::White());
  }
}

}  // namespace

Picture PaintPanelPlate() {
  const float s = float(kPanelPlateSize);
  Canvas c(kPanelPlateSize, kPanelPlateSize);
  c.Fill(Box({0.f, 0.f}, {s, s}, 22.f), Rgb(14, 18, 28, 215));
  // The inset of 3 is also taken off the corner radius, 22 to 19, which keeps the dark rim equally
  // wide round the corners. Both radii fit within the nine-slice border of 28.
  c.Fill(Box({3.f, 3.f}, {s - 3.f, s - 3.f}, 19.f), art::VerticalGradient(Rgb(30, 36, 52, 205), Rgb(44, 52, 74, 205), 3.f, s - 3.f));
  // A thin light rim along the top, inside the border band so the stretched middle stays even.
  c.Fill(Box({14.f, s - 8.f}, {s - 14.f, s - 6.f}, 1.f), Color(1.f, 1.f, 1.f, 0.16f));
  return c.ToPicture();
}

Picture PaintPanelButton(bool lit) {
  const float s = float(kPanelButtonSize);
  Canvas c(kPanelButtonSize, kPanelButtonSize);
  c.Fill(Box({0.f, 0.f}, {s, s}, 24.f), lit ? Rgb(20, 90, 150) : Rgb(18, 22, 34));
  Color bottom = lit ? Rgb(40, 150, 230) : Rgb(62, 72, 98);
  Color top = lit ? Rgb(110, 210, 255) : Rgb(96, 108, 140);
  c.Fill(Box({3.f, 3.f}, {s - 3.f, s - 3.f}, 21.f), art::VerticalGradient(bottom, top, 3.f, s - 3.f));
  c.Fill(Box({12.f, s - 14.f}, {s - 12.f, s - 9.f}, 2.f), Color(1.f, 1.f, 1.f, lit ? 0.35f : 0.18f));
  return c.ToPicture();
}

// Uses the same boxes and radii as PaintPanelButton, so the two plates match in outline; a change
// of shape has to be made in both.
Picture PaintDangerButton() {
  const float s = float(kPanelButtonSize);
  Canvas c(kPanelButtonSize, kPanelButtonSize);
  c.Fill(Box({0.f, 0.f}, {s, s}, 24.f), Rgb(70, 14, 18));
  c.Fill(Box({3.f, 3.f}, {s - 3.f, s - 3.f}, 21.f), art::VerticalGradient(Rgb(170, 38, 40), Rgb(232, 86, 76), 3.f, s - 3.f));
  c.Fill(Box({12.f, s - 14.f}, {s - 12.f, s - 9.f}, 2.f), Color(1.f, 1.f, 1.f, 0.25f));
  return c.ToPicture();
}

Picture PaintSliderTrack() {
  const int w = kSliderKnobSize, h = kSliderKnobSize / 2;
  Canvas c(w, h);
  // The radius is half the height, so the ends are half circles. With a knob size of 48 the track
  // is 48 by 24 and the radius 12, equal to the nine-slice border of a quarter knob, so stretching
  // leaves the ends round.
  c.Fill(Box({0.f, 0.f}, {float(w), float(h)}, float(h) * 0.5f), Rgb(8, 10, 16, 230));
  c.Fill(Box({2.f, 2.f}, {float(w) - 2.f, float(h) - 2.f}, float(h) * 0.5f - 2.f), Rgb(40, 46, 62, 230));
  return c.ToPicture();
}

Picture PaintSliderKnob() {
  const float s = float(kSliderKnobSize), r = s * 0.5f;
  Canvas c(kSliderKnobSize, kSliderKnobSize);
  c.Fill(Circle({r, r}, r - 1.f), Rgb(20, 60, 100));
  // The gradient runs from 4 to s - 4, exactly the bottom and top of this inner disc; the larger
  // disc beneath shows as a ring 3 wide.
  c.Fill(Circle({r, r}, r - 4.f), art::VerticalGradient(Rgb(200, 232, 255), Rgb(255, 255, 255), 4.f, s - 4.f));
  c.Fill(Circle({r, r}, r * 0.28f), Rgb(60, 160, 230));
  return c.ToPicture();
}

Picture PaintPanelIcon(PanelIcon icon) {
  // Changing kPanelIconSize resizes only the canvas, as the painters' coordinates are fixed for
  // 64.
  Canvas c(kPanelIconSize, kPanelIconSize);
  // There is no default, so an enumerator added without a case here would give an icon with no
  // shape on it.
  switch (icon) {
    case PanelIcon::RotateLeft: PaintTurn(c, false); break;
    case PanelIcon::RotateRight: PaintTurn(c, true); break;
    case PanelIcon::Freeze: PaintSnowflake(c); break;
    case PanelIcon::Destroy: PaintBin(c); break;
    case PanelIcon::FaceRight: PaintFace(c, true); break;
    case PanelIcon::FaceLeft: PaintFace(c, false); break;
    case PanelIcon::StretchX: PaintDoubleArrow(c, {1.f, 0.f}); break;
    case PanelIcon::StretchY: PaintDoubleArrow(c, {0.f, 1.f}); break;
    case PanelIcon::Settings: PaintCog(c); break;
    case PanelIcon::Volume: PaintSpeaker(c); break;
    case PanelIcon::ZoomSpeed: PaintMagnifier(c); break;
    case PanelIcon::SingleShot: PaintSingleShot(c); break;
    case PanelIcon::ContinuousFire: PaintContinuousFire(c); break;
    case PanelIcon::Mirror: PaintMirror(c); break;
  }
  // Runs after the painter so that the edge follows the final shape, including holes it erased.
  c.Outline(1.2f, 0.5f);
  return c.ToPicture();
}

}  // namespace content
