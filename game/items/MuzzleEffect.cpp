/*
 * OnStart schedules the removal, so _duration must be set before it runs.
 */
#include "game/items/MuzzleEffect.h"

#include "engine/scene/World.h"

namespace game {

void MuzzleEffect::OnStart() { world().Destroy(&gameObject(), _duration); }

}  // namespace game
