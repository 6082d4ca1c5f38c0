// Two men in suits whose heads are machines: an old box TV with antennae and a face on its
// screen (dark suit, red tie), and a boxy video camera with a big lens (grey suit).
#include "content/art/RagdollLooks.h"
#include "content/art/RagdollPaint.h"

namespace content::art {

namespace {

using eng::Color;

const Color kSkin = Rgb(232, 190, 156);
const Color kShirt = Rgb(246, 246, 244);

struct Suit {
  Color jacket, trousers, tie, shoe;
};

const Suit kDarkSuit{Rgb(52, 55, 70), Rgb(46, 48, 62), Rgb(196, 40, 52), Rgb(30, 30, 34)};
const Suit kGreySuit{Rgb(132, 136, 144), Rgb(104, 108, 116), Rgb(36, 60, 120), Rgb(34, 32, 32)};

Picture SuitPart(const Suit& suit, RagdollPart part) {
  Canvas c = PartCanvas(part);
  switch (part) {
    case RagdollPart::Body: PaintSuitBody(c, suit.jacket, kShirt, suit.tie); break;
    case RagdollPart::Belly: PaintSuitBelly(c, suit.jacket, suit.trousers, suit.tie); break;
    case RagdollPart::ArmBackUp:
    case RagdollPart::ArmFrontUp: PaintUpperArm(c, suit.jacket); break;
    case RagdollPart::ArmBackLow:
    case RagdollPart::ArmFrontLow: PaintForearm(c, suit.jacket, kShirt, kSkin); break;
    case RagdollPart::LegBackUp:
    case RagdollPart::LegFrontUp: PaintThigh(c, suit.trousers); break;
    default: PaintShin(c, suit.trousers, suit.shoe, Rgb(16, 16, 18)); break;
  }
  return Finish(c);
}

Picture TvHead() {
  Canvas c = PartCanvas(RagdollPart::Head);
  PaintNeck(c, kSkin);
  const Color wood = Rgb(138, 90, 52);
  const Color metal = Rgb(70, 70, 76);
  // Antennae first, so the set's top covers their feet.
  c.Fill(Segment({30.f, 50.f}, {17.f, 61.f}, 1.1f), metal);
  c.Fill(Segment({36.f, 50.f}, {51.f, 61.f}, 1.1f), metal);
  c.Fill(Circle({17.f, 61.f}, 2.2f), metal);
  c.Fill(Circle({51.f, 61.f}, 2.2f), metal);
  c.Fill(Ellipse({33.f, 51.f}, {7.f, 3.5f}), Scale(metal, 1.3f));
  // The cabinet, a bulging screen towards the front, knobs and a speaker grille at the back.
  c.Fill(Box({4.f, 12.f}, {61.f, 52.f}, 5.f), wood);
  c.Fill(Box({4.f, 12.f}, {61.f, 15.f}, 2.f), Scale(wood, 0.75f));
  c.Fill(Box({19.f, 17.f}, {57.f, 48.f}, 7.f), Rgb(40, 44, 40));
  c.Fill(Box({20.5f, 18.5f}, {55.5f, 46.5f}, 6.f), VerticalGradient(Rgb(120, 210, 180), Rgb(190, 250, 226), 18.f, 47.f));
  for (float y = 21.f; y < 46.f; y += 3.f) c.FillInside(Segment({21.f, y}, {55.f, y}, 0.35f), Rgb(100, 190, 160, 110));
  c.Fill(Polygon({{23.f, 44.f}, {30.f, 44.f}, {23.f, 36.f}}), Color(1, 1, 1, 0.45f));
  // The face on the screen looks ahead (to the right).
  const Color face = Rgb(24, 70, 60);
  c.Fill(Box({33.f, 32.f}, {37.f, 40.f}, 2.f), face);
  c.Fill(Box({45.f, 32.f}, {49.f, 40.f}, 2.f), face);
  c.Fill(Polyline({{32.f, 27.f}, {36.f, 23.f}, {44.f, 23.f}, {50.f, 27.f}}, 1.1f), face);
  c.Fill(Circle({11.f, 41.f}, 3.5f), Rgb(210, 190, 150));
  c.Fill(Segment({11.f, 41.f}, {12.5f, 43.5f}, 0.8f), Rgb(60, 40, 30));
  c.Fill(Circle({11.f, 31.f}, 3.f), Rgb(210, 190, 150));
  for (float y = 18.f; y <= 24.f; y += 3.f) c.Fill(Segment({8.f, y}, {14.f, y}, 0.7f), Scale(wood, 0.55f));
  return Finish(c, false, true);
}

Picture CameraHead() {
  Canvas c = PartCanvas(RagdollPart::Head);
  PaintNeck(c, kSkin);
  const Color body = Rgb(58, 60, 68);
  // A carrying handle on top, then the box with its viewfinder at the back.
  c.Fill(Subtract(Box({14.f, 46.f}, {38.f, 59.f}, 3.f), Box({18.f, 46.f}, {34.f, 55.5f}, 1.f)), Rgb(40, 40, 46));
  c.Fill(Box({2.f, 12.f}, {46.f, 50.f}, 4.f), body);
  c.Fill(Box({2.f, 40.f}, {12.f, 50.f}, 3.f), Scale(body, 0.8f));
  c.Fill(Box({4.f, 16.f}, {20.f, 30.f}, 2.f), Scale(body, 1.25f));
  for (float y = 19.f; y <= 27.f; y += 4.f) c.Fill(Segment({6.f, y}, {18.f, y}, 0.7f), Scale(body, 0.7f));
  c.Fill(Circle({26.f, 44.f}, 2.5f), Rgb(236, 40, 40));
  c.Fill(Circle({25.4f, 44.6f}, 0.9f), Rgb(255, 190, 190));
  // The big lens: a metal barrel, a dark ring and the glass with its reflections.
  glm::vec2 lens{46.f, 30.f};
  c.Fill(Circle(lens, 16.5f), Rgb(150, 154, 162));
  c.Fill(Subtract(Circle(lens, 16.5f), Circle(lens, 14.f)), Rgb(110, 112, 120));
  c.Fill(Circle(lens, 12.f), Rgb(24, 26, 32));
  c.Fill(Circle(lens, 9.f), Rgb(36, 58, 104));
  c.Fill(Circle(lens, 5.f), Rgb(18, 28, 60));
  c.Fill(Ellipse(lens + glm::vec2(-3.5f, 3.5f), {3.f, 2.f}), Color(1, 1, 1, 0.75f));
  c.Fill(Circle(lens + glm::vec2(4.f, -4.f), 1.2f), Color(0.7f, 0.85f, 1.f, 0.6f));
  return Finish(c, false, true);
}

}  // namespace

Picture PaintScreenHead(RagdollPart part) { return part == RagdollPart::Head ? TvHead() : SuitPart(kDarkSuit, part); }

Picture PaintCameraHead(RagdollPart part) { return part == RagdollPart::Head ? CameraHead() : SuitPart(kGreySuit, part); }

}  // namespace content::art
