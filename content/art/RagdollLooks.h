#pragma once
// One painter per ragdoll look; each returns the finished picture of one part.
#include "content/art/Picture.h"
#include "content/art/Raster.h"
#include "content/ragdolls/RagdollBuild.h"

namespace content::art {

Picture PaintScientist(RagdollPart part);
Picture PaintBuilder(RagdollPart part);
Picture PaintScreenHead(RagdollPart part);
Picture PaintMaskedAcrobat(RagdollPart part);
Picture PaintCameraHead(RagdollPart part);
Picture PaintOgre(RagdollPart part);

/// The shape grown outwards by amount pixels (for rims and dark borders around details).
inline Shape Grow(Shape shape, float amount) {
  return [=](glm::vec2 p) { return shape(p) - amount; };
}

}  // namespace content::art
