/*
 * Provides the body shapes and clothing that the character looks share, in pixel coordinates of
 * each part's own picture with y up. A look takes a PartCanvas, paints clothes and skin onto it,
 * adds its details and calls Finish last. The painters lay down a silhouette with Fill and then
 * add folds, seams and buttons mostly with FillInside, which can't widen it. Coordinates are fixed
 * numbers, so they depend on the part sizes staying as they are.
 */
#include "content/art/RagdollPaint.h"

namespace content::art {

using eng::Color;

Canvas PartCanvas(RagdollPart part) {
  glm::ivec2 s = PartTextureSize(part);
  return Canvas(s.x, s.y);
}

Shape LimbShape(RagdollPart part) {
  glm::vec2 s = glm::vec2(PartTextureSize(part));
  float r = s.x * 0.5f;
  // The radius is half the width and the ends sit one radius in, so the capsule touches all four
  // sides: a 20 by 60 box runs from (10, 10) to (10, 50).
  return Segment({r, r}, {r, s.y - r}, r);
}

Shape TorsoShape() {
  // The tapering lower piece and the round-shouldered box overlap from y = 40 to 62, which bridges
  // the box's rounded lower corners.
  return Union(Polygon({{4.f, 0.f}, {54.f, 0.f}, {57.f, 62.f}, {1.f, 62.f}}), Box({1.f, 40.f}, {57.f, 90.f}, 15.f));
}

Shape WaistShape() { return Union(Box({2.f, 22.f}, {52.f, 54.f}, 1.5f), Box({3.f, 0.f}, {51.f, 34.f}, 9.f)); }

// Starting at -4 puts the lower rounded corners below the picture, so the neck meets the bottom
// row at full width.
Shape NeckShape() { return Box({22.f, -4.f}, {42.f, 20.f}, 3.f); }

Shape HandShape() { return Union(Box({1.5f, 0.5f}, {17.5f, 19.f}, 7.f), Ellipse({14.5f, 11.f}, {4.f, 5.5f})); }

Shape ShinShape() {
  // The shin stops at y = 12, under the back of the shoe, which reaches up to 18 and hides the
  // join.
  return Union(Circle({12.f, 55.f}, 12.f), Polygon({{0.3f, 55.f}, {23.7f, 55.f}, {18.5f, 12.f}, {2.f, 12.f}}));
}

Shape ShoeShape() {
  return Union(Union(Box({1.f, 0.f}, {16.f, 18.f}, 4.f), Ellipse({15.5f, 7.f}, {8.f, 7.f})), Box({1.f, 0.f}, {23.f, 6.f}, 2.5f));
}

// Changes the canvas in place, so call it once, after the last fill; a second call would darken
// everything again. Only colours are scaled and alpha stays. The stepped finish has three flat
// bands at 0.85, 0.95 and 1.05.
Picture Finish(Canvas& canvas, bool stepped, bool bordersOpaque) {
  if (stepped) {
    canvas.ShadeAcross(0.8f, 1.1f, 3);
    canvas.Outline(1.f, 0.4f, bordersOpaque);
  } else {
    canvas.ShadeAcross(0.8f, 1.1f);
    canvas.Outline(1.5f, 0.42f, bordersOpaque);
  }
  return canvas.ToPicture();
}

void PaintUpperArm(Canvas& c, Color sleeve) {
  glm::vec2 s(float(c.width()), float(c.height()));
  // The shape comes from the front arm's size, so the canvas must have that size too.
  c.Fill(LimbShape(RagdollPart::ArmFrontUp), sleeve);
  // A fold at the elbow so the sleeve reads as cloth.
  c.FillInside(Segment({s.x * 0.3f, 12.f}, {s.x * 0.62f, 14.f}, 0.6f), Scale(sleeve, 0.8f));
}

void PaintForearm(Canvas& c, Color sleeve, Color cuff, Color skin) {
  float w = float(c.width());
  // The hand goes first and reaches y = 19, so the sleeve or cuff painted later overlaps it and no
  // gap opens at the wrist.
  c.Fill(HandShape(), skin);
  // The thumb's crease on the front of the fist.
  c.Fill(Polyline({{11.f, 17.f}, {10.5f, 10.f}, {13.f, 6.f}}, 0.6f), Scale(skin, 0.72f));
  c.Fill(Segment({4.f, 4.5f}, {9.f, 3.5f}, 0.5f), Scale(skin, 0.8f));
  Shape arm = LimbShape(RagdollPart::ArmFrontLow);
  // The cuff is painted from 15 to 21, but the sleeve covers it from 19 up, leaving 4 pixels
  // visible. The box is a pixel wider than the limb on both sides, so only the limb's own edge is
  // softened.
  if (cuff.a > 0.f) c.Fill(Intersect(arm, Box({-1.f, 15.f}, {w + 1.f, 21.f})), cuff);
  c.Fill(Intersect(arm, Box({-1.f, cuff.a > 0.f ? 19.f : 17.f}, {w + 1.f, 100.f})), sleeve);
  float hem = cuff.a > 0.f ? 19.f : 17.f;
  c.FillInside(Segment({0.f, hem}, {w, hem}, 0.6f), Scale(sleeve, 0.6f));
}

void PaintThigh(Canvas& c, Color trousers) {
  c.Fill(LimbShape(RagdollPart::LegFrontUp), trousers);
  c.FillInside(Segment({18.f, 14.f}, {17.f, 34.f}, 0.6f), Scale(trousers, 0.82f));
}

void PaintShin(Canvas& c, Color trousers, Color shoe, Color sole) {
  c.Fill(ShinShape(), trousers);
  c.FillInside(Box({-1.f, 12.f}, {25.f, 16.f}), Scale(trousers, 0.85f));
  // The shoe covers part of the darker hem just painted, so the trousers seem to fall over its
  // top.
  c.Fill(ShoeShape(), shoe);
  c.FillInside(Box({-1.f, -1.f}, {25.f, 2.5f}), sole);
  c.FillInside(Ellipse({17.5f, 9.f}, {3.5f, 1.5f}), Color::Lerp(shoe, Color::White(), 0.35f));
  c.FillInside(Segment({9.f, 13.f}, {13.f, 10.f}, 0.6f), Scale(shoe, 0.6f));
}

void PaintSuitBody(Canvas& c, Color suit, Color shirt, Color tie) {
  c.Fill(TorsoShape(), suit);
  // The shirt in the jacket's opening, collar points, then the tie, all on the front side.
  c.FillInside(Polygon({{32.f, 91.f}, {51.f, 91.f}, {42.f, 46.f}}), shirt);
  c.FillInside(Polygon({{31.f, 91.f}, {38.f, 91.f}, {40.f, 82.f}}), Scale(shirt, 0.88f));
  c.FillInside(Polygon({{45.f, 91.f}, {52.f, 91.f}, {43.f, 82.f}}), Scale(shirt, 0.88f));
  c.FillInside(Box({39.f, 82.f}, {45.f, 89.f}, 2.f), tie);
  // The blade overlaps the knot by one pixel, from 82 to 83 in height, to leave no line of shirt
  // between them.
  c.FillInside(Polygon({{39.5f, 83.f}, {44.5f, 83.f}, {46.f, 56.f}, {42.f, 50.f}, {38.f, 56.f}}), tie);
  c.FillInside(Segment({42.f, 82.f}, {42.f, 56.f}, 0.5f), Scale(tie, 0.75f));
  // Lapels: the jacket's edges folding back along the opening.
  c.FillInside(Polyline({{31.f, 91.f}, {36.f, 70.f}, {42.f, 46.f}}, 0.8f), Scale(suit, 0.55f));
  c.FillInside(Polyline({{52.f, 91.f}, {48.f, 70.f}, {42.f, 46.f}}, 0.8f), Scale(suit, 0.55f));
  // The seam ends 15 pixels right of the torso's middle, as the seam in PaintSuitBelly does of the
  // waist's, so the two line up.
  c.FillInside(Segment({42.f, 46.f}, {44.f, 0.f}, 0.6f), Scale(suit, 0.6f));
  c.FillInside(Circle({47.f, 36.f}, 1.6f), Scale(suit, 0.5f));
  c.FillInside(Circle({47.5f, 20.f}, 1.6f), Scale(suit, 0.5f));
  // A breast pocket's edge.
  c.FillInside(Segment({48.f, 62.f}, {55.f, 63.f}, 0.6f), Scale(suit, 0.65f));
}

void PaintSuitBelly(Canvas& c, Color suit, Color trousers, Color tie) {
  (void)tie;
  c.Fill(WaistShape(), trousers);
  // The jacket's skirt down to its hem, split at the front.
  Shape jacket = Subtract(Box({0.f, 16.f}, {54.f, 60.f}), Polygon({{42.f, 30.f}, {37.f, 15.f}, {49.f, 15.f}}));
  c.FillInside(jacket, suit);
  c.FillInside(Segment({42.f, 55.f}, {42.f, 30.f}, 0.6f), Scale(suit, 0.6f));
  c.FillInside(Polyline({{2.f, 16.5f}, {37.f, 16.f}, {42.f, 30.f}, {49.f, 16.f}, {53.f, 16.5f}}, 0.7f), Scale(suit, 0.6f));
  c.FillInside(Circle({46.f, 42.f}, 1.6f), Scale(suit, 0.5f));
  c.FillInside(Segment({10.f, 30.f}, {30.f, 30.f}, 0.6f), Scale(suit, 0.7f));
}

void PaintNeck(Canvas& c, Color skin) {
  c.Fill(NeckShape(), skin);
  // The darker strip is at the left, the back of a figure facing right.
  c.FillInside(Box({22.f, -4.f}, {28.f, 20.f}), Scale(skin, 0.85f));
}

}  // namespace content::art
