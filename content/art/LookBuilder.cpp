// The builder: blocky and hard-edged, a cube head with square features under a yellow hard hat,
// a cyan shirt, blue trousers, a tool belt and work boots.
#include "content/art/RagdollLooks.h"
#include "content/art/RagdollPaint.h"

namespace content::art {

namespace {

using eng::Color;

const Color kSkin = Rgb(214, 160, 118);
const Color kHair = Rgb(74, 48, 28);
const Color kShirt = Rgb(38, 178, 196);
const Color kTrousers = Rgb(48, 62, 168);
const Color kBoot = Rgb(96, 72, 52);
const Color kBelt = Rgb(112, 74, 40);
const Color kHat = Rgb(246, 196, 38);

Canvas BlockCanvas(RagdollPart part) {
  Canvas c = PartCanvas(part);
  c.hard = true;
  return c;
}

Picture Done(Canvas& c, bool bordersOpaque = false) {
  c.Speckle(2, 0.03f, 7u);
  return Finish(c, true, bordersOpaque);
}

// Limbs as boxes with small stepped corners: blocky, yet inside the capsule collider's ends.
Shape BlockLimb(RagdollPart part) {
  glm::vec2 s = glm::vec2(PartTextureSize(part));
  return Box({0.f, 0.f}, s, 6.f);
}

Picture Head() {
  Canvas c = BlockCanvas(RagdollPart::Head);
  c.Fill(Box({23.f, -2.f}, {41.f, 14.f}), kSkin);
  c.FillInside(Box({23.f, -2.f}, {29.f, 14.f}), Scale(kSkin, 0.85f));
  c.Fill(Box({7.f, 10.f}, {59.f, 56.f}), kSkin);
  // Hair at the back of the head and a square sideburn.
  c.FillInside(Box({7.f, 22.f}, {23.f, 56.f}), kHair);
  c.FillInside(Box({23.f, 44.f}, {29.f, 56.f}), kHair);
  c.FillInside(Box({15.f, 28.f}, {21.f, 38.f}), Scale(kSkin, 0.8f));
  // Square eyes looking ahead, flat brows, a square nose, a straight mouth.
  c.Fill(Box({35.f, 32.f}, {43.f, 38.f}), Color::White());
  c.Fill(Box({49.f, 32.f}, {56.f, 38.f}), Color::White());
  c.Fill(Box({39.f, 32.f}, {43.f, 37.f}), Rgb(60, 70, 160));
  c.Fill(Box({52.f, 32.f}, {56.f, 37.f}), Rgb(60, 70, 160));
  c.Fill(Box({34.f, 40.f}, {44.f, 43.f}), kHair);
  c.Fill(Box({48.f, 40.f}, {57.f, 43.f}), kHair);
  c.Fill(Box({57.f, 24.f}, {62.f, 31.f}), Scale(kSkin, 0.92f));
  c.Fill(Box({43.f, 17.f}, {55.f, 20.f}), Rgb(112, 58, 50));
  // The hard hat: a flat-topped shell and a brim out over the face.
  c.Fill(Box({9.f, 52.f}, {57.f, 62.f}), kHat);
  c.Fill(Box({5.f, 50.f}, {62.f, 54.f}), Scale(kHat, 0.88f));
  c.Fill(Box({30.f, 54.f}, {35.f, 62.f}), Scale(kHat, 0.8f));
  return Done(c, true);
}

Picture Body() {
  Canvas c = BlockCanvas(RagdollPart::Body);
  c.Fill(Union(Box({2.f, 0.f}, {56.f, 88.f}, 4.f), Box({8.f, 80.f}, {50.f, 90.f})), kShirt);
  // Collar, buttons and a chest pocket, all square.
  c.Fill(Box({18.f, 84.f}, {44.f, 88.f}), Scale(kShirt, 0.72f));
  c.Fill(Box({36.f, 74.f}, {42.f, 84.f}), Scale(kShirt, 0.72f));
  c.Fill(Box({42.f, 76.f}, {48.f, 86.f}), Scale(kShirt, 0.85f));
  for (float y : {66.f, 50.f, 34.f, 18.f}) c.Fill(Box({41.f, y}, {44.f, y + 3.f}), Rgb(230, 240, 240));
  c.Fill(Box({46.f, 54.f}, {55.f, 64.f}), Scale(kShirt, 0.8f));
  c.Fill(Box({46.f, 62.f}, {55.f, 64.f}), Scale(kShirt, 0.65f));
  c.Fill(Box({48.f, 64.f}, {50.f, 70.f}), Rgb(250, 120, 30));
  return Done(c);
}

Picture Belly() {
  Canvas c = BlockCanvas(RagdollPart::Belly);
  c.Fill(Box({2.f, 0.f}, {52.f, 54.f}, 4.f), kTrousers);
  c.FillInside(Box({0.f, 30.f}, {54.f, 60.f}), kShirt);
  for (float y : {44.f}) c.Fill(Box({41.f, y}, {44.f, y + 3.f}), Rgb(230, 240, 240));
  // The tool belt with its buckle, a pouch and a hammer handle hanging from it.
  c.FillInside(Box({0.f, 22.f}, {54.f, 30.f}), kBelt);
  c.Fill(Box({38.f, 21.f}, {46.f, 31.f}), Rgb(200, 200, 190));
  c.Fill(Box({40.f, 23.f}, {44.f, 29.f}), kBelt);
  c.Fill(Box({6.f, 8.f}, {20.f, 24.f}), Scale(kBelt, 1.15f));
  c.Fill(Box({6.f, 20.f}, {20.f, 24.f}), Scale(kBelt, 0.85f));
  c.Fill(Box({24.f, 6.f}, {28.f, 22.f}), Rgb(170, 120, 70));
  c.Fill(Box({20.f, 2.f}, {32.f, 7.f}), Rgb(130, 134, 140));
  return Done(c);
}

Picture Limb(RagdollPart part) {
  Canvas c = BlockCanvas(part);
  glm::vec2 s = glm::vec2(PartTextureSize(part));
  Shape limb = BlockLimb(part);
  switch (part) {
    case RagdollPart::ArmBackUp:
    case RagdollPart::ArmFrontUp:
      c.Fill(limb, kShirt);
      c.FillInside(Box({0.f, 0.f}, {s.x, 3.f}), Scale(kShirt, 0.8f));
      break;
    case RagdollPart::ArmBackLow:
    case RagdollPart::ArmFrontLow:
      c.Fill(limb, kSkin);
      c.FillInside(Box({0.f, 20.f}, {s.x, s.y}), kShirt);
      c.FillInside(Box({0.f, 20.f}, {s.x, 24.f}), Scale(kShirt, 0.75f));
      c.Fill(Box({12.f, 8.f}, {17.f, 16.f}), Scale(kSkin, 0.88f));
      c.Fill(Box({4.f, 3.f}, {11.f, 5.f}), Scale(kSkin, 0.78f));
      break;
    case RagdollPart::LegBackUp:
    case RagdollPart::LegFrontUp:
      c.Fill(limb, kTrousers);
      c.FillInside(Box({16.f, 8.f}, {19.f, 40.f}), Scale(kTrousers, 0.85f));
      break;
    default:
      c.Fill(Union(Box({1.f, 14.f}, {21.f, s.y}, 6.f), Box({1.f, 0.f}, {24.f, 16.f}, 2.f)), kTrousers);
      // Square work boots with a thick sole and a toe cap.
      c.FillInside(Box({0.f, 0.f}, {25.f, 16.f}), kBoot);
      c.FillInside(Box({0.f, 0.f}, {25.f, 3.f}), Rgb(50, 40, 32));
      c.FillInside(Box({15.f, 3.f}, {25.f, 9.f}), Scale(kBoot, 1.2f));
      c.FillInside(Box({0.f, 14.f}, {25.f, 17.f}), Scale(kBoot, 0.75f));
      break;
  }
  return Done(c);
}

}  // namespace

Picture PaintBuilder(RagdollPart part) {
  switch (part) {
    case RagdollPart::Head: return Head();
    case RagdollPart::Body: return Body();
    case RagdollPart::Belly: return Belly();
    default: return Limb(part);
  }
}

}  // namespace content::art
