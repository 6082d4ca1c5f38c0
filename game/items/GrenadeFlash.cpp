/*
 * Sets the flash off once: goneOff_ is raised before anything else, and the item is destroyed even
 * when no VfxHolder exists to show it.
 */
#include "game/items/GrenadeFlash.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/effects/VfxHolder.h"

namespace game {

void GrenadeFlash::Use() {
  if (goneOff_) return;
  goneOff_ = true;
  if (VfxHolder* vfx = VfxHolder::Inctance.Get()) vfx->UseFlash();
  else eng::Debug::LogWarning(eng::LogText("No effects registry in the scene: \"", gameObject().name, "\" flashes unseen"));
  gameObject().Destroy();
}

}  // namespace game
