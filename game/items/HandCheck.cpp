#include "game/items/HandCheck.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ragdoll/PlayerHold.h"

namespace game {

eng::FixedJoint2D* GiveToHandInReach(eng::Rigidbody2D& item) {
  eng::PhysicsWorld* physics = item.world().GetSystem<eng::PhysicsWorld>();
  if (!physics) return nullptr;
  glm::vec2 at(item.transform().position());
  for (eng::Collider2D* c : physics->OverlapCircleAll(at, kHandReach))
    if (PlayerHold* hand = c->gameObject().GetComponent<PlayerHold>()) return hand->SetNewJoint(&item);
  return nullptr;
}

}  // namespace game
