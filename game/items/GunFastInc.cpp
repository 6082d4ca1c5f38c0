/*
 * Gets the index of kGunLayer from the world and assigns it to the object; a negative index leaves
 * the layer unchanged.
 */
#include "game/items/GunFastInc.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void GunFastInc::OnCreate() {
  const int layer = world().layers().Define(kGunLayer);
  if (layer < 0) {
    eng::Debug::LogError("GunFastInc: every physics layer is taken; the gun stays on its own layer");
    return;
  }
  gameObject().layer = layer;
}

}  // namespace game
