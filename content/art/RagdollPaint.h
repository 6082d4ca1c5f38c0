#pragma once
// Shared pieces the six ragdoll looks are painted from: the shapes that fill each part's box,
// sleeves with hands, trousers with shoes, a suit, and the finishing pass (shading, outline).
// Every look paints parts so their joints meet: the neck in the head picture stands on the body
// picture's collar, sleeves end at a cuff above the hand, trousers at the ankle above the shoe.
#include "content/art/Picture.h"
#include "content/art/Raster.h"
#include "content/ragdolls/RagdollBuild.h"

namespace content::art {

/// An empty canvas the size of the part's picture.
Canvas PartCanvas(RagdollPart part);
/// The capsule filling a limb's box.
Shape LimbShape(RagdollPart part);
/// The upper torso: square-shouldered, a little narrower at the waist (50 px, centred).
Shape TorsoShape();
/// The lower torso under TorsoShape, as wide at the top, rounded at the hips.
Shape WaistShape();
/// The round head of the human looks (leaves room for the neck below).
constexpr glm::vec2 kSkullCentre{33.f, 37.f};
constexpr float kSkullRadius = 26.f;
/// The neck at the bottom of the head picture, over the body's collar.
Shape NeckShape();
/// The hand at the bottom of a forearm.
Shape HandShape();
/// The shin and the shoe of a lower leg (toe pointing right).
Shape ShinShape();
Shape ShoeShape();

/// Shades across, then outlines: the same finish for every part of every look.
Picture Finish(Canvas& canvas, bool stepped = false, bool bordersOpaque = false);

/// A plain-sleeved upper arm.
void PaintUpperArm(Canvas& c, eng::Color sleeve);
/// A forearm: the sleeve, a cuff band (skipped when cuff.a is 0) and the hand.
void PaintForearm(Canvas& c, eng::Color sleeve, eng::Color cuff, eng::Color skin);
/// A thigh in trousers.
void PaintThigh(Canvas& c, eng::Color trousers);
/// A shin in trousers with a shoe.
void PaintShin(Canvas& c, eng::Color trousers, eng::Color shoe, eng::Color sole);
/// A suit jacket over a shirt and tie, the front edge towards the right.
void PaintSuitBody(Canvas& c, eng::Color suit, eng::Color shirt, eng::Color tie);
/// The jacket's lower half, a belt and the trousers' top.
void PaintSuitBelly(Canvas& c, eng::Color suit, eng::Color trousers, eng::Color tie);
/// A skin-coloured neck (for heads that carry a human neck).
void PaintNeck(Canvas& c, eng::Color skin);

}  // namespace content::art
