#include "content/ragdolls/RagdollHurt.h"

#include "content/ragdolls/RagdollBuild.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "game/health/DamageController.h"
#include "game/health/DropBloodTriggers.h"
#include "game/health/ImpactDamage.h"
#include "game/health/PlayerHP.h"
#include "game/ragdoll/RagdollLayer.h"

namespace content {

static_assert([] {
  for (size_t i = 0; i < kRagdollHurt.size(); ++i)
    if (size_t(kRagdollHurt[i].part) != i) return false;
  return true;
}(), "kRagdollHurt rows must follow the RagdollPart order");

void AddHurtComponents(eng::GameObject& part, RagdollPart which) {
  const RagdollHurtSpec& spec = HurtSpec(which);
  auto* hp = part.AddComponent<game::PlayerHP>();
  hp->_maxHp = spec.maxHp;
  hp->_timeToDestroy = kDeadPartSeconds;
  auto* impact = part.AddComponent<game::ImpactDamage>();
  impact->_hurtSpeed = spec.hurtSpeed;
  impact->_damagePerSpeed = spec.damagePerSpeed;
  impact->_bleedDamage = kBleedDamage;
  auto* wounds = part.AddComponent<game::DamageController>();
  wounds->radiusOfImpact = spec.woundRadius;
  wounds->redBorderWidth = kWoundRimWidth;
  wounds->pixelationFactor = kWoundPixelation;
  wounds->forceRequired = spec.woundSpeed;
  wounds->borderColor = eng::Color(0.62f, 0.04f, 0.06f, 1.f);
}

void SetUpBloodLayer(eng::World& world) {
  const int blood = world.layers().Define(game::DropBloodTriggers::kBloodLayer);
  auto* physics = world.GetSystem<eng::PhysicsWorld>();
  if (blood < 0 || !physics) {
    eng::Debug::LogError("SetUpBloodLayer: no physics or no free layer; blood drops will land on each other");
    return;
  }
  physics->IgnoreLayerCollision(blood, blood);
  // A drop falls past ragdoll parts anyway (a ragdoll's own blood runs over it): out of their contacts
  // it costs nothing in a heap, where it would otherwise touch every part it passes.
  if (const int ragdolls = world.layers().Define(game::kRagdollLayer); ragdolls >= 0) physics->IgnoreLayerCollision(blood, ragdolls);
}

}  // namespace content
