/*
 * Keeps the hinge settings in the component and copies them to a Box2D revolute joint, through the
 * definition when the joint is made and through ApplyLimitsAndMotor when a setter runs. A setting
 * changed while there is no joint is kept, and the next CreateJoint reads it. Callers see degrees
 * in the object's own turning sense; Box2D gets radians with the mirror applied.
 */
#include "engine/physics/HingeJoint2D.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  ApplyLimitsAndMotor();
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& l) {
  if (!std::isfinite(l.min) || !std::isfinite(l.max)) {
    Debug::LogWarning(LogText("HingeJoint2D on \"", gameObject().name, "\": a limit is not a number; kept the old limits"));
    return;
  }
  limits_ = l;
  if (limits_.min > limits_.max) std::swap(limits_.min, limits_.max);
  ApplyLimitsAndMotor();
}

void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  ApplyLimitsAndMotor();
}

void HingeJoint2D::SetMotor(const JointMotor2D& m) {
  motor_ = m;
  ApplyLimitsAndMotor();
}

void HingeJoint2D::ApplyLimitsAndMotor() {
  b2RevoluteJoint* j = revolute();
  if (!j) return;
  // In a mirrored body a turn one way looks like a turn the other way.
  float m = OwnMirror();
  // Negating a range also swaps its ends: limits of -10 to 30 degrees become -30 to 10 in a
  // mirrored body, so lo stays at or below hi.
  float lo = glm::radians(m > 0 ? limits_.min : -limits_.max);
  float hi = glm::radians(m > 0 ? limits_.max : -limits_.min);
  j->SetLimits(lo, hi);
  j->EnableLimit(useLimits_);
  j->SetMotorSpeed(glm::radians(motor_.motorSpeed) * m);
  j->SetMaxMotorTorque(std::fabs(motor_.maxMotorTorque));
  j->EnableMotor(useMotor_);
  // Body B is the own body (see FillPinnedDef); Box2D does not solve joints between sleeping
  // bodies.
  j->GetBodyB()->SetAwake(true);
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* own, const b2Vec2& connectedLocal,
                                   const b2Vec2& ownLocal) {
  b2RevoluteJointDef def;
  FillPinnedDef(def, connected, own, connectedLocal, ownLocal);
  float m = OwnMirror();
  def.lowerAngle = glm::radians(m > 0 ? limits_.min : -limits_.max);
  def.upperAngle = glm::radians(m > 0 ? limits_.max : -limits_.min);
  def.enableLimit = useLimits_;
  def.motorSpeed = glm::radians(motor_.motorSpeed) * m;
  def.maxMotorTorque = std::fabs(motor_.maxMotorTorque);
  def.enableMotor = useMotor_;
  return world.CreateJoint(&def);
}

float HingeJoint2D::jointAngle() const {
  b2RevoluteJoint* j = revolute();
  return j ? OwnMirror() * glm::degrees(j->GetJointAngle()) : 0.f;
}

float HingeJoint2D::jointSpeed() const {
  b2RevoluteJoint* j = revolute();
  return j ? OwnMirror() * glm::degrees(j->GetJointSpeed()) : 0.f;
}

}  // namespace eng
