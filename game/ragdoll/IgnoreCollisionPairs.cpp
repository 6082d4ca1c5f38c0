#include "game/ragdoll/IgnoreCollisionPairs.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game::detail {

void IgnoreOwnPairs(eng::GameObject& root) {
  auto* physics = root.world().GetSystem<eng::PhysicsWorld>();
  if (!physics) return;
  std::vector<eng::Collider2D*> all = root.GetComponentsInChildren<eng::Collider2D>();
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) physics->IgnoreCollision(*all[i], *all[j], true);
}

void IgnoreFirstColliders(eng::GameObject& self, eng::GameObject& other, const char* who) {
  auto* physics = self.world().GetSystem<eng::PhysicsWorld>();
  eng::Collider2D* mine = self.GetComponent<eng::Collider2D>();
  eng::Collider2D* theirs = other.GetComponent<eng::Collider2D>();
  if (!mine || !theirs || !physics) {
    eng::Debug::LogError(eng::LogText(who, " on \"", self.name, "\": no collider to ignore \"", other.name, "\" with"));
    return;
  }
  physics->IgnoreCollision(*mine, *theirs, true);
}

}  // namespace game::detail
