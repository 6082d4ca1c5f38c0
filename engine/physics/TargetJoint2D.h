#pragma once
// Pulls a point of its body towards a target point in the world with a stiff spring, leaving the
// body free to turn about it: what a finger holding an item does. The point is the anchor (in the
// body's frame); the joint never has a connected body.
#include "engine/physics/Joint2D.h"

namespace eng {

class TargetJoint2D : public Joint2D {
 public:
  /// Where the anchor is pulled to, in world units; where the anchor was when the joint was made
  /// until set.
  glm::vec2 target() const;
  void SetTarget(const glm::vec2& worldPoint);
  /// How fast the spring closes the distance, in hertz (5 at first), and how strongly it is damped
  /// (1 at first: no overshoot), for a load of tunedMass (0, at first: this body's own mass; give
  /// the mass of all that hangs on the body to carry it as briskly).
  float frequency() const { return frequency_; }
  float dampingRatio() const { return dampingRatio_; }
  void SetSpring(float frequencyHz, float dampingRatio, float tunedMass = 0.f);
  /// The largest force the spring may pull with (1000 at first).
  float maxForce() const { return maxForce_; }
  void SetMaxForce(float force);

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* own, const b2Vec2& connectedLocal,
                       const b2Vec2& ownLocal) override;

 private:
  void ApplySpring();
  void Stiffness(const b2Body& own, float& stiffness, float& damping) const;
  b2MouseJoint* mouse() const { return static_cast<b2MouseJoint*>(joint()); }
  bool hasTarget_ = false;
  glm::vec2 target_{0.f};
  float frequency_ = 5.f;
  float dampingRatio_ = 1.f;
  float tunedMass_ = 0.f;
  float maxForce_ = 1000.f;
};

}  // namespace eng
