// Animators: bool parameters switching states, interpolated tracks, events and self-removing effects.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

// Counts calls of its operations and notes the animator's state time at each.
class Probe : public Component {
 public:
  void OnCreate() override {
    RegisterOperation("Ping", [this] {
      ++pings;
      // Looked up at each call; on an object without an animator the call is still counted, but no
      // time is noted.
      if (auto* a = gameObject().GetComponent<Animator>()) times.push_back(a->StateTime());
    });
    // This operation and the next remove or hide the object from inside the animator's own event
    // call, so the animator has to cope with losing its object while it is updating.
    RegisterOperation("OnAnimationEnd", [this] { gameObject().Destroy(); });
    RegisterOperation("Use", [this] { gameObject().SetActive(false); });
  }
  int pings = 0;
  std::vector<float> times;
};

// Two states joined both ways by the bool isOpen. Open runs for 1 s and blends position, scale and
// alpha linearly while the frame number jumps at its keys: at 0.5 s x is 5, alpha 0.5 and the
// frame 3. Closed is a still pose at x -20 with alpha 0, so the two states are easy to tell apart
// by position.
AnimatorControllerRef PanelController() {
  AnimationClip open{.name = "Open",
                     .length = 1,
                     .position = {{0, {0, 0, 0}}, {1, {10, -4, 0}}},
                     .scale = {{0, {1, 1, 1}}, {1, {2, 3, 1}}},
                     .alpha = {{0, 0.f}, {1, 1.f}},
                     .frame = {{0, 0}, {0.5f, 3}, {0.75f, 5}}};
  AnimationClip closed{.name = "Closed", .position = {{0, {-20, 0, 0}}}, .alpha = {{0, 0.f}}};
  return MakeController({.parameters = {{"isOpen", false}},
                         .states = {{"Closed", closed}, {"Open", open}},
                         .transitions = {{"Closed", "Open", {{"isOpen", true}}}, {"Open", "Closed", {{"isOpen", false}}}},
                         .defaultState = "Closed"});
}

// One object with an animator and a probe, built anew for each test. The hooks copy the animator's
// alpha and frame number into fields that start at -1, a value none of the clips produces.
class AnimatorTest : public test::WorldFixture {
 protected:
  AnimatorTest() {
    go = world->CreateObject("Panel");
    animator = go->AddComponent<Animator>();
    probe = go->AddComponent<Probe>();
    animator->SetAlphaHook([this](float a) { alpha = a; });
    animator->SetFrameHook([this](int f) { frame = f; });
  }
  // One clip with a Ping event, as the only state.
  void UseEventClip(float length, bool loop, std::vector<AnimationEvent> events) {
    AnimationClip clip{.name = "Fx", .length = length, .loop = loop, .events = std::move(events)};
    // No default state is named, so the tests count on the controller starting in its only state.
    animator->SetController(MakeController({.states = {{"Play", clip}}}));
  }
  GameObject* go = nullptr;
  Animator* animator = nullptr;
  Probe* probe = nullptr;
  float alpha = -1;
  int frame = -1;
};

TEST_F(AnimatorTest, BoolParameterSwitchesStatesBothWays) {
  animator->SetController(PanelController());
  EXPECT_EQ(animator->CurrentState(), "Closed");
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, -20);  // the default state's pose, before any frame
  Step(5, 0.02f);
  EXPECT_EQ(animator->CurrentState(), "Closed");

  animator->SetBool("isOpen", true);
  EXPECT_TRUE(animator->GetBool("isOpen"));
  // A parameter set between frames takes effect in the next frame, so one step is enough for the
  // switch.
  Step(1, 0.02f);
  EXPECT_EQ(animator->CurrentState(), "Open");
  // 60 × 0.02 = 1.2 s runs past the 1 s clip, which does not loop: the state stays Open and
  // reports that it has finished.
  Step(60, 0.02f);
  EXPECT_TRUE(animator->IsInState("Open"));
  EXPECT_TRUE(animator->StateFinished());

  animator->SetBool("isOpen", false);
  Step(1, 0.02f);
  EXPECT_EQ(animator->CurrentState(), "Closed");
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, -20);
  EXPECT_FLOAT_EQ(alpha, 0);

  // A hidden panel keeps its parameters; shown again it starts closed and follows them.
  go->SetActive(false);
  animator->SetBool("isOpen", true);
  EXPECT_TRUE(animator->GetBool("isOpen"));
  go->SetActive(true);
  // Showing the object starts the default state again; the parameter set while it was hidden is
  // acted on only by the next frame.
  EXPECT_EQ(animator->CurrentState(), "Closed");
  Step(1, 0.02f);
  EXPECT_EQ(animator->CurrentState(), "Open");
}

TEST_F(AnimatorTest, TracksInterpolateAtGivenTimes) {
  animator->SetController(PanelController());
  animator->SetBool("isOpen", true);
  // Expected values follow from the Open clip: 40 frames are 0.8 s, so x is 8, y is -3.2 and the y
  // scale is 1 + 0.8 × 2 = 2.6. The frame number holds 3 from 0.5 s and becomes 5 at 0.75 s. The
  // row of 80 frames checks that the clip holds its end pose. The row of 1 frame shows that the
  // frame making the switch already advances the new state by its 0.02 s.
  struct Case {
    int frames;  // of 0.02 s since the switch
    glm::vec3 position, scale;
    float alpha;
    int frame;
  } cases[] = {
      {0, {0, 0, 0}, {1, 1, 1}, 0, 0},           {1, {0.2f, -0.08f, 0}, {1.02f, 1.04f, 1}, 0.02f, 0},
      {25, {5, -2, 0}, {1.5f, 2, 1}, 0.5f, 3},   {40, {8, -3.2f, 0}, {1.8f, 2.6f, 1}, 0.8f, 5},
      {50, {10, -4, 0}, {2, 3, 1}, 1, 5},        {80, {10, -4, 0}, {2, 3, 1}, 1, 5},
  };
  int done = 0;
  for (auto& c : cases) {
    // One animator runs through all the rows, so only the difference is stepped, 15 frames from 25
    // to 40. Rows must stay in rising order.
    Step(c.frames - done, 0.02f);
    done = c.frames;
    if (c.frames == 0) continue;  // still closed until the first frame
    SCOPED_TRACE(c.frames);
    auto p = go->transform().localPosition();
    auto s = go->transform().localScale();
    EXPECT_NEAR(p.x, c.position.x, 1e-4);
    EXPECT_NEAR(p.y, c.position.y, 1e-4);
    EXPECT_NEAR(s.x, c.scale.x, 1e-4);
    EXPECT_NEAR(s.y, c.scale.y, 1e-4);
    EXPECT_NEAR(alpha, c.alpha, 1e-4);
    EXPECT_EQ(frame, c.frame);
  }
}

TEST_F(AnimatorTest, EventCallsTheOperationOncePerPassAtItsTime) {
  struct Case {
    float length;
    bool loop;
    float at;
    int frames;  // of 0.02 s
    int calls;
  } cases[] = {
      {1, false, 0.5f, 100, 1},   // once, then the clip holds its end
      {1, false, 1.f, 100, 1},    // an event at the very end fires
      {1, false, 0.f, 10, 1},     // and one at the start
      {0.4f, true, 0.1f, 50, 3},  // 1 s of a 0.4 s loop: 0.1, 0.5, 0.9
      {0.4f, true, 0.f, 50, 3},   // 0, 0.4, 0.8
      {0.4f, true, 0.4f, 50, 2},  // 0.4, 0.8
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << (c.loop ? " loop" : "") << " at " << c.at);
    probe->pings = 0;
    probe->times.clear();
    // Setting a new controller starts the clip from 0, so no time carries over from the previous
    // row.
    UseEventClip(c.length, c.loop, {{c.at, "Ping"}});
    Step(c.frames, 0.02f);
    EXPECT_EQ(probe->pings, c.calls);
    for (float t : probe->times) {
      // The call lands on the frame that reaches the event's time (in its pass, when looping).
      float sinceEvent = t - c.at;
      if (c.loop) {
        // Brings the difference into a single pass. The ten added lengths keep the value positive
        // when the loop has wrapped: an event at 0.4 seen at state time 0 gives -0.4 + 4 = 3.6, a
        // whole number of passes, so about 0.
        sinceEvent = std::fmod(sinceEvent + 10 * c.length, c.length);
        // Rounding can leave a call made right on time just short of a full length; without this
        // it would look almost a whole pass late.
        if (sinceEvent > c.length - 1e-3f) sinceEvent -= c.length;
      }
      EXPECT_GE(sinceEvent, -1e-4);
      // A call may come late by less than one frame; the small allowance covers the rounding of
      // summed frame times.
      EXPECT_LT(sinceEvent, 0.02f + 1e-4);
    }
  }
}

TEST_F(AnimatorTest, EventTimingOnTheExactFrame) {
  UseEventClip(1, false, {{0.5f, "Ping"}});
  // 24 × 0.02 = 0.48 s, one frame short of the event.
  Step(24, 0.02f);
  EXPECT_EQ(probe->pings, 0);
  Step(1, 0.02f);  // 25 × 0.02 reaches 0.5
  EXPECT_EQ(probe->pings, 1);
}

// A frame longer than the clip must not skip passes: 1 s covers two full loops of 0.4 s with two
// events each, and the first event of the third.
TEST_F(AnimatorTest, LongFrameOnALoopCallsEveryPassedEventInOrder) {
  UseEventClip(0.4f, true, {{0.1f, "Ping"}, {0.3f, "Ping"}});
  world->Frame(1.0f);  // passes 0.1 0.3 0.5 0.7 0.9
  EXPECT_EQ(probe->pings, 5);
}

// Takes the animator's controller away when its operation is called.
class Unhooker : public Component {
 public:
  void OnCreate() override {
    RegisterOperation("Unhook", [this] { gameObject().GetComponent<Animator>()->SetController(nullptr); });
  }
};

// The 0.5 s frame would pass all three events. Unhook comes first at 0.1, so both the Ping that
// shares its time and the later one must be dropped.
TEST_F(AnimatorTest, EventThatRemovesTheControllerEndsTheClipsEvents) {
  go->AddComponent<Unhooker>();
  UseEventClip(0.4f, true, {{0.1f, "Unhook"}, {0.1f, "Ping"}, {0.3f, "Ping"}});
  world->Frame(0.5f);
  EXPECT_EQ(animator->CurrentState(), "");
  EXPECT_EQ(probe->pings, 0) << "events of a clip whose controller is gone must not be called";
}

TEST_F(AnimatorTest, EventNamingAMissingOperationLogsAnError) {
  UseEventClip(0.5f, true, {{0.2f, "Nope"}});
  Step(40, 0.02f);  // 0.8 s: the event's time comes twice, at 0.2 and 0.7
  // The error comes with each failed call, not once per clip.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("\"Nope\"", LogLevel::Error));
  // The message has to name the object as well as the operation, so that a wrong event can be
  // traced to its place in a scene.
  EXPECT_TRUE(log.Contains("\"Panel\"", LogLevel::Error));
}

TEST_F(AnimatorTest, EffectThatDestroysItselfAtItsEndIsGoneAfterThatFrame) {
  auto fx = MakeTemplate("Blood", [](GameObject& root) {
    root.AddComponent<Probe>();
    AnimationClip clip{.name = "Splash", .length = 0.3f, .events = {{0.3f, "OnAnimationEnd"}}};
    root.AddComponent<Animator>()->SetController(MakeController({.states = {{"Splash", clip}}}));
  });
  // The Ref reads as empty once its object is gone, so it can still be tested after the
  // destruction, where a plain pointer would dangle.
  Ref<GameObject> a(world->Instantiate(fx, glm::vec3(1, 2, 0)));
  // 14 × 0.02 = 0.28 s, just before the event at the clip's end.
  Step(14, 0.02f);
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->IsDestroying());
  Step(1, 0.02f);  // reaches 0.3 s
  EXPECT_FALSE(a);
  EXPECT_EQ(world->Find("Blood"), nullptr);
  // A missing operation would have logged an error, so this shows the effect went through its own
  // OnAnimationEnd.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AnimatorTest, EffectThatHidesItselfRestartsWhenShownAgain) {
  UseEventClip(0.2f, false, {{0.1f, "Ping"}, {0.2f, "Use"}});
  // 10 × 0.02 = 0.2 s reaches both events: the Ping at 0.1 and the Use at the end, which hides the
  // object.
  Step(10, 0.02f);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(probe->pings, 1);
  go->SetActive(true);
  EXPECT_FLOAT_EQ(animator->StateTime(), 0);
  // The clip plays from the start again, so the same 10 frames bring the second Ping and hide the
  // object once more.
  Step(10, 0.02f);
  EXPECT_EQ(probe->pings, 2);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(AnimatorTest, UnscaledAnimatorMovesWhileTheWorldIsPaused) {
  auto* menu = world->CreateObject("Menu")->AddComponent<Animator>();
  menu->SetUpdateMode(AnimatorUpdateMode::Unscaled);
  menu->SetController(PanelController());
  animator->SetController(PanelController());
  menu->SetBool("isOpen", true);
  animator->SetBool("isOpen", true);
  world->time().timeScale = 0;
  // 25 × 0.02 = 0.5 s of unscaled time takes the menu halfway, to x 5. The other panel has
  // switched to Open but stays at that clip's time 0, so its x is 0 and no longer the closed -20.
  Step(25, 0.02f);
  EXPECT_NEAR(menu->transform().localPosition().x, 5, 1e-4);
  EXPECT_NEAR(go->transform().localPosition().x, 0, 1e-6);
  EXPECT_EQ(animator->CurrentState(), "Open");  // transitions still happen; time stands
}

TEST_F(AnimatorTest, AfterEndAndAnyStateTransitions) {
  AnimationClip closing{.name = "Closing", .length = 0.5f, .position = {{0, {0, 0, 0}}, {0.5f, {0, 5, 0}}}};
  AnimationClip idle{.name = "Idle", .loop = true};
  // Closing to Closed has no condition; its last value, true, makes it wait for the end of the
  // clip. The any-state transition leads to Idle from wherever the animator is.
  auto ctrl = MakeController({.parameters = {{"close", false}, {"reset", false}},
                              .states = {{"Idle", idle}, {"Closing", closing}, {"Closed", {}}},
                              .transitions = {{"Idle", "Closing", {{"close", true}}},
                                              {"Closing", "Closed", {}, true},
                                              {AnimatorController::kAnyState, "Idle", {{"reset", true}}}}});
  animator->SetController(ctrl);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  animator->SetBool("close", true);
  // 20 frames are 0.4 s of the 0.5 s clip; the 6 after them reach 0.52 s and pass its end.
  Step(20, 0.02f);
  EXPECT_EQ(animator->CurrentState(), "Closing");
  Step(6, 0.02f);
  EXPECT_EQ(animator->CurrentState(), "Closed");
  // Closed has an empty clip without a position track, so the object stays where Closing left it.
  EXPECT_NEAR(go->transform().localPosition().y, 5, 1e-4);
  // Cleared before the reset, as Idle would otherwise leave for Closing again.
  animator->SetBool("close", false);
  animator->SetBool("reset", true);
  Step(1, 0.02f);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  // The reset parameter is still true, so the any-state condition holds on each of these frames.
  Step(3, 0.02f);
  EXPECT_EQ(animator->CurrentState(), "Idle") << "the any-state transition must not re-enter its own target";
  EXPECT_LT(animator->StateTime(), 0.1f + 1e-4);
}

// Building a controller drops what it cannot use and logs it, and the rest still works. The five
// errors are the repeated parameter, the repeated state, the transition to an unknown state, the
// condition on an unknown parameter and the unknown default state, which falls back to S.
TEST_F(AnimatorTest, MistakesAreLoggedNotFatal) {
  auto ctrl = MakeController({.parameters = {{"a", false}, {"a", true}},
                              .states = {{"S", {}}, {"S", {}}},
                              .transitions = {{"S", "Nowhere", {}}, {"S", "S", {{"missing", true}}}},
                              .defaultState = "Lost"});
  EXPECT_EQ(ctrl->parameters.size(), 1u);
  EXPECT_EQ(ctrl->states.size(), 1u);
  EXPECT_TRUE(ctrl->transitions.empty());
  EXPECT_EQ(ctrl->defaultState, "S");
  EXPECT_EQ(log.Count(LogLevel::Error), 5);

  animator->SetController(ctrl);
  log.Clear();
  animator->SetBool("typo", true);
  EXPECT_FALSE(animator->GetBool("typo"));
  animator->Play("Nowhere");
  // Setting and reading an unknown parameter give one warning each; playing an unknown state is
  // the one error and leaves the current state alone.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(animator->CurrentState(), "S");

  // The keys are out of order, one has a time that is not a number, and no length is given. The
  // prepared clip drops the bad key with one error, sorts the other two and takes its length of 1
  // from the last key. The sample of 0.25 at 0.25 s comes out right only with the keys in order.
  AnimationClip bad{.name = "Bad", .position = {{1, {1, 0, 0}}, {std::nanf(""), {9, 9, 9}}, {0, {0, 0, 0}}}};
  log.Clear();
  AnimationClip ready = PrepareClip(bad);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  ASSERT_EQ(ready.position.size(), 2u);
  EXPECT_FLOAT_EQ(ready.length, 1);
  EXPECT_FLOAT_EQ(SampleTrack(ready.position, 0.25f).x, 0.25f);

  animator->SetController(nullptr);
  // Frames without a controller must pass quietly, with an empty state name.
  Step(2, 0.02f);
  EXPECT_EQ(animator->CurrentState(), "");
}

}  // namespace
