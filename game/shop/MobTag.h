#pragma once
// Marks a ragdoll that came out of the catalogue, so the clean-up buttons can find it.
#include "engine/scene/Component.h"

namespace game {

class MobTag : public eng::Component {};

}  // namespace game
