#pragma once
// The two clean-up buttons' actions: remove every ragdoll that came out of the catalogue, or every
// item that did (ragdolls included). Spawned items are found by their markers (MobTag, AnotherTag);
// items placed by other means carry none and stay. The removal takes effect at the end of the frame.
#include "engine/scene/Component.h"

namespace game {

class DestroyButtons : public eng::Component {
 public:
  /// Destroys the object of every active MobTag (a spawned ragdoll, with everything below it).
  void DestroyMobs();
  /// Destroys the object of every active AnotherTag (a spawned item, with everything below it).
  void DestroyAll();
};

}  // namespace game
