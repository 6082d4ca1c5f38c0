/*
 * Puts blood emitters on wounded parts and runs their drip within a world-wide budget. CreateOn
 * checks the room, builds the child object and stamps it with the physics step; OnStart later
 * fetches the template and starts the routine, which checks the air again before each drop. Both
 * checks count afresh from the world's lists, so no counter has to be kept in step with removals.
 */
#include "game/health/DropBlodInstanse.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/effects/VfxHolder.h"
#include "game/health/DropBloodTriggers.h"

namespace game {

bool DropBlodInstanse::RoomForEmitter(const eng::World& world) {
  const double now = world.time().fixedTime;
  int live = 0, newThisStep = 0;
  for (const eng::Component* c : world.Listed<DropBlodInstanse>()) {
    // An emitter already being destroyed gives up its place at once, even while it is still
    // listed.
    if (c->gameObject().IsDestroying()) continue;
    ++live;
    // The comparison adds 0 or 1. Exact equality of doubles works because the stamp is a copy of
    // the same fixedTime; with six stamped in this step, a seventh is refused.
    newThisStep += static_cast<const DropBlodInstanse*>(c)->bornAtStep_ == now;
  }
  return live < kMostEmitters && newThisStep < kMostNewPerStep;
}

bool DropBlodInstanse::RoomForDrop(const eng::World& world) {
  int live = 0;
  for (const eng::Component* c : world.Listed<DropBloodTriggers>()) live += !c->gameObject().IsDestroying();
  return live < kMostDrops;
}

DropBlodInstanse* DropBlodInstanse::CreateOn(eng::GameObject& part, const glm::vec3& worldPosition) {
  if (!RoomForEmitter(part.world())) return nullptr;
  eng::GameObject* emitter = part.world().CreateObject(kEmitterName, &part);
  emitter->transform().SetPosition(worldPosition);
  auto* drip = emitter->AddComponent<DropBlodInstanse>();
  drip->bornAtStep_ = part.world().time().fixedTime;
  return drip;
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
    // A drop skipped for lack of room still uses up its turn, so a full air never lengthens the
    // drip.
    if (RoomForDrop(world())) world().Instantiate(_bloodDrop, transform().position());
    co_await eng::WaitSeconds(kDropInterval);
  }
  gameObject().Destroy();
}

void DropBlodInstanse::OnDestroy() { StopRoutine(_routine); }

}  // namespace game
