#include "game/ragdoll/PlayerHold.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/items/GripPoint.h"
#include "game/ragdoll/HeldItem.h"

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

eng::Rigidbody2D* PlayerHold::InPalm() const {
  eng::Rigidbody2D* held = _inPalm.Get();
  if (!held || held->gameObject().IsDestroying()) return nullptr;
  for (eng::FixedJoint2D* j : gameObject().GetComponents<eng::FixedJoint2D>())
    if (j->connectedBody() == held && !j->isBroken()) return held;
  return nullptr;
}

bool PlayerHold::CanGrip(const eng::Rigidbody2D& rb) const {
  const GripPoint* grip = rb.gameObject().GetComponent<GripPoint>();
  if (!grip) return false;
  // Already in another fist: that hand keeps it in its grip (pulling it into this one as well
  // would set the two hands' joints against each other).
  const PlayerHold* other = grip->palm.Get();
  if (other && other != this && other->InPalm() == &rb) return false;
  const eng::Rigidbody2D* held = InPalm();
  return !held || held == &rb;
}

bool PlayerHold::PutInGrip(eng::Rigidbody2D& rb) const {
  const GripPoint* grip = rb.gameObject().GetComponent<GripPoint>();
  auto* hand = gameObject().GetComponent<eng::Rigidbody2D>();
  if (!grip || !hand) return false;
  const glm::vec2 palm(transform().TransformPoint(glm::vec3(holdPoint, 0.f)));
  const glm::vec2 offset = rb.GetRelativePoint(grip->point) - rb.position();
  rb.SetPosition(palm - offset);
  // It moves with the hand from the first step, so the joint starts with nothing to absorb.
  rb.SetVelocity(hand->GetPointVelocity(palm));
  rb.SetAngularVelocity(hand->angularVelocity());
  return true;
}

eng::FixedJoint2D* PlayerHold::SetNewJoint(eng::Rigidbody2D* rb) {
  // One item in the palm: a second one is joined where it was let go, so it never lands inside
  // the first; the same item let go again goes back into the grip its joints already keep.
  const bool gripped = rb && CanGrip(*rb) && PutInGrip(*rb);
  auto* joint = gameObject().AddComponent<eng::FixedJoint2D>();
  joint->SetBreakForce(kBreakForce);
  joint->SetConnectedBody(rb);
  IgnoreHolder(rb);
  auto* hand = gameObject().GetComponent<eng::Rigidbody2D>();
  if (!rb || !hand) return joint;
  HeldItem& held = HeldItem::Hold(*rb, *joint, hand->mass());
  if (gripped) {
    _inPalm = rb;
    rb->gameObject().GetComponent<GripPoint>()->palm = this;
    // The fist in front of the grip it closes round.
    if (auto* sr = gameObject().GetComponent<eng::SpriteRenderer>()) held.DrawAt(sr->sortingOrder - 1);
  }
  return joint;
}

}  // namespace game
