// The scientist: a long white lab coat over a blue shirt and tie, round glasses, wild grey hair.
#include "content/art/RagdollLooks.h"
#include "content/art/RagdollPaint.h"

namespace content::art {

namespace {

using eng::Color;

const Color kSkin = Rgb(240, 198, 160);
const Color kCoat = Rgb(236, 239, 242);
const Color kShirt = Rgb(140, 184, 226);
const Color kTie = Rgb(150, 44, 56);
const Color kTrousers = Rgb(88, 82, 96);
const Color kShoe = Rgb(86, 54, 36);
const Color kHair = Rgb(196, 198, 204);
const Color kFrame = Rgb(44, 44, 56);

Picture Head() {
  Canvas c = PartCanvas(RagdollPart::Head);
  PaintNeck(c, kSkin);
  // Hair behind the skull first: tufts that stick out at the back and the sides.
  Shape tufts = Polygon({{4.f, 48.f}, {10.f, 46.f}, {6.f, 58.f}, {16.f, 52.f}, {17.f, 63.f}, {24.f, 56.f},
                         {30.f, 63.f}, {33.f, 54.f}, {20.f, 36.f}, {3.f, 38.f}, {8.f, 32.f}, {2.f, 26.f},
                         {10.f, 24.f}, {8.f, 16.f}, {18.f, 22.f}});
  c.Fill(tufts, kHair);
  c.Fill(Circle(kSkullCentre, kSkullRadius), kSkin);
  // The nose sticks out of the round head on the face side.
  c.Fill(Ellipse({58.f, 33.f}, {4.5f, 5.5f}), kSkin);
  c.Fill(Ellipse({26.f, 35.f}, {4.f, 6.f}), Scale(kSkin, 0.9f));
  c.Fill(Ellipse({26.5f, 35.f}, {1.8f, 3.5f}), Scale(kSkin, 0.72f));
  // Wild hair over the back of the head, leaving the crown bald.
  c.Fill(Union(Circle({15.f, 46.f}, 9.f), Union(Circle({12.f, 33.f}, 7.5f), Circle({22.f, 55.f}, 7.f))), kHair);
  c.Fill(Polyline({{18.f, 40.f}, {10.f, 44.f}, {16.f, 50.f}}, 0.6f), Scale(kHair, 0.75f));
  c.Fill(Polyline({{13.f, 30.f}, {8.f, 34.f}}, 0.6f), Scale(kHair, 0.75f));
  // Bushy eyebrows, the eyes behind round glasses, the glasses' arm running to the ear.
  c.Fill(Polyline({{34.f, 48.f}, {40.f, 51.f}, {46.f, 49.f}}, 1.6f), kHair);
  c.Fill(Polyline({{50.f, 49.f}, {55.f, 51.f}, {58.f, 49.f}}, 1.5f), kHair);
  c.Fill(Circle({40.f, 41.f}, 3.2f), Color::White());
  c.Fill(Circle({54.f, 41.f}, 2.8f), Color::White());
  c.Fill(Circle({41.5f, 41.f}, 1.8f), Rgb(40, 50, 70));
  c.Fill(Circle({55.f, 41.f}, 1.6f), Rgb(40, 50, 70));
  c.Fill(Segment({27.f, 38.f}, {34.f, 41.f}, 0.9f), kFrame);
  Shape lensA = Subtract(Circle({40.f, 41.f}, 6.5f), Circle({40.f, 41.f}, 5.f));
  Shape lensB = Subtract(Circle({54.f, 41.f}, 5.5f), Circle({54.f, 41.f}, 4.1f));
  c.Fill(Union(lensA, lensB), kFrame);
  c.Fill(Segment({46.5f, 42.f}, {48.5f, 42.f}, 0.9f), kFrame);
  c.Fill(Circle({38.f, 43.5f}, 1.f), Color(1, 1, 1, 0.8f));
  // Nose line and a small smile.
  c.Fill(Polyline({{58.f, 37.f}, {55.f, 31.f}, {58.f, 29.f}}, 0.6f), Scale(kSkin, 0.7f));
  c.Fill(Polyline({{46.f, 23.f}, {51.f, 21.5f}, {55.f, 23.5f}}, 0.8f), Rgb(130, 60, 60));
  c.Fill(Circle({47.f, 30.f}, 3.f), Rgb(240, 160, 150, 90));
  return Finish(c, false, true);
}

Picture Body() {
  Canvas c = PartCanvas(RagdollPart::Body);
  PaintSuitBody(c, kCoat, kShirt, kTie);
  // A breast pocket with two pens.
  c.FillInside(Box({47.f, 56.f}, {56.f, 63.f}, 1.f), Scale(kCoat, 0.9f));
  c.FillInside(Box({49.f, 62.f}, {50.8f, 68.f}, 0.8f), Rgb(40, 80, 200));
  c.FillInside(Box({52.f, 62.f}, {53.8f, 67.f}, 0.8f), Rgb(210, 50, 50));
  return Finish(c);
}

Picture Belly() {
  Canvas c = PartCanvas(RagdollPart::Belly);
  c.Fill(WaistShape(), kTrousers);
  // The coat runs on past the belly; its front is open over the trousers.
  Shape opening = Polygon({{42.f, 30.f}, {35.f, -1.f}, {52.f, -1.f}});
  c.FillInside(Subtract(Box({-1.f, -1.f}, {55.f, 60.f}), opening), kCoat);
  c.FillInside(Intersect(opening, Box({0.f, 10.f}, {54.f, 15.f})), Rgb(50, 36, 30));
  c.FillInside(Segment({42.f, 55.f}, {42.f, 30.f}, 0.6f), Scale(kCoat, 0.6f));
  c.FillInside(Polyline({{35.f, 0.f}, {42.f, 30.f}, {52.f, 0.f}}, 0.6f), Scale(kCoat, 0.6f));
  c.FillInside(Circle({46.f, 42.f}, 1.6f), Scale(kCoat, 0.55f));
  // A side pocket's slit and the coat's waist seam.
  c.FillInside(Segment({22.f, 20.f}, {33.f, 18.f}, 0.8f), Scale(kCoat, 0.6f));
  c.FillInside(Segment({2.f, 40.f}, {40.f, 40.f}, 0.5f), Scale(kCoat, 0.8f));
  return Finish(c);
}

Picture Limb(RagdollPart part) {
  Canvas c = PartCanvas(part);
  switch (part) {
    case RagdollPart::ArmBackUp:
    case RagdollPart::ArmFrontUp: PaintUpperArm(c, kCoat); break;
    case RagdollPart::ArmBackLow:
    case RagdollPart::ArmFrontLow: PaintForearm(c, kCoat, kShirt, kSkin); break;
    case RagdollPart::LegBackUp:
    case RagdollPart::LegFrontUp:
      PaintThigh(c, kTrousers);
      // The coat's tails hang over the top of the thighs.
      c.FillInside(Box({-1.f, 44.f}, {30.f, 70.f}), kCoat);
      c.FillInside(Segment({0.f, 44.f}, {26.f, 45.f}, 0.6f), Scale(kCoat, 0.55f));
      break;
    default: PaintShin(c, kTrousers, kShoe, Rgb(40, 30, 24)); break;
  }
  return Finish(c);
}

}  // namespace

Picture PaintScientist(RagdollPart part) {
  switch (part) {
    case RagdollPart::Head: return Head();
    case RagdollPart::Body: return Body();
    case RagdollPart::Belly: return Belly();
    default: return Limb(part);
  }
}

}  // namespace content::art
