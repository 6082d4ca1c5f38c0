/*
 * Drives a Box2D mouse joint from settings kept in this object. The setters check and store values
 * whether or not a joint exists, then pass them on to a live one. CreateJoint applies the stored
 * values to a new joint, so settings made early are not lost.
 */
#include "engine/physics/TargetJoint2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

glm::vec2 TargetJoint2D::target() const {
  // A live joint's own target wins; the stored one answers only while there is no joint.
  if (b2MouseJoint* j = mouse()) return ToGlm(j->GetTarget());
  return target_;
}

void TargetJoint2D::SetTarget(const glm::vec2& p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
    Debug::LogWarning(LogText("TargetJoint2D on \"", gameObject().name, "\": the target is not a number; kept"));
    return;
  }
  target_ = p;
  hasTarget_ = true;
  if (b2MouseJoint* j = mouse()) j->SetTarget(ToB2(p));  // wakes the body
}

void TargetJoint2D::SetSpring(float frequencyHz, float dampingRatio, float tunedMass) {
  // The comparisons are negated so that NaN fails them too. One bad value rejects all three,
  // leaving the old spring whole.
  if (!(frequencyHz > 0) || !std::isfinite(frequencyHz) || !(dampingRatio >= 0) || !std::isfinite(dampingRatio) ||
      !(tunedMass >= 0) || !std::isfinite(tunedMass)) {
    Debug::LogWarning(LogText("TargetJoint2D on \"", gameObject().name, "\": a spring needs a frequency above zero; kept"));
    return;
  }
  frequency_ = frequencyHz;
  dampingRatio_ = dampingRatio;
  tunedMass_ = tunedMass;
  ApplySpring();
}

void TargetJoint2D::SetMaxForce(float force) {
  if (!(force >= 0) || !std::isfinite(force)) {
    Debug::LogWarning(LogText("TargetJoint2D on \"", gameObject().name, "\": the largest force must be zero or more; kept"));
    return;
  }
  maxForce_ = force;
  if (b2MouseJoint* j = mouse()) j->SetMaxForce(force);
}

void TargetJoint2D::ApplySpring() {
  b2MouseJoint* j = mouse();
  if (!j) return;
  float stiffness = 0, damping = 0;
  Stiffness(*j->GetBodyB(), stiffness, damping);
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
}

void TargetJoint2D::Stiffness(const b2Body& own, float& stiffness, float& damping) const {
  // With mass 2, 5 Hz and ratio 1, omega is about 31.4, stiffness about 1974 and damping about
  // 126.
  float mass = tunedMass_ > 0 ? tunedMass_ : own.GetMass();
  float omega = 2.f * b2_pi * frequency_;
  stiffness = mass * omega * omega;
  damping = 2.f * mass * dampingRatio_ * omega;
}

b2Joint* TargetJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* own, const b2Vec2&, const b2Vec2& ownLocal) {
  b2MouseJointDef def;
  FillDef(def);
  def.bodyA = connected;  // the ground: this joint has no connected body
  def.bodyB = own;
  // Made at the anchor, so the anchor is the body's point the spring pulls; then sent to the target.
  def.target = own->GetWorldPoint(ownLocal);
  def.maxForce = maxForce_;
  Stiffness(*own, def.stiffness, def.damping);
  auto* j = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
  // Without a set target the spring starts at rest, its target on the anchor.
  if (hasTarget_) j->SetTarget(ToB2(target_));
  return j;
}

}  // namespace eng
