/*
 * Lets the smoke out once and keeps the item in the scene until the delayed DestroyVfx removes it;
 * that removal is scheduled even when no smoke could be shown.
 */
#include "game/items/GrenadeSmoke.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/effects/SmokeDrift.h"
#include "game/effects/VfxHolder.h"
#include "game/items/GranadeInput.h"

namespace game {

// Invoke in Use reaches DestroyVfx by this string, so the two must stay the same.
GrenadeSmoke::GrenadeSmoke() { RegisterOperation("DestroyVfx", [this] { DestroyVfx(); }); }

void GrenadeSmoke::Use() {
  if (goneOff_) return;
  goneOff_ = true;
  VfxHolder* vfx = VfxHolder::Inctance.Get();
  eng::TemplateRef smoke = vfx ? vfx->GetGranedeSmoke() : nullptr;
  if (smoke) {
    // The cloud is created under the item, so it needs no removal of its own.
    if (eng::GameObject* cloud = world().Instantiate(smoke, &gameObject())) cloud->AddComponent<SmokeDrift>();
  } else {
    eng::Debug::LogWarning(eng::LogText("No smoke effect in the scene: \"", gameObject().name, "\" smokes unseen"));
  }
  // From now on the item can be neither dragged nor selected; a drag in progress lets go.
  if (GranadeInput* input = gameObject().GetComponent<GranadeInput>()) {
    input->SetEnabled(false);
    input->Destroy();
  }
  Invoke("DestroyVfx", _duration);
}

void GrenadeSmoke::DestroyVfx() { gameObject().Destroy(); }

}  // namespace game
