/*
 * Holds the constant prize table and turns wheel angles into sector numbers and sector numbers
 * into prizes. SectorAtPictureAngle reduces a picture direction to a wheel angle and hands it to
 * SectorForAngle, and PrizeOfSector looks up the number that comes out. A number without a row,
 * such as the 0 given for an unusable angle, ends as an empty optional.
 */
#include "game/wheel/WheelPrizes.h"

#include <array>
#include <cmath>

namespace game {

namespace {
using K = WheelPrizeKind;
constexpr std::array<WheelPrize, kWheelPrizeSectors> kPrizes = {{
    {1, K::Item, BlocksNames::REMINGTON870, 0, 0},
    {2, K::Crystals, BlocksNames::unlockOnStart, 1, 1},
    {3, K::Item, BlocksNames::KAR98K, 0, 2},
    {4, K::Crystals, BlocksNames::unlockOnStart, 5, 3},
    {5, K::Item, BlocksNames::Scientist, 0, 4},
    {6, K::Item, BlocksNames::GlassBlockBig, 0, 5},
    {7, K::Nothing, BlocksNames::unlockOnStart, 0, -1},
    {8, K::Crystals, BlocksNames::unlockOnStart, 10, 6},
}};
}  // namespace

std::span<const WheelPrize> WheelPrizes() { return kPrizes; }

std::optional<WheelPrize> PrizeOfSector(int sector) {
  for (const WheelPrize& p : kPrizes)
    if (p.sector == sector) return p;
  return std::nullopt;
}

int SectorForAngle(float finalRotation, int numberOfSectors) {
  float width = 360.f / float(numberOfSectors);
  float index = std::floor(finalRotation / width);
  // A sector count of 0 or a stray angle gives a number no prize has, never an undefined cast.
  if (!std::isfinite(index) || std::fabs(index) > 1e6f) return 0;
  // With 8 sectors the width is 45, so 100 degrees gives floor(2.22) + 1 = 3, and exactly 45
  // already counts as sector 2.
  return int(index) + 1;
}

WheelArc SectorArc(int sector, int numberOfSectors, float pointerAngle) {
  float width = 360.f / float(numberOfSectors);
  return {pointerAngle - float(sector) * width, pointerAngle - float(sector - 1) * width};
}

int SectorAtPictureAngle(float pictureAngle, int numberOfSectors, float pointerAngle) {
  // The wheel angle that brings this direction under the pointer.
  float turned = std::fmod(pointerAngle - pictureAngle, 360.f);
  if (turned < 0.f) turned += 360.f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which would come out as
  // sector 9 of 8.
  if (turned >= 360.f) turned = 0.f;
  return SectorForAngle(turned, numberOfSectors);
}

}  // namespace game
