// The masked acrobat: a purple full-body suit crossed by orange zigzags, orange gloves and
// boots, and a mask with large white eye lenses.
#include "content/art/RagdollLooks.h"
#include "content/art/RagdollPaint.h"

namespace content::art {

namespace {

using eng::Color;

const Color kSuit = Rgb(112, 54, 170);
const Color kSuitDark = Rgb(72, 32, 116);
const Color kZig = Rgb(250, 146, 36);
const Color kRim = Rgb(34, 18, 52);

// A zigzag band across the picture at height y (teeth of the given height).
Shape ZigzagAcross(float width, float y, float teeth, float thickness) {
  std::vector<glm::vec2> points;
  bool up = false;
  for (float x = -4.f; x < width + 8.f; x += teeth * 0.9f, up = !up) points.push_back({x, up ? y + teeth : y});
  return Polyline(std::move(points), thickness);
}

// A zigzag running down a limb.
Shape ZigzagAlong(float width, float height, float thickness) {
  std::vector<glm::vec2> points;
  bool right = false;
  for (float y = -4.f; y < height + 8.f; y += 7.f, right = !right) points.push_back({right ? width * 0.72f : width * 0.28f, y});
  return Polyline(std::move(points), thickness);
}

Picture Head() {
  Canvas c = PartCanvas(RagdollPart::Head);
  c.Fill(NeckShape(), kSuit);
  c.Fill(Circle({32.f, 36.5f}, 27.f), kSuit);
  c.Fill(Ellipse({57.f, 31.f}, {3.5f, 5.f}), kSuit);
  c.FillInside(ZigzagAcross(64.f, 53.f, 5.f, 1.8f), kZig);
  c.FillInside(Box({24.f, -4.f}, {40.f, 14.f}), kSuitDark);
  c.FillInside(ZigzagAcross(64.f, 6.f, 4.f, 1.4f), kZig);
  // Big angular lenses, the near one larger, each in a dark rim.
  // Slanted almonds, rounded by growing a smaller outline.
  Shape nearLens = Grow(Polygon({{27.f, 49.f}, {38.f, 47.f}, {46.f, 44.f}, {46.f, 37.f}, {41.f, 32.f}, {33.f, 35.f}}), 1.5f);
  Shape farLens = Grow(Polygon({{53.f, 45.f}, {57.5f, 42.f}, {57.5f, 36.f}, {54.f, 33.f}, {52.f, 37.f}}), 1.f);
  c.Fill(Grow(nearLens, 2.2f), kRim);
  c.Fill(Grow(farLens, 2.f), kRim);
  c.Fill(nearLens, VerticalGradient(Rgb(214, 220, 236), Color::White(), 30.f, 48.f));
  c.Fill(farLens, VerticalGradient(Rgb(210, 216, 232), Color::White(), 32.f, 47.f));
  c.Fill(Polyline({{47.f, 24.f}, {53.f, 22.f}}, 0.8f), Scale(kSuit, 0.6f));
  return Finish(c, false, true);
}

Picture Body() {
  Canvas c = PartCanvas(RagdollPart::Body);
  c.Fill(TorsoShape(), kSuit);
  c.FillInside(Polygon({{0.f, 0.f}, {12.f, 0.f}, {16.f, 92.f}, {0.f, 92.f}}), kSuitDark);
  c.FillInside(ZigzagAcross(58.f, 58.f, 9.f, 3.f), kZig);
  c.FillInside(ZigzagAcross(58.f, 26.f, 7.f, 2.f), kZig);
  c.FillInside(Box({18.f, 84.f}, {44.f, 92.f}, 2.f), kSuitDark);
  // A round emblem on the chest: an orange ring around a purple star.
  glm::vec2 e{44.f, 44.f};
  c.FillInside(Circle(e, 7.5f), kZig);
  c.FillInside(Circle(e, 5.5f), kSuitDark);
  std::vector<glm::vec2> star;
  for (int i = 0; i < 10; ++i) {
    float a = 1.5708f + float(i) * 0.6283f;
    float r = i % 2 ? 2.f : 4.5f;
    star.push_back(e + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  c.FillInside(Polygon(star), kZig);
  return Finish(c);
}

Picture Belly() {
  Canvas c = PartCanvas(RagdollPart::Belly);
  c.Fill(WaistShape(), kSuit);
  c.FillInside(Polygon({{0.f, 0.f}, {10.f, 0.f}, {12.f, 56.f}, {0.f, 56.f}}), kSuitDark);
  c.FillInside(ZigzagAcross(54.f, 38.f, 6.f, 2.f), kZig);
  c.FillInside(Box({0.f, 16.f}, {54.f, 24.f}), kZig);
  c.FillInside(Box({36.f, 14.f}, {46.f, 26.f}, 2.f), Rgb(250, 210, 90));
  c.FillInside(Box({38.5f, 17.f}, {43.5f, 23.f}, 1.f), kZig);
  return Finish(c);
}

Picture Limb(RagdollPart part) {
  Canvas c = PartCanvas(part);
  glm::vec2 s = glm::vec2(PartTextureSize(part));
  switch (part) {
    case RagdollPart::ArmBackUp:
    case RagdollPart::ArmFrontUp:
      PaintUpperArm(c, kSuit);
      c.FillInside(ZigzagAlong(s.x, s.y, 1.8f), kZig);
      break;
    case RagdollPart::ArmBackLow:
    case RagdollPart::ArmFrontLow:
      PaintForearm(c, kSuit, Color::Clear(), kZig);
      c.FillInside(Intersect(ZigzagAlong(s.x, s.y, 1.8f), Box({0.f, 19.f}, s)), kZig);
      break;
    case RagdollPart::LegBackUp:
    case RagdollPart::LegFrontUp:
      PaintThigh(c, kSuit);
      c.FillInside(ZigzagAlong(s.x, s.y, 2.f), kZig);
      break;
    default:
      PaintShin(c, kSuit, kZig, kSuitDark);
      c.FillInside(Intersect(ZigzagAlong(s.x - 4.f, s.y, 2.f), Box({0.f, 22.f}, s)), kZig);
      // Tall boots: the orange runs up the shin.
      c.FillInside(Box({-1.f, 12.f}, {s.x + 1.f, 22.f}), kZig);
      c.FillInside(Segment({0.f, 22.f}, {s.x, 22.f}, 0.7f), Scale(kZig, 0.6f));
      break;
  }
  return Finish(c);
}

}  // namespace

Picture PaintMaskedAcrobat(RagdollPart part) {
  switch (part) {
    case RagdollPart::Head: return Head();
    case RagdollPart::Body: return Body();
    case RagdollPart::Belly: return Belly();
    default: return Limb(part);
  }
}

}  // namespace content::art
