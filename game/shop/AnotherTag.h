#pragma once
// Marks every item that came out of the catalogue (ragdolls included), so the clean-up buttons can find it.
#include "engine/scene/Component.h"

namespace game {

class AnotherTag : public eng::Component {};

}  // namespace game
