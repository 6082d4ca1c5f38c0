#pragma once
// Pictures of the fortune wheel: the wheel itself with a sector per prize, painted from the
// wheel's prize table so that the sector under the pointer is the one the spin grants; the pointer;
// the reward panel's seven prize pictures; the marker that says spins are waiting.
// Pixels run bottom-up, as eng::Texture::FromPixels takes them.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "content/art/Picture.h"
#include "engine/render/Color.h"

namespace content {

/// Side of the wheel picture in pixels.
constexpr int kWheelPictureSize = 512;
/// Where the pointer stands, seen from the wheel's centre: above it (degrees, counter-clockwise from the right).
constexpr float kWheelPointerAngle = 90.f;
/// Between these fractions of the wheel's radius every sector shows nothing but its own colour.
constexpr float kWheelPlainBandInner = 0.74f;
constexpr float kWheelPlainBandOuter = 0.86f;
/// How far into the wheel the pointer's tip reaches, as a fraction of the wheel's radius.
constexpr float kWheelPointerReach = 0.87f;

/// The pointer picture: a pin whose tip is the middle of its bottom edge.
constexpr int kWheelPointerWidth = 64;
constexpr int kWheelPointerHeight = 88;
/// Side of each prize picture in pixels.
constexpr int kWheelPrizePictureSize = 160;
constexpr int kSpinMarkerSize = 40;

/// The colour of a sector's face (sectors beyond the prize table share a plain grey).
eng::Color WheelSectorColour(int sector);
/// The wheel, size pixels square, with numberOfSectors sectors laid out for a pointer at
/// pointerAngle: each sector's face in its colour with the picture of its prize, the rim, the
/// dividers and the hub.
Picture PaintWheel(int size = kWheelPictureSize, int numberOfSectors = 8, float pointerAngle = kWheelPointerAngle);
/// The same with the sector pictures already painted: PaintWheelPrize(i) at index i, and the
/// empty sector's sign last (kWheelPrizePictureCount pictures in all).
Picture PaintWheel(int size, int numberOfSectors, float pointerAngle, std::span<const Picture> sectorPictures);
/// Where a sector's prize picture sits on a wheel of this radius: its centre from the wheel's
/// centre (y up) and its side. The painter and the upright pictures over a turning wheel share it.
struct WheelIconSpot {
  glm::vec2 offset;
  float side;
};
WheelIconSpot WheelSectorIconSpot(int sector, int numberOfSectors, float pointerAngle, float radius);
/// The picture index a sector shows: its prize's, or the empty sector's sign (the last).
int WheelSectorPicture(int sector);
/// The seven prize pictures and the empty sector's sign.
constexpr int kWheelPrizePictureCount = 8;
std::vector<Picture> PaintWheelPictures();
Picture PaintWheelPointer();
/// A prize picture of the reward panel, 0 to 6 as the prize table numbers them: the pump
/// shotgun, 1 crystal, the bolt rifle, 5 crystals, the scientist, the glass block, 10 crystals.
/// Any other number paints the empty sector's sign.
Picture PaintWheelPrize(int picture);
/// The empty sector's sign: a ring with a bar across it.
Picture PaintWheelNothing();
/// A red dot with a light rim.
Picture PaintSpinMarker();

}  // namespace content
