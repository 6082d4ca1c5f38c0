// Single step of a paused world: exactly one physics step per step asked for, one a frame, with the
// game's clock moving on by the step's length (routines and delayed calls keep in time with the
// bodies), and nothing owed once the world runs again.
#include <gtest/gtest.h>

#include "engine/scene/Routine.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

struct Counter : Component {
  void OnFixedUpdate() override {
    ++fixedUpdates;
    EXPECT_FLOAT_EQ(world().time().deltaTime, world().time().fixedDeltaTime) << "a step is one step long";
  }
  void OnUpdate() override { frameSeconds.push_back(world().time().deltaTime); }
  int fixedUpdates = 0;
  std::vector<float> frameSeconds;
};

class SingleStep : public test::WorldFixture {
 protected:
  Counter* counter = nullptr;
  void SetUp() override {
    counter = world->CreateObject("counter")->AddComponent<Counter>();
    Step(10);
    world->time().timeScale = 0;
    Step(3);
  }
};

}  // namespace

TEST_F(SingleStep, SingleStepAdvancesExactlyOnePhysicsStepOfGameTime) {
  const int before = counter->fixedUpdates;
  const double timeBefore = world->time().time, fixedBefore = world->time().fixedTime;
  world->time().stepsPending = 1;
  Step();
  EXPECT_EQ(counter->fixedUpdates, before + 1);
  EXPECT_NEAR(world->time().time - timeBefore, world->time().fixedDeltaTime, 1e-6);
  EXPECT_NEAR(world->time().fixedTime - fixedBefore, world->time().fixedDeltaTime, 1e-6);
  EXPECT_FLOAT_EQ(counter->frameSeconds.back(), world->time().fixedDeltaTime) << "the frame's own length is the step's";
  // Then it stands still again, however many frames pass and however long they are.
  Step(20);
  Step(1, 2.f);
  EXPECT_EQ(counter->fixedUpdates, before + 1);
  EXPECT_NEAR(world->time().time - timeBefore, world->time().fixedDeltaTime, 1e-6);
  EXPECT_FLOAT_EQ(counter->frameSeconds.back(), 0.f);
}

TEST_F(SingleStep, SingleStepsAskedTogetherRunOneAFrame) {
  const int before = counter->fixedUpdates;
  world->time().stepsPending = 3;
  for (int frame = 1; frame <= 3; ++frame) {
    Step(1, 0.5f);  // a long frame still runs one step, not the frame's worth
    EXPECT_EQ(counter->fixedUpdates, before + frame);
  }
  Step(5);
  EXPECT_EQ(counter->fixedUpdates, before + 3);
  EXPECT_EQ(world->time().stepsPending, 0);
}

TEST_F(SingleStep, SingleStepIsDroppedWhenTheWorldRunsAgain) {
  world->time().stepsPending = 2;
  world->time().timeScale = 1;
  const int before = counter->fixedUpdates;
  Step(1, 0.02f);
  EXPECT_EQ(counter->fixedUpdates, before + 1) << "one step of running time, not the owed ones on top";
  EXPECT_EQ(world->time().stepsPending, 0);
  world->time().timeScale = 0;
  Step(5);
  EXPECT_EQ(counter->fixedUpdates, before + 1);
}

TEST_F(SingleStep, SingleStepWakesARoutineDueWithinTheStep) {
  struct Waiter : Component {
    bool woke = false;
    Routine Wait() {
      co_await WaitSeconds(0.03);
      woke = true;
    }
  };
  auto* waiter = world->CreateObject("waiter")->AddComponent<Waiter>();
  Step();
  waiter->StartRoutine(waiter->Wait());
  Step(30);
  EXPECT_FALSE(waiter->woke) << "paused";
  world->time().stepsPending = 1;
  Step();
  EXPECT_FALSE(waiter->woke) << "0.02 s of the 0.03 s";
  world->time().stepsPending = 1;
  Step();
  EXPECT_TRUE(waiter->woke);
}
