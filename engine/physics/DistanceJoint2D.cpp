/*
 * Builds a Box2D distance joint that acts as a rigid bar, a rope or a spring. Each setter stores
 * its values and calls Remake, so CreateJoint reads the fields afresh.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <algorithm>

namespace eng {

namespace {
// Box2D refuses lengths below its linear slop; a shorter rope is a knot.
constexpr float kShortest = 0.01f;
}  // namespace

void DistanceJoint2D::SetDistance(float d) {
  // With the floor as first argument, NaN also ends as the floor.
  distance_ = std::max(kShortest, d);
  Remake();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
  maxDistanceOnly_ = on;
  Remake();
}

void DistanceJoint2D::SetSpring(float frequencyHz, float dampingRatio) {
  frequency_ = std::max(0.f, frequencyHz);
  dampingRatio_ = std::max(0.f, dampingRatio);
  Remake();
}

float DistanceJoint2D::currentDistance() const {
  if (!joint()) return 0.f;
  return (joint()->GetAnchorA() - joint()->GetAnchorB()).Length();
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* own, const b2Vec2& connectedLocal,
                                      const b2Vec2& ownLocal) {
  b2DistanceJointDef def;
  FillDef(def);
  def.bodyA = connected;
  def.bodyB = own;
  def.localAnchorA = connectedLocal;
  def.localAnchorB = ownLocal;
  def.length = distance_;
  def.maxLength = distance_;
  def.minLength = maxDistanceOnly_ ? kShortest : distance_;
  // A rope ignores any frequency. For a distance of 2 the range is 2 to 2 for a bar, 0.01 to 2 for
  // a rope and 0.01 to 8 for a spring.
  if (maxDistanceOnly_ || frequency_ <= 0.f) {
    def.stiffness = 0.f;
    def.damping = 0.f;
  } else {
    // A spring pulls within its whole range.
    def.minLength = kShortest;
    def.maxLength = distance_ * 4.f;
    b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, connected, own);
  }
  return world.CreateJoint(&def);
}

}  // namespace eng
