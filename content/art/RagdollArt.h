#pragma once
// Generated pictures of the six ragdoll characters: one picture per body part, sized for the
// shared build (PartTextureSize), seen from the side facing right, painted from the look's row
// (LookRows.h), plus a standing figure and a catalogue icon assembled from those parts.
#include <string_view>
#include <vector>

#include "content/art/Picture.h"
#include "content/ragdolls/RagdollBuild.h"
#include "engine/render/Color.h"

namespace content {

enum class RagdollLook { Scientist, Builder, ScreenHead, MaskedAcrobat, CameraHead, Ogre };
constexpr int kRagdollLookCount = 6;

/// The look's row in ragdoll_looks.json ("Scientist", "Builder", ...).
std::string_view RagdollLookId(RagdollLook look);

/// Pixels of one part's picture, rows bottom-up, exactly PartTextureSize(part) in size, with a
/// transparent background around the part's shape.
std::vector<eng::Color32> PaintRagdollPart(RagdollLook look, RagdollPart part);

/// The whole character standing, every part at its build offset in draw order.
struct StandingPicture {
  Picture picture;
  /// The pixel at the body's centre (the ragdoll's origin).
  int originX = 0;
  int originY = 0;
};
StandingPicture PaintRagdollStanding(RagdollLook look);

/// A size x size catalogue icon of the standing character on a transparent background (size
/// below 8 becomes 8).
std::vector<eng::Color32> PaintRagdollIcon(RagdollLook look, int size);

/// A size x size catalogue picture of the character from the top of the head to below the chest
/// (size below 8 becomes 8): larger faces than the whole-figure icon.
std::vector<eng::Color32> PaintRagdollBust(RagdollLook look, int size);

}  // namespace content
