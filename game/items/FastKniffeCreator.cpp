/*
 * Defines the gun layer by name at start and moves the object onto it; when no layer is free, it
 * logs an error and changes nothing.
 */
#include "game/items/FastKniffeCreator.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void FastKniffeCreator::OnStart() {
  const int layer = world().layers().Define(kGunLayer);
  if (layer < 0) {
    eng::Debug::LogError("FastKniffeCreator: every layer is taken; the blade stays on its own layer");
    return;
  }
  gameObject().layer = layer;
}

}  // namespace game
