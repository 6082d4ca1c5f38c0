#pragma once
// The headless fixture: a world with a temporary data folder, a fixed clock, a captured log,
// and frames stepped at a fixed frame time.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "tests/support/TempDir.h"

namespace test {

class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture() { MakeWorld(); }
  /// The world goes before the test's own members, which its components may point at.
  void TearDown() override { world.reset(); }

  /// (Re)creates the world on the same data folder, as a second run of the game would.
  void MakeWorld(uint64_t seed = 1) {
    world.reset();
    eng::WorldConfig cfg;
    cfg.dataFolder = dir.path();
    cfg.seed = seed;
    cfg.clock = clock;
    world = std::make_unique<eng::World>(cfg);
  }
  /// Steps n frames of dt seconds each.
  void Step(int n = 1, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) world->Frame(dt);
  }
  /// Steps frames until at least this many game seconds have passed.
  void StepSeconds(double seconds, float dt = 1.f / 60.f) {
    double end = world->time().time + seconds;
    while (world->time().time + 1e-9 < end) world->Frame(dt);
  }
  /// Steps frames until at least this many unscaled seconds have passed (advertisements and
  /// menus count real time).
  void StepRealSeconds(double seconds, float dt = 1.f / 60.f) {
    double end = world->time().realtimeSinceStartup + seconds;
    while (world->time().realtimeSinceStartup + 1e-9 < end) world->Frame(dt);
  }

  TempDir dir;
  eng::LogCapture log;
  std::shared_ptr<eng::FixedClock> clock = std::make_shared<eng::FixedClock>(eng::DateTime{1766448000000});
  std::unique_ptr<eng::World> world;
};

}  // namespace test
