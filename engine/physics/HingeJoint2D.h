#pragma once
// A hinge: the two bodies share the anchor point and turn freely about it, within limits if asked,
// optionally driven by a motor. Angles are the own body's turn relative to the connected one, in degrees.
#include "engine/physics/Joint2D.h"

namespace eng {

class HingeJoint2D : public Joint2D {
 public:
  /// Whether the angle is kept within limits() (false at first).
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  /// The allowed angles, relative to the pose when the joint was first made; min above max is swapped.
  const JointAngleLimits2D& limits() const { return limits_; }
  void SetLimits(const JointAngleLimits2D& l);
  /// Whether the motor drives the hinge (false at first).
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  const JointMotor2D& motor() const { return motor_; }
  void SetMotor(const JointMotor2D& m);

  /// The current angle in degrees relative to the rest pose (0 while the joint is not made).
  float jointAngle() const;
  /// The current turning speed in degrees per second.
  float jointSpeed() const;

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* own, const b2Vec2& connectedLocal,
                       const b2Vec2& ownLocal) override;

 private:
  void ApplyLimitsAndMotor();
  b2RevoluteJoint* revolute() const { return static_cast<b2RevoluteJoint*>(joint()); }
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

}  // namespace eng
