#pragma once
// The swept test that keeps fast bodies from passing through others while Box2D's own continuous
// collision stage is off. Box2D's time-of-impact pass costs most of a step in piles of jointed limbs;
// this test only looks at the few bodies that moved further than their own thickness in one step.
#include <cstdint>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

namespace eng {

/// A body to check after a step, with where it was before the step.
struct SweepCandidate {
  b2Body* body = nullptr;
  b2Vec2 startPosition{0, 0};
  float startAngle = 0;
  /// Velocity before the step: Box2D caps a step's move at 2 units, so a faster bullet is carried the
  /// rest of the way here.
  b2Vec2 startVelocity{0, 0};
  /// A bullet is tested against every other body; an ordinary body only against static ones.
  bool bullet = false;
  /// The body's smallest extent; a body that moves less than this in a step is not tested.
  float thickness = 0;
};

/// Where a swept body was stopped.
struct SweepHit {
  b2Body* body = nullptr;
  b2Fixture* fixture = nullptr;
  b2Fixture* otherFixture = nullptr;
  b2Vec2 point{0, 0};
  /// Points from the other fixture towards the swept body.
  b2Vec2 normal{0, 0};
  float fraction = 0;
};

/// The smallest side of the box around a body's solid fixtures (0 for a body without one).
float BodyThickness(const b2Body& body);

/// Tests every candidate that moved further than its thickness: casts its solid fixtures from the old
/// position to the new one against the fixtures the filter lets it touch, puts the body just before the
/// first hit (keeping its velocity, so the next step resolves the touch) and appends the hit. A bullet
/// faster than Box2D's cap is swept over its whole move and keeps its full speed.
void SweepFastBodies(b2World& world, float dt, const std::vector<SweepCandidate>& candidates, b2ContactFilter& filter,
                     std::vector<SweepHit>& hits);

}  // namespace eng
