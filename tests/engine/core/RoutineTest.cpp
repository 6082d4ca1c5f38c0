// Timed routines and delayed calls.
#include <gtest/gtest.h>

#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

struct Ticker : Component {
  std::vector<std::string> marks;
  Routine Scaled(double s) {
    marks.push_back("begin");
    co_await WaitSeconds(s);
    // Time is noted in whole hundredths; adding 0.5 rounds to nearest, so 0.4999 and 0.5001 both
    // give 50.
    marks.push_back("scaled@" + std::to_string(int(world().time().time * 100 + 0.5)));
  }
  Routine Real(double s) {
    co_await WaitRealSeconds(s);
    marks.push_back("real");
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      // The count is read after waking, so each mark names the frame that resumed the routine.
      marks.push_back("frame" + std::to_string(world().time().frameCount));
    }
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame();
      ++loops;
    }
  }
  Routine Fails() {
    co_await NextFrame();
    // Thrown after a wait, so the exception comes out while the world resumes the routine, not
    // inside StartRoutine.
    throw std::runtime_error("fuse broke");
  }
  int loops = 0;
};

class RoutineTest : public test::WorldFixture {
 protected:
  Ticker* t = nullptr;
  void SetUp() override { t = world->CreateObject("ticker")->AddComponent<Ticker>(); }
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenWakesOnTime) {
  t->StartRoutine(t->Scaled(0.5));
  EXPECT_EQ(t->marks, std::vector<std::string>{"begin"});
  // Nine frames of 0.05 leave the half-second wait one frame short; the tenth wakes it.
  StepSeconds(0.45, 0.05f);
  EXPECT_EQ(t->marks.size(), 1u);
  StepSeconds(0.05, 0.05f);
  ASSERT_EQ(t->marks.size(), 2u);
  EXPECT_EQ(t->marks[1], "scaled@50");
  EXPECT_EQ(world->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsPauseWithTheTimeScaleRealOnesDoNot) {
  t->StartRoutine(t->Scaled(1));
  t->StartRoutine(t->Real(1));
  world->time().timeScale = 0;
  // 70 frames of 1/60 s are about 1.17 real seconds, enough for the real wait, while scaled time
  // stands still.
  Step(70);
  EXPECT_EQ(t->marks, (std::vector<std::string>{"begin", "real"}));
  world->time().timeScale = 2;
  // At double speed 31 frames give about 1.03 scaled seconds, just past the wait of one.
  Step(31);
  EXPECT_EQ(t->marks.size(), 3u);
}

TEST_F(RoutineTest, NextFrameWaitsExactlyOneFrame) {
  long start = world->time().frameCount;
  t->StartRoutine(t->Frames(3));
  Step(3);
  // The first wake-up still sees the count from before Step(3), so the counter moves on only after
  // routines have run in a frame.
  EXPECT_EQ(t->marks, (std::vector<std::string>{"frame" + std::to_string(start), "frame" + std::to_string(start + 1),
                                                "frame" + std::to_string(start + 2)}));
}

TEST_F(RoutineTest, StopByHandleAndEndWithOwner) {
  RoutineHandle h = t->StartRoutine(t->Forever());
  Step(3);
  EXPECT_EQ(t->loops, 3);
  t->StopRoutine(h);
  // Stopping leaves the handle reading false, so it can be tested afterwards.
  EXPECT_FALSE(h);
  Step(3);
  EXPECT_EQ(t->loops, 3);

  t->StartRoutine(t->Forever());
  t->gameObject().SetActive(false);  // deactivation ends routines
  t->gameObject().SetActive(true);
  Step(2);
  // Still 3: switching the object back on does not revive a routine that deactivation ended.
  EXPECT_EQ(t->loops, 3);
  // An empty routine has nothing to run and gives back an empty handle.
  EXPECT_FALSE(t->StartRoutine(Routine()));

  Ticker* other = world->CreateObject("other")->AddComponent<Ticker>();
  other->StartRoutine(other->Forever());
  other->gameObject().Destroy();
  Step(3);
  EXPECT_EQ(world->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatThrowsIsLoggedAndEnds) {
  t->StartRoutine(t->Fails());
  Step(2);
  EXPECT_TRUE(log.Contains("fuse broke", LogLevel::Error));
  EXPECT_EQ(world->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
  struct SelfDestruct : Component {
    Routine Run() {
      co_await WaitSeconds(0.1);
      // Destroy only marks the object, so the routine can go on to its next wait. Object and
      // routine are gone by the end of the frame, and resuming after that would touch freed
      // memory.
      gameObject().Destroy();
      co_await NextFrame();
      ++after;
    }
    int after = 0;
  };
  auto* s = world->CreateObject("s")->AddComponent<SelfDestruct>();
  // The raw pointer dangles once the object is freed; only the weak reference may be asked
  // afterwards.
  Ref<SelfDestruct> ref(s);
  s->StartRoutine(s->Run());
  Step(20);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, InvokeCallsANamedOperationAfterTheDelay) {
  int removed = 0;
  t->RegisterOperation("DestroyObj", [&] { ++removed; });
  t->Invoke("DestroyObj", 2.f);
  StepSeconds(1.9);
  EXPECT_EQ(removed, 0);
  StepSeconds(0.2);
  EXPECT_EQ(removed, 1);
  t->Invoke("Missing", 1.f);
  // No time has passed since the call: an unknown name is reported by Invoke itself, not when the
  // delay runs out.
  EXPECT_TRUE(log.Contains("no operation \"Missing\"", LogLevel::Error));
  t->Invoke("DestroyObj", 0.5f);
  t->CancelInvoke();
  StepSeconds(1);
  EXPECT_EQ(removed, 1);
  t->Invoke("DestroyObj", 0.5f);
  // The pending call goes with its owner, so the count stays at 1.
  t->gameObject().Destroy();
  StepSeconds(1);
  EXPECT_EQ(removed, 1);
}

TEST_F(RoutineTest, DelayedObjectDestroy) {
  Ref<GameObject> smoke(world->CreateObject("smoke"));
  world->Destroy(smoke.Get(), 1.f);
  StepSeconds(0.9);
  EXPECT_TRUE(smoke);
  StepSeconds(0.2);
  EXPECT_FALSE(smoke);
}

TEST_F(RoutineTest, ADelayedCallCancelledByAnEarlierOneOfTheSameFrameDoesNotRun) {
  auto* hidden = world->CreateObject("hidden")->AddComponent<Ticker>();
  auto* cancelled = world->CreateObject("cancelled")->AddComponent<Ticker>();
  int ran = 0;
  // All three calls fall due in the same frame and this one was registered first. It stops the
  // others in two ways, by deactivating the owner and by cancelling, so a call must be checked
  // again just before it runs.
  t->InvokeAfter(0.5f, [&] {
    hidden->gameObject().SetActive(false);
    cancelled->CancelInvoke();
  });
  hidden->InvokeAfter(0.5f, [&] { ++ran; });
  cancelled->InvokeAfter(0.5f, [&] { ++ran; });
  StepSeconds(0.6);
  EXPECT_EQ(ran, 0);
}
