#pragma once
// Catalogue identifiers and the ways a locked catalogue item is unlocked. The numbers are what
// blocks.json stores, so they never change; the value names double as resource names.
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class BlocksNames : int32_t {
  unlockOnStart = 0,
  GlBlockBig = 1,
  GlassBlockBig = 2,
  StBlockBig = 3,
  StoneBlockBig = 4,
  PFVillagePropsStairsX40 = 5,
  SCAR = 6,
  REMINGTON870 = 7,
  AWP = 8,
  MINIGUN = 9,
  KAR98K = 10,
  AK47 = 11,
  PKPPECHENEG = 12,
  FuelBarrel = 13,
  BombBig = 14,
  GRENADE = 15,
  SMOKEGRENADE = 16,
  STUNGRENADE = 17,
  CarAventodor = 18,
  CarCornette = 19,
  Scientist = 20,
  Stive = 21,
  TVhead = 22,
  SpiderMan = 23,
  CameraMan = 24,
  Shrek = 25,
};

/// Number of catalogue identifiers (values 0 .. kBlocksNamesCount - 1).
inline constexpr int kBlocksNamesCount = 26;

enum class BlockWayToUnclock : int32_t {
  rewardAds = 0,  // locked until one rewarded advertisement is watched
  crystals = 1,   // locked until CostToUnlock crystals are paid
  useForAds = 2,  // free, but spawns from the HowOftenAds-th on are due an advertisement
};

/// The value's name ("SCAR"), or an empty view for a number outside the list.
std::string_view BlocksNamesName(BlocksNames name);
/// The identifier with this value name, or empty.
std::optional<BlocksNames> BlocksNamesFromName(std::string_view name);
/// The value's name ("useForAds"), or an empty view for a number outside the list.
std::string_view BlockWayToUnclockName(BlockWayToUnclock way);

}  // namespace game
