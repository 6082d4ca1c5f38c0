#include "game/ragdoll/IgnoreCollisionPairs.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game::detail {

uint32_t RagdollGroup(const eng::GameObject& go) {
  const eng::Transform* top = nullptr;
  for (const eng::Transform* t = &go.transform(); t && t->gameObject().CompareTag("Player"); t = t->parent()) top = t;
  // Object ids count up from 1 and are never reused; no game makes four billion objects.
  return top ? uint32_t(top->gameObject().InstanceId()) : 0u;
}

void IgnoreOwnPairs(eng::GameObject& root) {
  auto* physics = root.world().GetSystem<eng::PhysicsWorld>();
  if (!physics) return;
  std::vector<eng::Collider2D*> all = root.GetComponentsInChildren<eng::Collider2D>();
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) physics->IgnoreCollision(*all[i], *all[j], true);
  for (eng::Collider2D* c : all) c->SetPassGroup(RagdollGroup(c->gameObject()));
}

void IgnoreFirstColliders(eng::GameObject& self, eng::GameObject& other, const char* who) {
  auto* physics = self.world().GetSystem<eng::PhysicsWorld>();
  eng::Collider2D* mine = self.GetComponent<eng::Collider2D>();
  eng::Collider2D* theirs = other.GetComponent<eng::Collider2D>();
  if (!mine || !theirs || !physics) {
    eng::Debug::LogError(eng::LogText(who, " on \"", self.name, "\": no collider to ignore \"", other.name, "\" with"));
    return;
  }
  // Once any part of one ragdoll has touched any part of another, the two pass through each other
  // whole. Pair by pair, a heap of ragdolls sinking into itself keeps meeting new pairs, and Box2D
  // keeps a contact for every pair whose boxes overlap: tens of thousands in a heap of a hundred,
  // and frames of tens of milliseconds that grow with the heap.
  uint32_t a = mine->passGroup(), b = theirs->passGroup();
  if (a && b && a != b) physics->IgnoreGroupCollision(a, b, true);
  else physics->IgnoreCollision(*mine, *theirs, true);
}

}  // namespace game::detail
