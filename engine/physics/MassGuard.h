#pragma once
// Box2D works a body's mass out again inside CreateFixture, DestroyFixture, SetType and
// SetFixedRotation, and aborts the program when the turning inertia vanishes in float rounding (an
// absurdly thin or far-off shape, or half of a shape while it is being rebuilt). These helpers keep
// those calls away from it: they run with every fixture's density at zero, and the mass is then set
// once from a double-precision sum that falls back safely on a degenerate body.
#include <vector>

#include <box2d/box2d.h>

namespace eng {

/// Runs fn with the densities of the body's fixtures at zero, then puts back the densities of the
/// fixtures that still exist (fixtures fn destroys are skipped; fixtures it creates keep theirs).
template <class F>
void WithoutMassUpdates(b2Body* body, F&& fn) {
  std::vector<std::pair<b2Fixture*, float>> saved;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    saved.emplace_back(f, f->GetDensity());
    f->SetDensity(0.f);
  }
  fn();
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    for (auto& [old, density] : saved)
      if (old == f) f->SetDensity(density);
}

/// Sets a dynamic body's mass from its fixtures (or, with explicitMass > 0, that mass spread the same
/// way). Returns false when the shapes give no usable turning inertia: the mass then sits at the body's
/// origin with a small inertia, so the body still turns and Box2D keeps running.
bool SetMassFromFixtures(b2Body* body, float explicitMass);

}  // namespace eng
