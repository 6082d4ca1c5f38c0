#pragma once
// Hides a map's lock picture in the level selection once that map has been unlocked.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class GameObject;
}

namespace game {

class MapUclockChecker : public eng::Component {
 public:
  /// The map's number counted from 1; only 8, 9 and 10 can be locked.
  int map = 8;
  /// The lock picture to hide.
  eng::Ref<eng::GameObject> go;

  /// Hides go once the key "map<map>" exists (whatever its value).
  void OnUpdate() override;
};

}  // namespace game
