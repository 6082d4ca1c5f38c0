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

void AddHurtComponents(eng::GameObject& part, RagdollPart which) {
  const RagdollHurtSpec& spec = HurtSpec(which);
  const RagdollWoundSpec& shared = RagdollWounds();
  auto* hp = part.AddComponent<game::PlayerHP>();
  hp->_maxHp = spec.maxHp;
  hp->_timeToDestroy = shared.deadPartSeconds;
  auto* impact = part.AddComponent<game::ImpactDamage>();
  impact->_hurtSpeed = spec.hurtSpeed;
  impact->_damagePerSpeed = spec.damagePerSpeed;
  impact->_bleedDamage = shared.bleedDamage;
  auto* wounds = part.AddComponent<game::DamageController>();
  wounds->radiusOfImpact = spec.woundRadius;
  wounds->redBorderWidth = shared.rimWidth;
  wounds->pixelationFactor = shared.pixelation;
  wounds->forceRequired = spec.woundSpeed;
  wounds->borderColor = shared.rimColour;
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
  // (The ragdolls' layer is not defined here when it is not yet: layers are numbered in the order the
  // templates define them, and a ragdoll built later ties the two then.)
  if (const int ragdolls = world.layers().NameToLayer(game::kRagdollLayer); ragdolls >= 0)
    physics->IgnoreLayerCollision(blood, ragdolls);
}

}  // namespace content
