#pragma once
// The ad mark: carried by gun, grenade and car connections. A spawn from the catalogue sets it
// when the item's spawns are due an advertisement; a watched advertisement clears it.
#include <cstdint>

#include "game/catalogue/BlocksNames.h"

namespace game {

struct AdMark {
  /// The item is due an advertisement.
  bool NeedShowAds = false;
  /// The catalogue identifier of the item.
  BlocksNames BlockName = BlocksNames::unlockOnStart;
  /// The catalogue record's HowOftenAds at the time of the spawn.
  int32_t CountMax = 1;
};

}  // namespace game
