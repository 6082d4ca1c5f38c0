#pragma once
// Marks every item that came out of the catalogue (ragdolls included), so the clean-up buttons can find it.
// It also says which catalogue item it is and gives it a number of its own in the map, so the
// sandbox's undo and its saved file can name it again after it was removed and brought back.
#include <cstdint>

#include "engine/scene/Component.h"
#include "game/catalogue/BlocksNames.h"

namespace game {

class AnotherTag : public eng::Component {
 public:
  /// Kept on a list of the world's own: the sandbox looks its items up by number many times a frame.
  using ListedType = AnotherTag;
  /// The catalogue item it came out of (unlockOnStart when it was placed by other means).
  BlocksNames blockName = BlocksNames::unlockOnStart;
  /// Its number in the sandbox: unique among the items of the map, 0 until one is given.
  uint32_t sandboxId = 0;
};

}  // namespace game
