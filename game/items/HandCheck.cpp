#include "game/items/HandCheck.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/health/PlayerHP.h"
#include "game/items/GripPoint.h"
#include "game/ragdoll/PlayerHold.h"

namespace game {

eng::FixedJoint2D* GiveToHandInReach(eng::Rigidbody2D& item) {
  eng::PhysicsWorld* physics = item.world().GetSystem<eng::PhysicsWorld>();
  if (!physics) return nullptr;
  glm::vec2 at(item.transform().position());
  const bool gripped = item.gameObject().GetComponent<GripPoint>() != nullptr;
  PlayerHold* first = nullptr;
  for (eng::Collider2D* c : physics->OverlapCircleAll(at, kHandReach)) {
    PlayerHold* hand = c->gameObject().GetComponent<PlayerHold>();
    if (!hand || hand->gameObject().IsDestroying()) continue;
    // A hand torn off by a lethal hit is about to go: an item put in its palm left with it (carried
    // off wherever the hit flung it, then left lying there).
    if (const PlayerHP* hp = hand->gameObject().GetComponent<PlayerHP>(); hp && hp->dead()) continue;
    // An item with a grip goes to the first hand listed that can grip it (the one whose palm it is
    // in, else a free palm): a knife let go by a ragdoll with a gun in one hand goes into the other.
    if (!gripped || hand->CanGrip(item)) return hand->SetNewJoint(&item);
    if (!first) first = hand;
  }
  return first ? first->SetNewJoint(&item) : nullptr;
}

}  // namespace game
