// The ogre: big and green with lower tusks, a heavy brow and a single topknot, a shaggy brown
// fur vest left open over a round belly, patched trousers held by a rope, bare feet.
#include "content/art/RagdollLooks.h"
#include "content/art/RagdollPaint.h"

namespace content::art {

namespace {

using eng::Color;

const Color kSkin = Rgb(118, 170, 70);
const Color kFur = Rgb(136, 92, 52);
const Color kTrousers = Rgb(150, 118, 76);
const Color kHair = Rgb(56, 38, 24);
const Color kTusk = Rgb(250, 246, 226);

// Short strokes in a fixed pattern give the vest its fur; they stay inside the vest's shape.
void FurStrokes(Canvas& c, const Shape& vest, float x0, float x1, float y0, float y1) {
  uint32_t n = 1;
  for (float y = y0; y < y1; y += 3.5f)
    for (float x = x0 + float(n % 3); x < x1; x += 3.5f) {
      n = n * 1103515245u + 12345u;
      float jx = float((n >> 16) % 3) - 1.f;
      float lean = float((n >> 20) % 3) - 1.f;
      uint32_t pick = (n >> 24) % 4;
      Color tone = pick == 0 ? Rgb(182, 132, 80) : pick == 1 ? Rgb(96, 62, 34) : Rgb(156, 108, 62);
      glm::vec2 a{x + jx, y}, b{x + jx + lean, y - 2.5f};
      c.FillInside(Intersect(Segment(a, b, 0.75f), vest), [tone](glm::vec2) { return tone; }, glm::min(a, b) - 1.f, glm::max(a, b) + 1.f);
    }
}

// The vest's front edge from top to bottom, shaggy.
std::vector<glm::vec2> ShaggyEdge(glm::vec2 top, glm::vec2 bottom) {
  std::vector<glm::vec2> points;
  const int steps = 20;
  for (int i = 0; i <= steps; ++i) {
    float t = float(i) / float(steps);
    points.push_back(top + (bottom - top) * t + glm::vec2(i % 2 ? 1.8f : -1.2f, 0.f));
  }
  return points;
}

// A ragged fur edge: teeth pointing down along a line.
Shape FurHem(float x0, float x1, float y) {
  std::vector<glm::vec2> points{{x0, y + 6.f}};
  bool down = true;
  for (float x = x0; x <= x1; x += 3.f, down = !down) points.push_back({x, down ? y - 3.f : y + 1.f});
  points.push_back({x1, y + 6.f});
  return Polygon(std::move(points));
}

Picture Head() {
  Canvas c = PartCanvas(RagdollPart::Head);
  c.Fill(Box({20.f, -4.f}, {44.f, 18.f}, 4.f), kSkin);
  // The topknot: a tuft of hair tied up on the crown, its ends splaying out.
  c.Fill(Union(Ellipse({30.f, 56.f}, {6.f, 5.f}),
               Polygon({{26.f, 58.f}, {34.f, 58.f}, {41.f, 63.f}, {33.f, 61.f}, {29.f, 63.5f}, {27.f, 61.f}, {20.f, 62.f}})),
         kHair);
  c.Fill(Box({25.f, 55.f}, {35.f, 58.f}, 1.f), Rgb(196, 150, 64));
  // A big round skull and a wide jaw.
  c.Fill(Union(Circle({31.f, 31.f}, 25.5f), Ellipse({40.f, 19.5f}, {20.f, 12.f})), kSkin);
  c.Fill(Ellipse({18.f, 32.f}, {3.5f, 5.f}), Scale(kSkin, 0.85f));
  c.Fill(Ellipse({18.5f, 32.f}, {1.5f, 2.8f}), Scale(kSkin, 0.65f));
  // Heavy brow over small eyes, a broad nose sticking out in front.
  c.Fill(Ellipse({46.f, 42.f}, {13.f, 4.f}), Scale(kSkin, 0.78f));
  c.Fill(Circle({42.f, 37.f}, 2.8f), Rgb(250, 246, 210));
  c.Fill(Circle({53.f, 37.f}, 2.4f), Rgb(250, 246, 210));
  c.Fill(Circle({43.f, 36.6f}, 1.5f), Rgb(60, 40, 20));
  c.Fill(Circle({54.f, 36.6f}, 1.3f), Rgb(60, 40, 20));
  c.Fill(Ellipse({57.f, 30.f}, {5.5f, 5.f}), Scale(kSkin, 0.95f));
  c.Fill(Ellipse({58.f, 28.f}, {1.6f, 1.f}), Scale(kSkin, 0.5f));
  // A wide mouth and two tusks rising from the lower jaw.
  c.Fill(Polyline({{34.f, 22.f}, {42.f, 20.f}, {52.f, 20.f}, {57.f, 22.f}}, 1.f), Rgb(60, 40, 30));
  c.Fill(Polygon({{41.f, 19.f}, {45.5f, 19.f}, {43.f, 27.f}}), kTusk);
  c.Fill(Polygon({{51.f, 19.f}, {55.f, 19.f}, {53.5f, 26.f}}), kTusk);
  c.Fill(Polyline({{38.f, 13.5f}, {46.f, 11.5f}}, 0.7f), Scale(kSkin, 0.7f));
  return Finish(c, false, true);
}

Picture Body() {
  Canvas c = PartCanvas(RagdollPart::Body);
  c.Fill(TorsoShape(), kSkin);
  c.FillInside(Polyline({{40.f, 60.f}, {48.f, 54.f}, {56.f, 58.f}}, 0.8f), Scale(kSkin, 0.75f));
  // The open vest: everything but a wedge at the front.
  std::vector<glm::vec2> edge = ShaggyEdge({34.f, 92.f}, {46.f, -2.f});
  std::vector<glm::vec2> vestOutline{{-2.f, 92.f}};
  vestOutline.insert(vestOutline.end(), edge.begin(), edge.end());
  vestOutline.push_back({-2.f, -2.f});
  Shape vest = Polygon(vestOutline);
  c.FillInside(vest, kFur);
  FurStrokes(c, vest, 2.f, 48.f, 4.f, 92.f);
  c.FillInside(Subtract(Grow(vest, 0.8f), vest), Scale(kFur, 0.55f));
  return Finish(c);
}

Picture Belly() {
  Canvas c = PartCanvas(RagdollPart::Belly);
  // A round belly bulging forward over the rope belt.
  Shape belly = Union(Box({2.f, 22.f}, {48.f, 54.f}, 1.5f), Ellipse({30.f, 24.f}, {23.5f, 24.f}));
  c.Fill(belly, kSkin);
  c.FillInside(Box({-1.f, -1.f}, {60.f, 9.f}), kTrousers);
  c.FillInside(Box({-1.f, 8.f}, {60.f, 12.f}), Rgb(196, 170, 110));
  c.FillInside(Ellipse({42.f, 22.f}, {1.8f, 2.4f}), Scale(kSkin, 0.6f));
  c.FillInside(Polyline({{30.f, 46.f}, {44.f, 44.f}, {52.f, 36.f}}, 0.7f), Scale(kSkin, 0.8f));
  // The vest's back panel ends in a ragged hem.
  Shape vest = Intersect(Polygon({{-2.f, 60.f}, {44.f, 60.f}, {40.f, 30.f}, {-2.f, 30.f}}), Subtract(Box({-2.f, 0.f}, {60.f, 60.f}), FurHem(-2.f, 44.f, 26.f)));
  Shape panel = Intersect(vest, Box({-2.f, 28.f}, {46.f, 60.f}));
  c.FillInside(panel, kFur);
  FurStrokes(c, panel, 2.f, 42.f, 24.f, 56.f);
  c.FillInside(Segment({43.f, 55.f}, {40.f, 30.f}, 0.9f), Scale(kFur, 0.6f));
  return Finish(c);
}

Picture Limb(RagdollPart part) {
  Canvas c = PartCanvas(part);
  switch (part) {
    case RagdollPart::ArmBackUp:
    case RagdollPart::ArmFrontUp:
      PaintUpperArm(c, kSkin);
      {
        Shape shoulder = Union(Box({-1.f, 42.f}, {30.f, 60.f}), FurHem(-1.f, 22.f, 41.f));
        c.FillInside(shoulder, kFur);
        FurStrokes(c, shoulder, 1.f, 21.f, 40.f, 56.f);
      }
      break;
    case RagdollPart::ArmBackLow:
    case RagdollPart::ArmFrontLow: PaintForearm(c, kSkin, Rgb(92, 62, 36), kSkin); break;
    case RagdollPart::LegBackUp:
    case RagdollPart::LegFrontUp:
      PaintThigh(c, kTrousers);
      c.FillInside(Box({5.f, 20.f}, {14.f, 30.f}, 1.f), Scale(kTrousers, 0.8f));
      c.FillInside(Polyline({{5.f, 20.f}, {14.f, 30.f}}, 0.5f), Scale(kTrousers, 0.55f));
      break;
    default:
      PaintShin(c, kTrousers, kSkin, Scale(kSkin, 0.7f));
      c.FillInside(FurHem(-1.f, 26.f, 15.f), kSkin);
      for (float x : {16.f, 19.5f}) c.FillInside(Segment({x, 1.f}, {x, 5.f}, 0.5f), Scale(kSkin, 0.6f));
      break;
  }
  return Finish(c);
}

}  // namespace

Picture PaintOgre(RagdollPart part) {
  switch (part) {
    case RagdollPart::Head: return Head();
    case RagdollPart::Body: return Body();
    case RagdollPart::Belly: return Belly();
    default: return Limb(part);
  }
}

}  // namespace content::art
