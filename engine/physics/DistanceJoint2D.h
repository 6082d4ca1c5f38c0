#pragma once
// Keeps the two anchors within a range of distances: a rope (any distance up to its length, no pull
// below it) or a spring (pulled toward its length with a stiffness and a damping).
#include "engine/physics/Joint2D.h"

namespace eng {

class DistanceJoint2D : public Joint2D {
 public:
  /// The rest length of a spring; the longest stretch of a rope (world units).
  float distance() const { return distance_; }
  void SetDistance(float d);
  /// A rope only holds the anchors apart up to its length (true); a spring keeps them at it (false).
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool on);
  /// A spring's stiffness as an oscillation frequency in hertz (0: rigid) and its damping ratio.
  float frequency() const { return frequency_; }
  float dampingRatio() const { return dampingRatio_; }
  void SetSpring(float frequencyHz, float dampingRatio);
  /// The anchors' distance now (0 while the joint is not made).
  float currentDistance() const;

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* own, const b2Vec2& connectedLocal,
                       const b2Vec2& ownLocal) override;

 private:
  float distance_ = 1.f;
  bool maxDistanceOnly_ = false;
  float frequency_ = 0.f;
  float dampingRatio_ = 0.f;
};

}  // namespace eng
