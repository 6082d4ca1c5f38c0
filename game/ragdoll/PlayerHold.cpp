#include "game/ragdoll/PlayerHold.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
// The ragdoll a hand belongs to: the top of its hierarchy (parts hang below the ragdoll's object).
eng::GameObject& RagdollOf(eng::GameObject& hand) {
  eng::Transform* t = &hand.transform();
  while (t->parent()) t = t->parent();
  return t->gameObject();
}
}  // namespace

void PlayerHold::IgnoreHolder(eng::Rigidbody2D* rb) {
  auto* physics = world().GetSystem<eng::PhysicsWorld>();
  if (!rb || !physics) return;
  std::vector<eng::Collider2D*> held = rb->gameObject().GetComponentsInChildren<eng::Collider2D>(true);
  for (eng::Collider2D* part : RagdollOf(gameObject()).GetComponentsInChildren<eng::Collider2D>(true))
    for (eng::Collider2D* c : held)
      if (&c->gameObject() != &part->gameObject()) physics->IgnoreCollision(*c, *part, true);
}

eng::FixedJoint2D* PlayerHold::SetNewJoint(eng::Rigidbody2D* rb) {
  auto* joint = gameObject().AddComponent<eng::FixedJoint2D>();
  joint->SetBreakForce(kBreakForce);
  joint->SetConnectedBody(rb);
  IgnoreHolder(rb);
  return joint;
}

}  // namespace game
