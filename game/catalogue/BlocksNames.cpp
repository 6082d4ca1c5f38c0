/*
 * Turns catalogue identifiers into names and back through one table indexed by the enum's number,
 * and names the unlock ways with a switch. Both identifier lookups read the same table, so they
 * cannot disagree.
 */
#include "game/catalogue/BlocksNames.h"

#include <array>

namespace game {

namespace {
// Entry i must name the enumerator numbered i; a swapped pair would still compile and give wrong
// names.
constexpr std::array<std::string_view, kBlocksNamesCount> kNames = {
    "unlockOnStart", "GlBlockBig",   "GlassBlockBig", "StBlockBig",   "StoneBlockBig",
    "PFVillagePropsStairsX40",      "SCAR",          "REMINGTON870", "AWP",
    "MINIGUN",       "KAR98K",       "AK47",          "PKPPECHENEG",  "FuelBarrel",
    "BombBig",       "GRENADE",      "SMOKEGRENADE",  "STUNGRENADE",  "CarAventodor",
    "CarCornette",   "Scientist",    "Stive",         "TVhead",       "SpiderMan",
    "CameraMan",     "Shrek",
};
}  // namespace

std::string_view BlocksNamesName(BlocksNames name) {
  auto i = static_cast<int32_t>(name);
  // A cast number can be negative or past the table: 6 gives "SCAR", 26 an empty view.
  return i >= 0 && i < kBlocksNamesCount ? kNames[size_t(i)] : std::string_view();
}

std::optional<BlocksNames> BlocksNamesFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<BlocksNames>(i);
  return std::nullopt;
}

std::string_view BlockWayToUnclockName(BlockWayToUnclock way) {
  switch (way) {
    case BlockWayToUnclock::rewardAds: return "rewardAds";
    case BlockWayToUnclock::crystals: return "crystals";
    case BlockWayToUnclock::useForAds: return "useForAds";
  }
  return {};
}

}  // namespace game
