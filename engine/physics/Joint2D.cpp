/*
 * Ties a Box2D joint's life to a component. Enabling registers it and calls Remake, which drops
 * any old joint and runs TryCreate: that finds both bodies, works out the local anchors and calls
 * the subclass's CreateJoint. While a needed body is missing, pending_ stays set so the joint can
 * be made later. When Box2D removes the joint along with a body, OnBox2DJointGone only forgets the
 * pointer.
 */
#include "engine/physics/Joint2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

Joint2D::~Joint2D() {
  if (!physics_) return;
  DestroyJoint();
  physics_->RemoveJoint(this);
  if (handle_) physics_->FreeSlot(handle_);
  handle_ = 0;
}

void Joint2D::OnEnable() {
  if (!physics_) physics_ = world().GetSystem<PhysicsWorld>();
  if (!physics_) {
    Debug::LogError(LogText("Joint on \"", gameObject().name,
                            "\" has no physics: add world.AddSystem<PhysicsWorld>() before making joints"));
    return;
  }
  // Needed before Remake, because FillDef writes the handle into the joint.
  if (!handle_) handle_ = physics_->AllocSlot(this, PhysicsWorld::SlotKind::Joint);
  physics_->AddJoint(this);
  Remake();
}

void Joint2D::OnDisable() {
  if (!physics_) return;
  DestroyJoint();
  pending_ = false;
  physics_->RemoveJoint(this);
}

void Joint2D::OnDestroy() {
  if (!physics_) return;
  DestroyJoint();
  physics_->RemoveJoint(this);
  if (handle_) physics_->FreeSlot(handle_);
  handle_ = 0;
}

void Joint2D::SetConnectedBody(Rigidbody2D* rb) {
  connected_.Reset(rb);
  // An empty reference can mean pinned to the world or a body that has since gone; this flag tells
  // them apart in TryCreate.
  hadConnected_ = rb != nullptr;
  referenceSet_ = false;
  Remake();
}

void Joint2D::ResetRestAngle() {
  referenceSet_ = false;
  // Remade after the bodies take their new poses at the next step, not from where they are now.
  DestroyJoint();
  pending_ = true;
}

void Joint2D::SetEnableCollision(bool on) {
  if (enableCollision_ == on) return;
  enableCollision_ = on;
  Remake();
}

void Joint2D::SetAnchor(const glm::vec2& a) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
    Debug::LogWarning(LogText("Joint on \"", gameObject().name, "\": the anchor is not a number; kept"));
    return;
  }
  anchor_ = a;
  Remake();
}

void Joint2D::SetConnectedAnchor(const glm::vec2& a) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
    Debug::LogWarning(LogText("Joint on \"", gameObject().name, "\": the connected anchor is not a number; kept"));
    return;
  }
  connectedAnchor_ = a;
  // In automatic mode the stored value is overwritten when the joint is next made, so there is
  // nothing to remake.
  if (!autoConfigure_) Remake();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
  if (autoConfigure_ == on) return;
  // Must run before the flag changes, or it would return the stored field instead of deriving the
  // anchor.
  if (!on) connectedAnchor_ = connectedAnchor();  // keep what was derived
  autoConfigure_ = on;
  Remake();
}

glm::vec2 Joint2D::connectedAnchor() const {
  if (!autoConfigure_ || joint_) return connectedAnchor_;
  // Not made yet: derive from where the objects are now.
  Rigidbody2D* own = attachedRigidbody();
  glm::vec2 world = own ? own->GetRelativePoint(anchor_) : glm::vec2(transform().TransformPoint(glm::vec3(anchor_, 0)));
  Rigidbody2D* other = connected_.Get();
  return other ? other->GetPoint(world) : world;
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
  for (auto& c : gameObject().components())
    if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->IsDestroying()) return rb;
  return nullptr;
}

float Joint2D::OwnMirror() const {
  Rigidbody2D* own = attachedRigidbody();
  return own ? own->mirrorSign() : 1.f;
}

// Box2D turns an impulse into a force by this factor: an impulse of 1 over 0.02 seconds is a force
// of 50. Before any step it is 0, and so are the reactions.
float Joint2D::InvDt() const {
  float dt = physics_ ? physics_->lastDt_ : 0.f;
  return dt > 0 ? 1.f / dt : 0.f;
}

glm::vec2 Joint2D::reactionForce() const { return joint_ ? ToGlm(joint_->GetReactionForce(InvDt())) : glm::vec2(0.f); }

float Joint2D::reactionTorque() const { return joint_ ? joint_->GetReactionTorque(InvDt()) : 0.f; }

// The stored angle has the mirror undone. An angle of 30 degrees taken unmirrored comes back as
// -30 once the body is mirrored, while the first call returns the plain difference, since the sign
// is applied twice.
float Joint2D::ReferenceAngle(const b2Body& connected, const b2Body& own) {
  float m = OwnMirror();
  if (!referenceSet_) {
    referenceLocal_ = m * (own.GetAngle() - connected.GetAngle());
    referenceSet_ = true;
  }
  return m * referenceLocal_;
}

void Joint2D::FillDef(b2JointDef& def) const {
  def.collideConnected = enableCollision_;
  def.userData.pointer = handle_;
}

void Joint2D::Remake() {
  DestroyJoint();
  // A true result means there is nothing to retry, not that a joint exists: a disabled joint also
  // returns true and is remade by OnEnable.
  pending_ = !TryCreate();
}

bool Joint2D::TryCreate() {
  if (!physics_ || !isActiveAndEnabled()) return true;
  Rigidbody2D* own = attachedRigidbody();
  if (!own) {
    if (!warnedNoBody_)
      Debug::LogError(LogText("Joint on \"", gameObject().name, "\" needs a Rigidbody2D on the same object; it does nothing"));
    // The error is logged once, while the false result keeps the joint pending in case a body is
    // added.
    warnedNoBody_ = true;
    return false;
  }
  Rigidbody2D* other = connected_.Get();
  if (hadConnected_ && !other) {
    // The connected body is gone: so is the joint.
    Destroy();
    return true;
  }
  if (!own->body_ || (other && !other->body_)) return false;
  // Box2D asserts when both ends are the same body.
  if (other == own) {
    if (!warnedNoBody_) Debug::LogError(LogText("Joint on \"", gameObject().name, "\" is connected to its own body; it does nothing"));
    warnedNoBody_ = true;
    return true;
  }
  b2Body* ob = own->body_;
  b2Body* cb = other ? other->body_ : physics_->ground_;
  // The Box2D body itself is not mirrored, so the anchor is: (1, 0) on a mirrored body becomes
  // (-1, 0).
  b2Vec2 ownLocal(anchor_.x * own->mirrorSign(), anchor_.y);
  if (autoConfigure_) {
    // Deriving the connected anchor from this world point makes both anchors coincide when the
    // joint is made.
    glm::vec2 w = ToGlm(ob->GetWorldPoint(ownLocal));
    connectedAnchor_ = other ? other->GetPoint(w) : w;
  }
  b2Vec2 conLocal = other ? b2Vec2(connectedAnchor_.x * other->mirrorSign(), connectedAnchor_.y) : ToB2(connectedAnchor_);
  joint_ = CreateJoint(*physics_->world_, cb, ob, conLocal, ownLocal);
  return true;
}

void Joint2D::DestroyJoint() {
  if (joint_ && physics_) physics_->world_->DestroyJoint(joint_);
  joint_ = nullptr;
}

// Box2D is already freeing the joint here, so it must not be destroyed again. The check below
// avoids a second Destroy for a component already on its way out.
void Joint2D::OnBox2DJointGone() {
  joint_ = nullptr;
  // One of the bodies was removed; a joint does not outlive its bodies.
  if (!IsDestroying() && !broken_) Destroy();
}

}  // namespace eng
