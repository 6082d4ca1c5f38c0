#pragma once
// The look of every effect as data: a burst of soft blobs (fire, smoke, blood, flame petals)
// thrown out from an origin within a cone, with optional sparks, a shock ring and flying debris,
// painted frame by frame by one painter. A new effect is a new row, not new drawing code.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "content/art/Picture.h"

namespace content {

enum class EffectPalette {
  /// White-hot core through yellow, orange and red to sooty smoke as it cools.
  Fire,
  /// A gun's flash: white, yellow and orange only, no smoke.
  Flash,
  /// Dark to bright red, the bright parts where it is thickest.
  Blood,
  /// Pale to dark grey.
  Smoke,
};

struct EffectLook {
  int width = 128, height = 128;
  /// Where the effect starts, as a fraction of the picture (also the sprite's pivot).
  glm::vec2 origin{0.5f, 0.5f};
  int frames = 8;
  EffectPalette palette = EffectPalette::Fire;

  // Blobs: thrown out from the origin along dirDeg within coneDeg (360: every way).
  int blobs = 12;
  float dirDeg = 0, coneDeg = 360;
  /// How far the blobs get by the end, as a fraction of the picture's half width.
  float spread = 0.5f;
  /// Blob radius at full size, same unit.
  float blobRadius = 0.3f;
  /// Upward drift by the end (hot air rising), same unit.
  float rise = 0;
  /// Blobs stacked from the origin straight up to the drifting cloud (a mushroom's stem, a flame column).
  int column = 0;
  /// Heat at the start and how much of it is gone by the end (1: all of it).
  float heat = 1, cooling = 0.8f;
  /// Growth of the blobs over the frames (0: they keep their size; 1: they start at 40 %).
  float growth = 1;
  /// How much the turbulence breaks up the edges (0 smooth).
  float turbulence = 0.35f;

  /// Blobs drawn longer along their throw by this much (0 round): petals of a flash, streaks of a spray.
  float stretch = 0;
  /// How far the throw has got at the first frame (0: it starts at the origin; 1: already thrown).
  float instant = 0;
  /// How much the blobs shrink by the last frame (a flash dying back into the muzzle).
  float shrink = 0;
  /// A blob at the origin of this radius (same unit as blobRadius; 0: none): a flash's core.
  float core = 0;

  int sparks = 0;
  float sparkLength = 0.25f;
  /// Thickness of the shock ring (0: none), as a fraction of the half width.
  float ring = 0;
  int debris = 0;
  /// Blobs at right angles to dirDeg near the origin (a muzzle brake's side jets).
  int sideJets = 0;
  /// A dark outline (drops of blood read better with one).
  bool outline = false;
  uint32_t seed = 1;
};

/// Frame `index` of `frames` (0 is the first) of the look.
Picture PaintEffectFrame(const EffectLook& look, int index);
/// Every frame of the look in order.
std::vector<Picture> PaintEffectFrames(const EffectLook& look);

/// A single falling drop of blood (a rounded teardrop, point up); stretch > 1 draws it longer.
Picture PaintBloodDrop(int width, int height, float stretch);

}  // namespace content
