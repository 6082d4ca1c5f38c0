/*
 * Runs a timed drip on an emitter object of its own. CreateOn builds and places the emitter,
 * OnStart fetches the template and starts the routine, and the routine destroys the emitter when
 * it is done.
 */
#include "game/health/DropBlodInstanse.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/effects/VfxHolder.h"

namespace game {

DropBlodInstanse* DropBlodInstanse::CreateOn(eng::GameObject& part, const glm::vec3& worldPosition) {
  eng::GameObject* emitter = part.world().CreateObject(kEmitterName, &part);
  emitter->transform().SetPosition(worldPosition);
  return emitter->AddComponent<DropBlodInstanse>();
}

void DropBlodInstanse::OnStart() {
  VfxHolder* vfx = VfxHolder::Inctance.Get();
  if (vfx) _bloodDrop = vfx->GetBloodDrop();
  if (!_bloodDrop) {
    eng::Debug::LogError(vfx ? "DropBlodInstanse: the effects registry has no blood-drop template (VFX/BloodDrop); no blood drips"
                             : "DropBlodInstanse: no effects registry (VfxHolder) in the scene; no blood drips");
    return;
  }
  _routine = StartRoutine(SpawnBloodDrops());
}

eng::Routine DropBlodInstanse::SpawnBloodDrops() {
  for (int i = 0; i < kDrops; ++i) {
    // The position is read again for each drop, so later drops start from where a moving part has
    // carried the emitter.
    world().Instantiate(_bloodDrop, transform().position());
    co_await eng::WaitSeconds(kDropInterval);
  }
  // Reached one interval after the last drop: drops at about 0, 1, 2, 3 and 4 seconds, removal at
  // about 5.
  gameObject().Destroy();
}

void DropBlodInstanse::OnDestroy() { StopRoutine(_routine); }

}  // namespace game
