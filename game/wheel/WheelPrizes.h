#pragma once
// What each sector of the fortune wheel gives, and where each sector lies on the wheel's picture.
// The spin's prize and the painted wheel both come from this one table, so the picture under the
// pointer always shows what the player wins.
#include <optional>
#include <span>

#include "game/catalogue/BlocksNames.h"

namespace game {

enum class WheelPrizeKind { Item, Crystals, Nothing };

struct WheelPrize {
  /// Sector number, 1 to 8.
  int sector;
  WheelPrizeKind kind;
  /// The item unlocked (Item prizes).
  BlocksNames item;
  /// Crystals added (Crystals prizes).
  int crystals;
  /// Index of the reward panel's picture, or -1 when the reward panel stays closed.
  int picture;
};

/// Pictures the reward panel holds (indices 0 to 6).
inline constexpr int kWheelRewardPictures = 7;
/// Sectors of the prize table.
inline constexpr int kWheelPrizeSectors = 8;

/// Every prize, by sector number.
std::span<const WheelPrize> WheelPrizes();
/// The prize of a sector; empty for a number outside the table (such a sector gives nothing).
std::optional<WheelPrize> PrizeOfSector(int sector);

/// floor(angle / (360 / numberOfSectors)) + 1, with the division in floats: the sector a wheel
/// turned to this angle (degrees, [0, 360)) has under its pointer.
int SectorForAngle(float finalRotation, int numberOfSectors);

/// An arc of the wheel's own picture in degrees, counter-clockwise from `from` to `to` (to > from),
/// measured in the picture's frame (0 is the picture's right, 90 its top).
struct WheelArc {
  float from;
  float to;
};
/// Where sector lies on the wheel's picture when the pointer stands at pointerAngle on the screen
/// (90: above the wheel). A wheel turned by a lies under the pointer at pointerAngle - a, so as the
/// angle grows the sectors pass the pointer clockwise on the picture: sector k covers
/// (pointerAngle - k * w, pointerAngle - (k - 1) * w] with w = 360 / numberOfSectors.
WheelArc SectorArc(int sector, int numberOfSectors, float pointerAngle);
/// The sector whose arc holds this direction of the picture (degrees, any value).
int SectorAtPictureAngle(float pictureAngle, int numberOfSectors, float pointerAngle);

}  // namespace game
