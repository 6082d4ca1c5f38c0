#pragma once
// Where a hand takes hold of an item: a gun's handle, a blade's hilt. A hand that takes an item with
// one puts this point in its palm (see PlayerHold); an item without one is held where it was let go.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class PlayerHold;

class GripPoint : public eng::Component {
 public:
  /// The point in the item's body frame (origin at the object, the object's axes, world units).
  glm::vec2 point{0.f};
  /// The hand that last put this item in its palm (it may have let go since: ask PlayerHold::InPalm).
  eng::Ref<PlayerHold> palm;
};

}  // namespace game
