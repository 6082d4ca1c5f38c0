/*
 * Each test builds a small scene, steps it with fixed frame times, and checks where the hand
 * stands, which picture it shows and how many routines run. The controller records the hand's
 * resting place on its first frame, so a scene must be wired before that frame. From then on
 * StartAnim begins the loop of pause, slide, picture swap and slide back, and StopAnimation ends
 * it. The closing test repeats the slide on a rendered canvas, where the layout pass also has a
 * say in the hand's position.
 */
#include <cmath>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/tutorial/TutoController.h"
#include "tests/support/WorldFixture.h"

using game::TutoController;

namespace {

// 1/64 s frames keep game time exact in binary, so the 0.2 s waits end on a known frame (the 13th).
constexpr float kDt = 1.f / 64.f;
// 12 frames are 0.1875 s, still short of 0.2 s; 13 frames are 0.203125 s, so the wait ends on the
// 13th and the first slide step falls in that same frame.
constexpr int kPauseFrames = 13;

class TutoControllerTest : public test::WorldFixture {
 protected:
  // The scene as it is built: a tutorial object, the hand image, and the marker it slides to.
  void Build(bool withHand = true, bool withTarget = true) {
    // The wiring must be finished before the Step at the end: that frame records the hand's
    // position as StartPos and raises the marker. The image is wired even when the hand is left
    // out, so Shown() still works then.
    eng::GameObject* handGo = world->CreateObject("Hand");
    handGo->transform().SetPosition(kStart);
    image = handGo->AddComponent<eng::Image>();
    target = world->CreateObject("Target");
    target->transform().SetPosition(kMarker);
    tuto = world->CreateObject("Tuto")->AddComponent<TutoController>();
    if (withHand) tuto->_hand = handGo;
    if (withTarget) tuto->_pointToMoveTo = target;
    tuto->_arrowImg = image;
    tuto->_arrowFinger = finger;
    tuto->_arrowHand = palm;
    hand = handGo;
    Step(1, kDt);  // before-first-frame work
  }
  glm::vec3 HandPos() const { return hand->transform().position(); }
  // Read from the live marker, because start-up moves it: after Build the goal is (300, 140, 0),
  // not kMarker.
  glm::vec3 Goal() const { return target->transform().position(); }
  bool Shown() const { return image->gameObject().activeSelf(); }
  // Steps until pred holds; returns the frames stepped, or -1 when it never did within max.
  int StepUntil(const std::function<bool()>& pred, int max = 2000) {
    // The predicate is tested after a step, not before, so a condition that already holds still
    // costs one frame and returns 1.
    for (int i = 1; i <= max; ++i) {
      Step(1, kDt);
      if (pred()) return i;
    }
    return -1;
  }

  static constexpr glm::vec3 kStart{10.f, 20.f, 0.f};
  static constexpr glm::vec3 kMarker{300.f, 40.f, 0.f};
  // The two pictures are told apart by comparing these handles, never by their pixels.
  std::shared_ptr<eng::Sprite> finger = eng::Sprite::Create(nullptr);
  std::shared_ptr<eng::Sprite> palm = eng::Sprite::Create(nullptr);
  // Objects and components belong to the world; these pointers are null until Build and must not
  // be used once their object is destroyed or the world is replaced.
  eng::GameObject* hand = nullptr;
  eng::GameObject* target = nullptr;
  eng::Image* image = nullptr;
  TutoController* tuto = nullptr;
};

TEST_F(TutoControllerTest, StartUpRecordsTheRestingPlaceRaisesTheMarkerAndHidesTheHand) {
  Build();
  EXPECT_EQ(tuto->StartPos(), kStart);
  EXPECT_EQ(Goal(), kMarker + glm::vec3(0.f, 100.f, 0.f));
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(tuto->IsPlayingAnimation());
}

// With present false the preference is never written and value is not used.
struct TutoFlag {
  bool present;
  int value;
  bool plays;
};
class TutoControllerFlag : public TutoControllerTest, public ::testing::WithParamInterface<TutoFlag> {};

TEST_P(TutoControllerFlag, PlaysOnlyWhileTheTutorialIsNotDone) {
  // Written before Build, so the flag is in place from the controller's first frame on.
  if (GetParam().present) world->prefs().SetInt("wasTuto", GetParam().value);
  Build();
  tuto->StartAnim();
  EXPECT_EQ(Shown(), GetParam().plays);
  EXPECT_EQ(tuto->IsPlayingAnimation(), GetParam().plays);
  EXPECT_EQ(world->RunningRoutineCount(), GetParam().plays ? 1u : 0u);
  // 18 frames: the pause ends on the 13th, so a hand that plays has made several slide steps,
  // while a refused start leaves it exactly at kStart.
  Step(kPauseFrames + 5, kDt);
  if (GetParam().plays) EXPECT_NE(HandPos(), kStart);
  else EXPECT_EQ(HandPos(), kStart);
}

// A missing flag and a stored 0 both play. The values 1, 7 and -1 all block it, so a check for
// exactly 1 or for a positive number would fail here.
INSTANTIATE_TEST_SUITE_P(Cases, TutoControllerFlag,
                         ::testing::Values(TutoFlag{false, 0, true}, TutoFlag{true, 0, true}, TutoFlag{true, 1, false},
                                           TutoFlag{true, 7, false}, TutoFlag{true, -1, false}));

TEST_F(TutoControllerTest, AfterTheFirstSpawnOfAnEarlierRunTheHandStaysHidden) {
  world->prefs().SetInt("wasTuto", 1);
  // The flag has to outlive its world, so it is flushed before MakeWorld replaces that world.
  // Build comes afterwards because the fixture's pointers must refer to objects in the new one.
  ASSERT_TRUE(world->prefs().Flush());
  MakeWorld();
  Build();
  tuto->StartAnim();
  Step(60, kDt);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(HandPos(), kStart);
}

TEST_F(TutoControllerTest, WaitsThenSlidesAFractionOfTwiceTheFrameTimeEachFrame) {
  Build();
  tuto->StartAnim();
  EXPECT_EQ(image->sprite, finger);
  Step(kPauseFrames - 1, kDt);
  EXPECT_EQ(HandPos(), kStart) << "the hand moves before its 0.2 s pause is over";
  // The expected step is a fraction of the remaining way: 2 * 1/64 = 1/32. From (10, 20) to (300,
  // 140) the first step adds (9.0625, 3.75), giving (19.0625, 23.75). The next takes 1/32 of what
  // is then left, about (8.78, 3.63), so the hand slows down as it nears the goal.
  glm::vec3 goal = Goal();
  Step(1, kDt);
  glm::vec3 expected = kStart + (goal - kStart) * (2.f * kDt);
  EXPECT_NEAR(HandPos().x, expected.x, 1e-3f);
  EXPECT_NEAR(HandPos().y, expected.y, 1e-3f);
  glm::vec3 before = HandPos();
  Step(1, kDt);
  expected = before + (goal - before) * (2.f * kDt);
  EXPECT_NEAR(HandPos().x, expected.x, 1e-3f);
  EXPECT_NEAR(HandPos().y, expected.y, 1e-3f);
}

TEST_F(TutoControllerTest, SwapsThePictureAtTheTargetSlidesBackAndRepeats) {
  Build();
  tuto->StartAnim();
  Step(kPauseFrames, kDt);
  ASSERT_NE(HandPos(), kStart);
  // The distance starts near 314 and shrinks by 1/32 per frame, so it takes roughly 220 frames to
  // fall to 0.3, far below StepUntil's limit of 2000.
  int out = StepUntil([&] { return glm::distance(HandPos(), Goal()) <= 0.3f; });
  ASSERT_GT(out, 0);
  glm::vec3 arrived = HandPos();
  // The arrival is seen on the next frame's check; then a 0.2 s pause, still the finger, in place.
  Step(kPauseFrames, kDt);
  EXPECT_EQ(image->sprite, finger);
  // This is the 14th frame after the arrival: one to notice it and 13 for the pause that starts
  // there.
  Step(1, kDt);
  EXPECT_EQ(image->sprite, palm);
  EXPECT_EQ(HandPos(), arrived);
  // Another 0.2 s with the new picture before the way back starts.
  Step(kPauseFrames - 1, kDt);
  EXPECT_EQ(HandPos(), arrived);
  // The second pause begins in the frame of the swap, so its 13th frame already contains the first
  // step home.
  Step(1, kDt);
  EXPECT_LT(glm::distance(HandPos(), kStart), glm::distance(arrived, kStart));
  // Like the count on the way out, this one leaves out the first step of its slide, which was
  // taken just before, so the two can be compared.
  int back = StepUntil([&] { return glm::distance(HandPos(), kStart) <= 0.3f; });
  ASSERT_GT(back, 0);
  EXPECT_NEAR(back + 1, out, 2) << "both slides follow the same rule over about the same distance";
  // After the pause at home the loop starts over with the finger.
  Step(kPauseFrames, kDt);
  EXPECT_EQ(image->sprite, palm);
  Step(1, kDt);
  EXPECT_EQ(image->sprite, finger);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(tuto->IsPlayingAnimation());
  EXPECT_GT(StepUntil([&] { return glm::distance(HandPos(), Goal()) <= 0.3f; }), 0);
}

// With a 0.5 s frame the fraction is 2 * 0.5 = 1, the whole remaining way, so positions can be
// compared exactly. A frame this long also outlasts a 0.2 s pause.
TEST_F(TutoControllerTest, AVeryLongFrameReachesTheTargetInOneStep) {
  Build();
  tuto->StartAnim();
  Step(1, 0.5f);  // ends the first pause and takes one whole step
  EXPECT_EQ(HandPos(), Goal());
  Step(1, 0.5f);  // sees the arrival, pauses
  EXPECT_EQ(image->sprite, finger);
  Step(1, 0.5f);
  EXPECT_EQ(image->sprite, palm);
  EXPECT_EQ(HandPos(), Goal());
  Step(1, 0.5f);  // one step home
  EXPECT_EQ(HandPos(), kStart);
}

TEST_F(TutoControllerTest, StoppingMidSlidePutsTheHandBackAtOnceAndHidesIt) {
  Build();
  tuto->StartAnim();
  // The first of these 33 frames to move the hand is the 13th, so it has made 21 steps and is
  // about halfway, well away from both ends.
  Step(kPauseFrames + 20, kDt);
  ASSERT_NE(HandPos(), kStart);
  tuto->StopAnimation();
  EXPECT_EQ(HandPos(), kStart);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(tuto->IsPlayingAnimation());
  // The position and visibility are checked straight after the stop, but the routine is given one
  // frame to leave the world's count.
  Step(1, kDt);
  EXPECT_EQ(world->RunningRoutineCount(), 0u);
  Step(60, kDt);
  EXPECT_EQ(HandPos(), kStart);
  // A new start plays again from the resting place.
  tuto->StartAnim();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(image->sprite, finger);
}

TEST_F(TutoControllerTest, SceneControlsStartAndStopItByName) {
  Build();
  // Operations are looked up by text, so renaming a method would still compile; the returned true
  // shows that the name was found.
  EXPECT_TRUE(tuto->CallOperation("StartAnim"));
  EXPECT_TRUE(Shown());
  Step(kPauseFrames + 3, kDt);
  EXPECT_TRUE(tuto->CallOperation("StopAnimation"));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(HandPos(), kStart);
}

TEST_F(TutoControllerTest, StoppingWhileNothingPlaysChangesNothing) {
  Build();
  // The hand is shown and placed away from kStart on purpose: a stop that ran its clean-up anyway
  // would hide it and move it home.
  image->gameObject().SetActive(true);
  hand->transform().SetPosition({1.f, 2.f, 0.f});
  tuto->StopAnimation();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(HandPos(), glm::vec3(1.f, 2.f, 0.f));
}

TEST_F(TutoControllerTest, ASecondStartWhilePlayingRunsNoSecondRoutine) {
  Build();
  tuto->StartAnim();
  Step(kPauseFrames + 10, kDt);
  tuto->StartAnim();
  EXPECT_EQ(world->RunningRoutineCount(), 1u);
  tuto->StopAnimation();
  // 30 frames are about 0.47 s, longer than a pause, so a routine that survived the stop would
  // have moved the hand by now.
  Step(30, kDt);
  EXPECT_EQ(world->RunningRoutineCount(), 0u);
  EXPECT_EQ(HandPos(), kStart);
}

TEST_F(TutoControllerTest, WithoutAHandOrTargetItWarnsAndStaysHidden) {
  Build(false, true);
  tuto->StartAnim();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(world->RunningRoutineCount(), 0u);
  EXPECT_TRUE(log.Contains("not set", eng::LogLevel::Warning));
}

TEST_F(TutoControllerTest, AHandDestroyedWhilePlayingEndsTheRoutineAndStopStillHides) {
  Build();
  tuto->StartAnim();
  Step(kPauseFrames + 5, kDt);
  // The image sits on the same object and goes with it, so HandPos() and Shown() must not be
  // called after this.
  world->Destroy(hand);
  Step(3, kDt);
  EXPECT_EQ(world->RunningRoutineCount(), 0u);
  EXPECT_TRUE(log.Contains("destroyed", eng::LogLevel::Warning));
  tuto->StopAnimation();
  EXPECT_FALSE(tuto->IsPlayingAnimation());
}

TEST_F(TutoControllerTest, DeactivatingTheTutorialObjectLetsALaterStartPlayAgain) {
  Build();
  tuto->StartAnim();
  Step(kPauseFrames + 5, kDt);
  tuto->gameObject().SetActive(false);
  // Checked without a frame in between: if the controller still counted as playing, the next
  // StartAnim would be taken for a second start and ignored.
  EXPECT_FALSE(tuto->IsPlayingAnimation());
  tuto->gameObject().SetActive(true);
  tuto->StartAnim();
  EXPECT_TRUE(tuto->IsPlayingAnimation());
  EXPECT_EQ(world->RunningRoutineCount(), 1u);
}


// The hand as the game scene has it: an interface image on a canvas, drawn every frame. The layout
// pass must not pull the hand back to where the scene placed it.
class TutoControllerOnCanvas : public test::WorldFixture {
 protected:
  eng::GameObject* UI(const char* name, eng::GameObject* parent, glm::vec2 at, glm::vec2 size) {
    eng::GameObject* go = eng::CreateUIObject(*world, name, parent);
    auto* rt = go->GetComponent<eng::RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return go;
  }
};

TEST_F(TutoControllerOnCanvas, TheDrawnHandFollowsTheSlideAndGoesHomeWhenStopped) {
  auto renderer = eng::Renderer::CreateHeadless(640, 360);
  ASSERT_TRUE(renderer);
  eng::Renderer& r = world->AddSystem<eng::Renderer>(std::move(renderer));
  eng::GameObject* canvasGo = eng::CreateUIObject(*world, "Canvas", nullptr);
  auto* canvas = canvasGo->AddComponent<eng::Canvas>();
  canvas->scaleMode = eng::CanvasScaleMode::ConstantPixelSize;
  eng::GameObject* handGo = UI("Hand", canvasGo, {-200.f, -100.f}, {40.f, 40.f});
  auto* img = handGo->AddComponent<eng::Image>();
  img->color = eng::Color(1.f, 0.f, 0.f, 1.f);
  eng::GameObject* marker = UI("Target", canvasGo, {200.f, -200.f}, {10.f, 10.f});
  auto* tuto = world->CreateObject("Tuto")->AddComponent<TutoController>();
  tuto->_hand = handGo;
  tuto->_arrowImg = img;
  tuto->_pointToMoveTo = marker;
  // Drawing comes before the first step so that the layout has placed the hand by the time the
  // controller records StartPos. The anchored offset (-200, -100) from the centre gives (120, 80).
  r.Render(*world);
  Step(1, kDt);
  r.Render(*world);
  // Screen pixels: the canvas centre is (320, 180).
  glm::vec3 start = tuto->StartPos();
  EXPECT_NEAR(start.x, 120.f, 0.5f);
  EXPECT_NEAR(start.y, 80.f, 0.5f);
  EXPECT_NE(r.ReadPixel(120, 80), eng::Color32(255, 0, 0)) << "hidden before the animation starts";

  tuto->StartAnim();
  // Rendering after each step lets the layout act on each new position. The raised marker is at
  // (520, 80), and after 41 slide steps about 73% of the 400 pixels are covered, which puts the
  // hand near x = 411.
  for (int i = 0; i < kPauseFrames + 40; ++i) {
    Step(1, kDt);
    r.Render(*world);
  }
  glm::vec3 mid = handGo->transform().position();
  EXPECT_GT(mid.x, start.x + 100.f) << "the layout pulled the hand back";
  EXPECT_EQ(r.ReadPixel(int(mid.x), int(mid.y)), eng::Color32(255, 0, 0));
  ASSERT_TRUE(r.SaveScreenshot((dir.path() / "tuto-mid.png").string()));
  if (const char* keep = std::getenv("RP_KEEP_SHOTS")) r.SaveScreenshot(std::string(keep) + "/tuto-mid.png");

  tuto->StopAnimation();
  Step(1, kDt);
  r.Render(*world);
  EXPECT_NEAR(handGo->transform().position().x, start.x, 0.5f);
  EXPECT_NEAR(handGo->transform().position().y, start.y, 0.5f);
  EXPECT_NE(r.ReadPixel(int(mid.x), int(mid.y)), eng::Color32(255, 0, 0));
}

}  // namespace
