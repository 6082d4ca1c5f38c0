/*
 * Checks a controller that pans, zooms and shakes an orthographic camera, and the settings slider
 * whose step sets the zoom speed. A typical test builds a small world, queues pointer events, runs
 * frames and reads back the camera's position or size. Queued events act when the next frame runs,
 * so the order is always queue, frame, check. The two controllers meet in the preferences: the
 * slider writes ZoomCameraSet and the camera's start reads it, so a step must be stored before
 * Build. The expected numbers rest on frames of 1/60 s and a 1280 x 720 screen.
 */
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Preferences.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/camera/ZoomSliderController.h"
#include "tests/support/WorldFixture.h"

using eng::InputEvent;
using game::CameraController;
using game::ZoomSliderController;

namespace {

// The pan distance depends on the frame time, so a different value here would change the expected
// positions throughout.
constexpr float kDt = 1.f / 60.f;
// The default screen is 1280 x 720; its centre looks at the camera's position.
constexpr glm::vec2 kCentre{640.f, 360.f};

// Shared set-up for the cases below. The parameterised fixtures derive from it too, so a helper
// changed here affects them all.
class CameraControllerTest : public test::WorldFixture {
 protected:
  CameraControllerTest() { Systems(); }

  // The services the game scene runs with: input, physics, then the event system that reads both.
  void Systems(bool withEvents = true) {
    // The pointer belongs to the current world. After MakeWorld, Systems must run again before
    // Queue is used, or events would go to the earlier world's input.
    input = &world->AddSystem<eng::Input>();
    world->AddSystem<eng::PhysicsWorld>();
    if (withEvents) world->AddSystem<eng::EventSystem>(*world);
  }
  // The camera and its controller; the first frame runs the controller's start.
  void Build(glm::vec3 cameraPos = {0.f, 10.f, -10.f}, float size = 10.f, bool withSlider = false) {
    eng::GameObject* camGo = world->CreateObject("Main Camera");
    // Nothing here hands the camera to the controller; it has to find it by itself during its
    // start.
    camGo->tag = "MainCamera";
    camGo->transform().SetPosition(cameraPos);
    cam = camGo->AddComponent<eng::Camera>();
    cam->orthographicSize = size;
    // The slider must exist and be assigned before the Frame below, because that frame runs the
    // start that sets its range, value and visibility.
    if (withSlider) MakeSlider();
    cc = world->CreateObject("CameraRig")->AddComponent<CameraController>();
    if (slider) cc->zoomSlider = slider;
    Frame();
  }
  void MakeCanvas() {
    // One canvas is shared, so a test can ask for a slider and a panel in any order without
    // getting two.
    if (canvas) return;
    canvas = eng::CreateUIObject(*world, "Canvas", nullptr);
    canvas->AddComponent<eng::Canvas>();
  }
  void MakeSlider() {
    MakeCanvas();
    eng::GameObject* go = eng::CreateUIObject(*world, "ZoomSlider", canvas);
    slider = go->AddComponent<eng::Slider>();
  }
  // An interface panel over the whole screen.
  void MakePanel() {
    MakeCanvas();
    eng::GameObject* go = eng::CreateUIObject(*world, "Panel", canvas);
    go->GetComponent<eng::RectTransform>()->StretchToParent();
    go->AddComponent<eng::Image>();
  }
  // A static 2 x 2 box around a world point.
  void MakeItem(glm::vec2 at) {
    eng::GameObject* go = world->CreateObject("Item");
    go->transform().SetPosition(glm::vec3(at, 0.f));
    go->AddComponent<eng::BoxCollider2D>()->SetSize({2.f, 2.f});
  }
  // Events wait in the input system until Frame. Several queued together are handled in the same
  // frame, which the pinch tests need to move both fingers at once.
  void Queue(const InputEvent& e) { input->QueueEvent(e); }
  void Frame(float dt = kDt) { world->Frame(dt); }
  glm::vec3 CamPos() const { return cam->transform().position(); }

  // Press, move by `by` pixels in one frame, and hold (no release).
  void MouseDrag(glm::vec2 from, glm::vec2 by) {
    // Press and move need separate frames: the press frame records where the pointer is, and the
    // next one measures the move from there.
    Queue(InputEvent::MouseDown(from));
    Frame();
    Queue(InputEvent::MouseMove(from + by));
    Frame();
  }

  // These point into the current world and do not own anything. They stay null until the helper
  // that fills each has run, and Build uses a null slider to mean there is none to assign.
  eng::Input* input = nullptr;
  eng::Camera* cam = nullptr;
  CameraController* cc = nullptr;
  eng::GameObject* canvas = nullptr;
  eng::Slider* slider = nullptr;
};

// ---- Start and the zoom-speed setting ------------------------------------------------------

struct SpeedCase {
  // Empty means the key is left unwritten, which differs from storing 0: the first gives speed 6,
  // the second gives 0.
  std::optional<int> stored;
  float speed;
};
class CameraZoomSpeed : public CameraControllerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(CameraZoomSpeed, StartReadsTheStoredStepTimesOneAndAHalf) {
  // A player who never chose a step zooms at the fourth: half the zoom range in five wheel notches.
  if (GetParam().stored) world->prefs().SetInt("ZoomCameraSet", *GetParam().stored);
  // The preference has to be in place by now, since Build runs the frame in which the controller
  // reads it.
  Build();
  EXPECT_FLOAT_EQ(cc->zoomSpeed, GetParam().speed);
  EXPECT_EQ(cc->mainCamera.Get(), cam);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraZoomSpeed,
                         ::testing::Values(SpeedCase{std::nullopt, 6.f}, SpeedCase{1, 1.5f}, SpeedCase{3, 4.5f},
                                           SpeedCase{5, 7.5f}, SpeedCase{0, 0.f}));

// Follows a step the whole way round: 3.7 on the slider is cut to 3 and stored, a second world
// reads it, and its camera starts at 3 x 1.5 = 4.5.
TEST_F(CameraControllerTest, TheSettingsSliderStoresTheStepAndTheCameraReadsItNextStart) {
  eng::GameObject* go = eng::CreateUIObject(*world, "ZoomSpeed", nullptr);
  auto* setting = go->AddComponent<eng::Slider>();
  setting->minValue = 1.f;
  setting->maxValue = 5.f;
  auto* zs = go->AddComponent<ZoomSliderController>();
  zs->volumeSlider = setting;
  // The controller's start runs in this frame and puts the step into the slider, so the slider
  // must be assigned before it.
  Frame();
  EXPECT_FLOAT_EQ(setting->value(), float(CameraController::kDefaultZoomStep)) << "nothing stored: the default step";
  setting->SetValue(3.7f);
  EXPECT_EQ(zs->Value(), 3);
  EXPECT_EQ(world->prefs().GetInt("ZoomCameraSet", -1), 3);
  // The next scene load (another world on the same data folder) starts the camera with it.
  MakeWorld();
  Systems();
  Build();
  EXPECT_FLOAT_EQ(cc->zoomSpeed, 4.5f);
}

// Start moves the slider to the stored step, and that move must not write a different step back.
// All three places therefore have to agree on 4 afterwards.
TEST_F(CameraControllerTest, TheSettingsSliderShowsTheStoredStepWithoutOverwritingIt) {
  world->prefs().SetInt("ZoomCameraSet", 4);
  eng::GameObject* go = eng::CreateUIObject(*world, "ZoomSpeed", nullptr);
  auto* setting = go->AddComponent<eng::Slider>();
  setting->minValue = 1.f;
  setting->maxValue = 5.f;
  auto* zs = go->AddComponent<ZoomSliderController>();
  zs->volumeSlider = setting;
  Frame();
  EXPECT_FLOAT_EQ(setting->value(), 4.f);
  EXPECT_EQ(zs->Value(), 4);
  EXPECT_EQ(world->prefs().GetInt("ZoomCameraSet", -1), 4);
}

struct StepCase {
  float value;
  int stored;
};
class ZoomSliderStep : public CameraControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ZoomSliderStep, StoresTheValueTruncatedTowardZero) {
  auto* zs = world->CreateObject("ZoomSpeed")->AddComponent<ZoomSliderController>();
  Frame();
  // There is no slider in this test; the handler is called directly, so values outside a slider's
  // usual range can reach it.
  zs->OnSliderValueChanged(GetParam().value);
  EXPECT_EQ(zs->Value(), GetParam().stored);
  // The fallback is -99 and not -1 because -1 is a valid result in one case, and a missing key
  // would then pass unnoticed.
  EXPECT_EQ(world->prefs().GetInt("ZoomCameraSet", -99), GetParam().stored);
}

// Truncation goes toward zero on both sides, so -0.5 gives 0 and -1.5 gives -1. The value 1e12
// does not fit an int and is held at the largest one.
INSTANTIATE_TEST_SUITE_P(Cases, ZoomSliderStep,
                         ::testing::Values(StepCase{3.7f, 3}, StepCase{1.f, 1}, StepCase{2.999f, 2}, StepCase{-0.5f, 0},
                                           StepCase{-1.5f, -1}, StepCase{1e12f, 2147483647}));

// Converting NaN to an int is undefined in C++, so the handler has to turn it away before the
// conversion: the stored 2 stays and a warning is logged.
TEST_F(CameraControllerTest, ZoomSliderIgnoresAValueThatIsNotANumber) {
  world->prefs().SetInt("ZoomCameraSet", 2);
  auto* zs = world->CreateObject("ZoomSpeed")->AddComponent<ZoomSliderController>();
  Frame();
  zs->OnSliderValueChanged(std::nanf(""));
  EXPECT_EQ(world->prefs().GetInt("ZoomCameraSet", -1), 2);
  EXPECT_TRUE(log.Contains("not a number", eng::LogLevel::Warning));
}

// ---- Pan ------------------------------------------------------------------------------------

TEST_F(CameraControllerTest, DraggingOnEmptySpaceMovesTheViewAgainstThePointer) {
  Build();
  Queue(InputEvent::MouseDown(kCentre));
  Frame();
  EXPECT_TRUE(cc->isDragging);
  EXPECT_EQ(CamPos(), glm::vec3(0.f, 10.f, -10.f)) << "the press frame moves nothing";
  Queue(InputEvent::MouseMove(kCentre + glm::vec2(10.f, 0.f)));
  Frame();
  // 10 px x 0.1 x 1/60 s.
  EXPECT_NEAR(CamPos().x, -10.f * 0.1f / 60.f, 1e-6f);
  EXPECT_FLOAT_EQ(CamPos().y, 10.f);
  EXPECT_FLOAT_EQ(CamPos().z, -10.f);
  // The velocity is the distance moved in one frame, not per second: 10 x 0.1 / 60 = 0.0166667,
  // negative because the view moves against the pointer.
  EXPECT_NEAR(cc->velocity.x, -0.0166667f, 1e-6f);
  EXPECT_EQ(cc->velocity.z, 0.f);
  EXPECT_EQ(cc->lastMousePosition, kCentre + glm::vec2(10.f, 0.f));
  // Upwards on screen moves the view down.
  Queue(InputEvent::MouseMove(kCentre + glm::vec2(10.f, 30.f)));
  Frame();
  // Just the 30 px since the last frame count: 30 x 0.1 / 60 = 0.05, so y goes from 10 to 9.95.
  EXPECT_NEAR(CamPos().y, 10.f - 30.f * 0.1f / 60.f, 1e-5f);
}

TEST_F(CameraControllerTest, TheFirstFingerPansLikeTheMouse) {
  Build();
  Queue(InputEvent::FingerDown(0, kCentre));
  Frame();
  Queue(InputEvent::FingerMove(0, kCentre + glm::vec2(-60.f, 0.f)));
  Frame();
  // 60 px to the left gives 60 x 0.1 / 60 = 0.1 units to the right, the same scale as for the
  // mouse.
  EXPECT_NEAR(CamPos().x, 0.1f, 1e-5f);
  Queue(InputEvent::FingerUp(0, kCentre + glm::vec2(-60.f, 0.f)));
  Frame();
  EXPECT_FALSE(cc->isDragging);
  EXPECT_GT(CamPos().x, 0.1f) << "the glide goes on after the finger lifts";
}

// A pan step of exactly one world unit, then the release: the glide covers half the damped
// velocity each frame until the velocity is 0.01 or less (44 frames, 4.5 x (1 - 0.9^44) units).
TEST_F(CameraControllerTest, AfterReleaseTheViewGlidesWithDampingAndStops) {
  Build();
  MouseDrag(kCentre, {-600.f, 0.f});
  // The glide figures below assume a velocity of exactly 1 at release, so the test stops here if
  // the pan step was different.
  ASSERT_NEAR(CamPos().x, 1.f, 1e-5f);
  Queue(InputEvent::MouseUp(kCentre + glm::vec2(-600.f, 0.f)));
  Frame();
  // Damping comes first and then half is applied: 1 x 0.9 = 0.9, and half of that is 0.45. The
  // next frame gives 0.81 / 2 = 0.405.
  EXPECT_NEAR(CamPos().x, 1.f + 0.45f, 1e-5f);
  Frame();
  EXPECT_NEAR(CamPos().x, 1.f + 0.45f + 0.405f, 1e-5f);
  int frames = 2;
  float last = CamPos().x;
  // Two glide frames have already run, so counting starts at 2. The first frame without movement
  // ends the loop uncounted, and 200 is a cap in case the glide never stops.
  for (; frames < 200; ++frames) {
    Frame();
    if (CamPos().x == last) break;
    last = CamPos().x;
  }
  // After 43 frames the velocity is 0.9^43 = 0.0108, still above 0.01, so one more frame moves the
  // view. After 44 it is 0.0097 and the glide ends.
  EXPECT_EQ(frames, 44);
  EXPECT_NEAR(CamPos().x - 1.f, 4.5f * (1.f - std::pow(0.9f, 44.f)), 1e-4f);
  EXPECT_LE(glm::length(cc->velocity), 0.01f);
  EXPECT_GT(glm::length(cc->velocity), 0.f) << "the velocity is kept when the glide stops";
  Step(30);
  EXPECT_EQ(CamPos().x, last);
}

TEST_F(CameraControllerTest, ANewPressStopsAGlide) {
  Build();
  MouseDrag(kCentre, {-600.f, 0.f});
  Queue(InputEvent::MouseUp(kCentre + glm::vec2(-600.f, 0.f)));
  Frame();
  Frame();
  float x = CamPos().x;
  // The press clears the velocity as well as holding the view, so the ten frames that follow
  // cannot pick the old glide up again.
  Queue(InputEvent::MouseDown(kCentre));
  Frame();
  EXPECT_EQ(CamPos().x, x);
  EXPECT_EQ(glm::length(cc->velocity), 0.f);
  Step(10);
  EXPECT_EQ(CamPos().x, x);
}

// The view's centre is limited to x from -20 to 20 and y from 0 to 20. Each drag is long enough to
// pass a limit: from x = 18, 4200 px would lead to 25, and the view stops at 20.
struct BoundsCase {
  glm::vec3 start;
  glm::vec2 drag;  // pixels in one frame
  glm::vec2 end;
};
class CameraBounds : public CameraControllerTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(CameraBounds, PanAndGlideKeepTheCentreInsideTheBounds) {
  Build(GetParam().start);
  MouseDrag(kCentre, GetParam().drag);
  EXPECT_NEAR(CamPos().x, GetParam().end.x, 1e-5f);
  EXPECT_NEAR(CamPos().y, GetParam().end.y, 1e-5f);
  Queue(InputEvent::MouseUp(kCentre + GetParam().drag));
  // 80 frames outlast the longest glide here. A step of 10 units on both axes has length 14.14,
  // and at 0.9 a frame it falls to 0.01 after 69 frames.
  for (int i = 0; i < 80; ++i) {
    Frame();
    ASSERT_GE(CamPos().x, -20.f);
    ASSERT_LE(CamPos().x, 20.f);
    ASSERT_GE(CamPos().y, 0.f);
    ASSERT_LE(CamPos().y, 20.f);
  }
  EXPECT_NEAR(CamPos().x, GetParam().end.x, 1e-5f);
  EXPECT_NEAR(CamPos().y, GetParam().end.y, 1e-5f);
  EXPECT_FLOAT_EQ(CamPos().z, -10.f);
}

// 600 px in a 1/60 s frame is one world unit; the view moves against the pointer.
INSTANTIATE_TEST_SUITE_P(Cases, CameraBounds,
                         ::testing::Values(BoundsCase{{18.f, 10.f, -10.f}, {-4200.f, 0.f}, {20.f, 10.f}},
                                           BoundsCase{{-18.f, 10.f, -10.f}, {6000.f, 0.f}, {-20.f, 10.f}},
                                           BoundsCase{{0.f, 19.f, -10.f}, {0.f, -3000.f}, {0.f, 20.f}},
                                           BoundsCase{{0.f, 1.f, -10.f}, {0.f, 3000.f}, {0.f, 0.f}},
                                           BoundsCase{{19.f, 19.f, -10.f}, {-6000.f, -6000.f}, {20.f, 20.f}}));

TEST_F(CameraControllerTest, NewBoundsApplyToTheNextPan) {
  Build({0.f, 10.f, -10.f});
  // The rectangle is given as corner and size, so it allows x from -2 to 2 and y from 9 to 11. The
  // drag asks for 10 units on both axes and ends in the upper corner.
  cc->SetCameraBounds(eng::Rect(-2.f, 9.f, 4.f, 2.f));
  MouseDrag(kCentre, {-6000.f, -6000.f});
  EXPECT_NEAR(CamPos().x, 2.f, 1e-5f);
  EXPECT_NEAR(CamPos().y, 11.f, 1e-5f);
}

// The first three put something under the pointer; the last two leave the space empty and stop the
// controller itself.
enum class Blocker { Collider, Widget, WidgetWithoutEventSystem, CannotMove, Disabled };
class CameraNoPan : public CameraControllerTest, public ::testing::WithParamInterface<Blocker> {};

TEST_P(CameraNoPan, APressThatIsNotOnEmptySpaceOrNotAllowedPansNothing) {
  if (GetParam() == Blocker::WidgetWithoutEventSystem) {
    // The constructor has already added an event system, so this case needs a fresh world. It has
    // to come before Build, whose objects would be lost with the old world.
    MakeWorld();
    Systems(false);
  }
  Build();
  switch (GetParam()) {
    case Blocker::Collider: MakeItem({0.f, 10.f}); break;
    case Blocker::Widget:
    case Blocker::WidgetWithoutEventSystem: MakePanel(); break;
    case Blocker::CannotMove: cc->canToMove = false; break;
    case Blocker::Disabled: cc->SetEnabled(false); break;
  }
  Frame();
  MouseDrag(kCentre, {-600.f, 0.f});
  // A second move with the button still held checks that a refused press stays refused and does
  // not turn into a pan later.
  Queue(InputEvent::MouseMove(kCentre + glm::vec2(-1200.f, 300.f)));
  Frame();
  EXPECT_FALSE(cc->isDragging);
  EXPECT_EQ(CamPos(), glm::vec3(0.f, 10.f, -10.f));
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraNoPan,
                         ::testing::Values(Blocker::Collider, Blocker::Widget, Blocker::WidgetWithoutEventSystem,
                                           Blocker::CannotMove, Blocker::Disabled));

TEST_F(CameraControllerTest, APressBesideAnItemStillPans) {
  Build();
  // The box spans x from 4 to 6, so its nearest side is 4 x 36 = 144 px from the press.
  MakeItem({5.f, 10.f});  // 180 px right of the centre at size 10
  Frame();
  MouseDrag(kCentre, {-600.f, 0.f});
  EXPECT_NEAR(CamPos().x, 1.f, 1e-5f);
}

TEST_F(CameraControllerTest, WhileItCannotMoveAPanHoldsStillAndItsReleaseIsNotNoticed) {
  Build();
  MouseDrag(kCentre, {-600.f, 0.f});
  ASSERT_NEAR(CamPos().x, 1.f, 1e-5f);
  cc->canToMove = false;
  Queue(InputEvent::MouseMove(kCentre + glm::vec2(-1200.f, 0.f)));
  Frame();
  // The release comes in a frame where the controller may not move, so it goes unseen and
  // isDragging stays true.
  Queue(InputEvent::MouseUp(kCentre + glm::vec2(-1200.f, 0.f)));
  Frame();
  EXPECT_TRUE(cc->isDragging);
  EXPECT_NEAR(CamPos().x, 1.f, 1e-5f);
  // Allowed again, the pan that was never released goes on, measured from the last pointer it saw.
  cc->canToMove = true;
  // The last pointer position the pan saw was 600 px left of the centre, so this move counts 1200
  // px, or 2 units. The stop at 1200 px was passed while panning was off and is not used.
  Queue(InputEvent::MouseMove(kCentre + glm::vec2(-1800.f, 0.f)));
  Frame();
  EXPECT_NEAR(CamPos().x, 1.f + 2.f, 1e-4f);
}

TEST_F(CameraControllerTest, DisablingStopsPanZoomAndGlideAndKeepsThePanState) {
  Build();
  MouseDrag(kCentre, {-600.f, 0.f});
  Queue(InputEvent::MouseUp(kCentre + glm::vec2(-600.f, 0.f)));
  Frame();
  cc->SetEnabled(false);
  glm::vec3 held = CamPos();
  // The velocity must survive being disabled unchanged, with no damping meanwhile, because the
  // glide resumes from it once the controller is enabled.
  glm::vec3 v = cc->velocity;
  Queue(InputEvent::Wheel(3.f));
  Step(20);
  EXPECT_EQ(CamPos(), held);
  EXPECT_EQ(cam->orthographicSize, 10.f);
  EXPECT_EQ(cc->velocity, v);
  cc->SetEnabled(true);
  Frame();
  EXPECT_GT(CamPos().x, held.x) << "the glide picks up again";
}

// ---- Zoom -----------------------------------------------------------------------------------

struct WheelCase {
  float size;
  float notches;
  float expected;
};
class CameraWheel : public CameraControllerTest, public ::testing::WithParamInterface<WheelCase> {};

// At the default speed a notch is a tenth of the zoom range, counted in ratios: from 5 to 20 each
// notch multiplies the size by 4^0.1 = 1.1487.
TEST_P(CameraWheel, TheWheelChangesTheSizeWithinTheLimits) {
  Build({0.f, 10.f, -10.f}, GetParam().size);
  // The expected sizes hold for a speed factor of 1. A different default step would make them
  // wrong, and this check shows that as the cause.
  ASSERT_FLOAT_EQ(cc->ZoomSpeedFactor(), 1.f);
  Queue(InputEvent::Wheel(GetParam().notches));
  Frame();
  EXPECT_NEAR(cam->orthographicSize, GetParam().expected, 1e-4f);
  Frame();
  EXPECT_NEAR(cam->orthographicSize, GetParam().expected, 1e-4f) << "a notch zooms once";
}

// Results are cut to the range from 5 to 20: 19.9 x 1.1487 would be 22.86 and becomes 20. A camera
// that starts outside the range, at 25, is brought back to 20 by its first notch.
INSTANTIATE_TEST_SUITE_P(Cases, CameraWheel,
                         ::testing::Values(WheelCase{10.f, 1.f, 11.48698f}, WheelCase{10.f, -1.f, 8.70551f},
                                           WheelCase{10.f, 3.f, 15.15717f}, WheelCase{10.f, 0.5f, 10.71773f},
                                           WheelCase{19.9f, 1.f, 20.f}, WheelCase{5.1f, -1.f, 5.f},
                                           WheelCase{10.f, 100.f, 20.f}, WheelCase{10.f, -100.f, 5.f},
                                           WheelCase{25.f, 1.f, 20.f}));

// How many notches it takes to zoom from the closest to the farthest, per stored step: five for
// half the range at the default step, the slowest step four times as many, the fastest 2.5 times fewer.
struct RangeCase {
  std::optional<int> stored;
  int notchesEndToEnd;
};
class CameraWheelRange : public CameraControllerTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(CameraWheelRange, TheStepSetsHowManyNotchesCrossTheZoomRange) {
  if (GetParam().stored) world->prefs().SetInt("ZoomCameraSet", *GetParam().stored);
  Build({0.f, 10.f, -10.f}, 5.f);
  int notches = 0;
  // The small margin allows for rounding when the last notch should land on 20, and the cap of 100
  // ends the loop if the size stops growing.
  while (cam->orthographicSize < 20.f - 1e-3f && notches < 100) {
    Queue(InputEvent::Wheel(1.f));
    Frame();
    ++notches;
    // Zoom is counted in ratios, so halfway from 5 to 20 is 5 x 2 = 10 and not the average, 12.5.
    if (notches * 2 == GetParam().notchesEndToEnd) EXPECT_NEAR(cam->orthographicSize, 10.f, 0.05f) << "half the range, in ratios";
  }
  EXPECT_EQ(notches, GetParam().notchesEndToEnd);
}

// A notch covers step / 4 of a tenth of the range, so step 10 needs 10 / 2.5 = 4 notches. Steps 0
// and -5 need 40 like step 1: the factor has a floor, and the wheel still zooms when zoomSpeed is
// 0.
INSTANTIATE_TEST_SUITE_P(Steps, CameraWheelRange,
                         ::testing::Values(RangeCase{std::nullopt, 10}, RangeCase{4, 10}, RangeCase{1, 40}, RangeCase{2, 20},
                                           RangeCase{10, 4}, RangeCase{0, 40}, RangeCase{-5, 40}));

TEST_F(CameraControllerTest, ZoomLogsTheIncrementAndTheNewSize) {
  Build();
  Queue(InputEvent::Wheel(1.f));
  Frame();
  // The text has to match the first digits of 1.48698 and 11.48698, so a log rounded to two places
  // would print 1.49 and fail. The spelling and the double space are part of the match.
  EXPECT_TRUE(log.Contains("Icrement 1.48", eng::LogLevel::Info));
  EXPECT_TRUE(log.Contains("newZoom  11.48", eng::LogLevel::Info));
}

struct PinchCase {
  float before;  // finger distance in pixels
  float after;
  float size;
  float expected;
};
class CameraPinch : public CameraControllerTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(CameraPinch, TwoFingersZoomByTheChangeOfTheirDistance) {
  Build({0.f, 10.f, -10.f}, GetParam().size);
  glm::vec2 a{400.f, 300.f};
  Queue(InputEvent::FingerDown(0, a));
  Queue(InputEvent::FingerDown(1, a + glm::vec2(GetParam().before, 0.f)));
  Frame();
  // Two fingers landing must not zoom, as there is no earlier distance to compare with.
  EXPECT_FLOAT_EQ(cam->orthographicSize, GetParam().size);
  Queue(InputEvent::FingerMove(1, a + glm::vec2(GetParam().after, 0.f)));
  Frame();
  EXPECT_NEAR(cam->orthographicSize, GetParam().expected, 1e-4f);
}

// At the default speed the size follows the fingers' distance: spread from 100 to 104 px, the view
// shows 100/104 as much.
INSTANTIATE_TEST_SUITE_P(Cases, CameraPinch,
                         ::testing::Values(PinchCase{100.f, 104.f, 15.f, 14.42308f}, PinchCase{104.f, 100.f, 9.f, 9.36f},
                                           PinchCase{100.f, 200.f, 8.f, 5.f}, PinchCase{200.f, 100.f, 15.f, 20.f},
                                           PinchCase{100.f, 100.f, 12.f, 12.f}));

TEST_F(CameraControllerTest, PinchWritesThePreviousFingerPositionsToTheDebugLabel) {
  Build({0.f, 10.f, -10.f}, 15.f);
  MakeCanvas();
  auto* label = eng::CreateUIObject(*world, "Debug", canvas)->AddComponent<eng::Text>();
  label->raycastTarget = false;
  cc->debugMobile = label;
  Queue(InputEvent::FingerDown(0, {120.f, 48.5f}));
  Queue(InputEvent::FingerDown(1, {220.25f, 48.5f}));
  Frame();
  Queue(InputEvent::FingerMove(0, {118.f, 50.f}));
  Queue(InputEvent::FingerMove(1, {230.f, 50.f}));
  Frame();
  // The label shows where the fingers were before the move, with two decimals, and not the new
  // positions 118 and 230.
  EXPECT_EQ(label->text, "Mobile: (120.00, 48.50) (220.25, 48.50)");
}

// Finger 1 moves from 100 to 250, which changes its distance to finger 0 from 100 to 150 px. Read
// as a pinch, that would take the size from 12 to 8, so the third finger must rule it out.
TEST_F(CameraControllerTest, OneOrThreeFingersDoNotZoom) {
  Build({0.f, 10.f, -10.f}, 12.f);
  Queue(InputEvent::FingerDown(0, {100.f, 100.f}));
  Queue(InputEvent::FingerDown(1, {200.f, 100.f}));
  Queue(InputEvent::FingerDown(2, {300.f, 100.f}));
  Frame();
  Queue(InputEvent::FingerMove(1, {250.f, 100.f}));
  Frame();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 12.f);
}

TEST_F(CameraControllerTest, OnATouchDeviceTheSliderIsShownAndCarriesEveryZoom) {
  // The platform has to be set before Build, whose frame decides whether the slider is shown.
  input->SetMobilePlatformOverride(true);
  Build({0.f, 10.f, -10.f}, 10.f, true);
  EXPECT_TRUE(slider->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(slider->minValue, 5.f);
  EXPECT_FLOAT_EQ(slider->maxValue, 20.f);
  EXPECT_FLOAT_EQ(slider->value(), 10.f);
  Queue(InputEvent::Wheel(1.f));
  Frame();
  EXPECT_NEAR(slider->value(), 11.48698f, 1e-4f);
  EXPECT_NEAR(cam->orthographicSize, 11.48698f, 1e-4f);
  // The player moves the slider itself.
  slider->SetValue(17.f);
  // No frame runs in between: a change of the slider reaches the camera at once. On a touch device
  // the controller zooms through the slider, which keeps the two equal.
  EXPECT_FLOAT_EQ(cam->orthographicSize, 17.f);
  // The argument is added to the size, unlike a wheel notch, which multiplies it: 17 + 5 = 22 is
  // cut to 20, and 20 - 2.5 gives 17.5.
  cc->OnZoomByFinger(5.f);
  EXPECT_FLOAT_EQ(slider->value(), 20.f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 20.f);
  cc->OnZoomByFinger(-2.5f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 17.5f);
}

TEST_F(CameraControllerTest, OnADesktopTheSliderIsHiddenAndTheWheelSetsTheCamera) {
  input->SetMobilePlatformOverride(false);
  Build({0.f, 10.f, -10.f}, 10.f, true);
  EXPECT_FALSE(slider->gameObject().activeSelf());
  Queue(InputEvent::Wheel(-2.f));
  Frame();
  EXPECT_NEAR(cam->orthographicSize, 7.57858f, 1e-4f);
  // The hidden slider keeps the size it was given at start and does not follow the wheel.
  EXPECT_FLOAT_EQ(slider->value(), 10.f);
}

TEST_F(CameraControllerTest, ZoomByFingerWithoutASliderZoomsTheCameraWithinTheLimits) {
  Build({0.f, 10.f, -10.f}, 10.f);
  cc->OnZoomByFinger(4.f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 14.f);
  cc->OnZoomByFinger(40.f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 20.f);
}

// ---- The ground the view rests on -------------------------------------------------------------

// The ground at y = 0 and the catalogue's edge at screen row 180 (of 720).
class CameraGround : public CameraControllerTest {
 protected:
  void SetUp() override {
    // Build comes first because it creates the controller whose ground settings follow.
    Build({0.f, 10.f, -10.f}, 10.f);
    cc->groundLevel = 0.f;
    cc->floorRow = 180.f;
  }
  // Rows count upwards from the bottom of the screen, so ground below the view's centre has a row
  // under 360, and a larger row means it stands higher on screen.
  float GroundRow() const { return cam->WorldToScreenPoint({0.f, 0.f, 0.f}).y; }
  void WheelAt(glm::vec2 at, float notches) {
    // The move is queued ahead of the wheel so that the zoom in this frame is made about the new
    // pointer position.
    Queue(InputEvent::MouseMove(at));
    Queue(InputEvent::Wheel(notches));
    Frame();
  }
};

TEST_F(CameraGround, RestingOnTheEdgeTheGroundStaysThereWhereverThePointerZooms) {
  cam->transform().SetPosition({0.f, 5.f, -10.f});  // row 360 - 5 * 36 = 180: resting on the edge
  ASSERT_NEAR(GroundRow(), 180.f, 1e-3f);
  // The notches for one pointer add up to zero, so each pointer starts again from size 10. The
  // sizes between, 7.58 and 11.49, stay clear of the limits, so the zoom takes full effect.
  for (glm::vec2 at : {glm::vec2(640.f, 700.f), glm::vec2(100.f, 400.f), glm::vec2(1200.f, 200.f)})
    for (float notches : {-2.f, 3.f, -1.f}) {
      const float x = cam->ScreenToWorldPoint(glm::vec3(at, 0.f)).x;
      WheelAt(at, notches);
      EXPECT_NEAR(GroundRow(), 180.f, 0.01f) << "at " << at.x << ", " << at.y;
      EXPECT_NEAR(cam->WorldToScreenPoint({x, 0.f, 0.f}).x, at.x, 0.01f) << "across, the pointer's point stays";
    }
}

TEST_F(CameraGround, ShowingEarthTheZoomShowsNoMoreOfItThanBefore) {
  cam->transform().SetPosition({0.f, 3.f, -10.f});  // the ground at row 252: 2 units of earth above the edge
  const float earthBefore = cam->ScreenToWorldPoint({640.f, 180.f, 0.f}).y;
  ASSERT_NEAR(earthBefore, -2.f, 1e-4f);
  // Keeping the pointer's point fixed would put the world height at the edge near -8.7, showing
  // over four times as much earth. The view gives up the pointer's height to prevent that.
  WheelAt({640.f, 650.f}, 3.f);  // out, about a point high in the sky: the ground would rise
  EXPECT_GE(cam->ScreenToWorldPoint({640.f, 180.f, 0.f}).y, earthBefore - 1e-4f) << "no deeper than before";
  EXPECT_GE(GroundRow(), 180.f - 1e-3f);
  WheelAt({640.f, 700.f}, -4.f);  // in, about the top: the ground would sink under the edge
  EXPECT_NEAR(GroundRow(), 180.f, 0.01f) << "the ground stops on the edge";
}

TEST_F(CameraGround, OutOfSightTheZoomKeepsThePointerUntilTheGroundComesUpToTheEdge) {
  // The ground is at row 360 - 14 * 36 = -144, below the screen, so the edge has no say yet and
  // the zoom can keep the pointer's point.
  cam->transform().SetPosition({0.f, 14.f, -10.f});  // the ground far below the view
  const glm::vec2 at{900.f, 500.f};
  glm::vec3 held = cam->ScreenToWorldPoint(glm::vec3(at, 0.f));
  WheelAt(at, -2.f);
  EXPECT_NEAR(cam->WorldToScreenPoint(held).y, at.y, 0.01f) << "in: the pointer's point stays";
  held = cam->ScreenToWorldPoint(glm::vec3(at, 0.f));
  WheelAt(at, 1.f);
  EXPECT_NEAR(cam->WorldToScreenPoint(held).y, at.y, 0.01f) << "out a little: still";
  // The size is 8.71 by now and six notches bring it to 20. The other six push against the limit,
  // and the ground must not leave the edge during them.
  for (int i = 0; i < 12; ++i) WheelAt({at.x, 650.f}, 1.f);  // about a point high up: the ground rises fast
  EXPECT_NEAR(GroundRow(), 180.f, 0.01f) << "out all the way: the ground has come up and rests on the edge";
}

// ---- Shake ----------------------------------------------------------------------------------

TEST_F(CameraControllerTest, AShakeStaysWithinItsMagnitudeAndEndsAtTheRestPosition) {
  Build({3.f, 7.f, -10.f});
  cc->TriggerExplosionShake();
  const glm::vec3 rest{3.f, 7.f, -10.f};
  float largest = 0.f;
  int frames = 0;
  // The loop ends with the shake's routine, so the frame count measures its length. The cap stops
  // the test if the routine never finishes.
  while (world->RunningRoutineCount() > 0 && frames < 1000) {
    glm::vec3 d = CamPos() - rest;
    ASSERT_LE(std::abs(d.x), 0.5f + 1e-6f);
    ASSERT_LE(std::abs(d.y), 0.5f + 1e-6f);
    ASSERT_EQ(d.z, 0.f);
    largest = std::max({largest, std::abs(d.x), std::abs(d.y)});
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 120, 1) << "two seconds of 1/60 s frames";
  EXPECT_GT(largest, 0.3f) << "the view did shake";
  EXPECT_EQ(CamPos(), rest);
}

TEST_F(CameraControllerTest, AnAnimationEventCanTriggerTheShakeByName) {
  Build();
  EXPECT_TRUE(cc->CallOperation("TriggerExplosionShake"));
  // One running routine shows that the call by name really started the shake and did not just
  // report success.
  EXPECT_EQ(world->RunningRoutineCount(), 1u);
  Step(2);
  EXPECT_NE(CamPos(), glm::vec3(0.f, 10.f, -10.f));
}

TEST_F(CameraControllerTest, AShakeStartedFromOutsideRunsWhileDisabledAndOverridesAPan) {
  Build();
  Queue(InputEvent::MouseDown(kCentre));
  Frame();
  // The shake takes its rest position as it starts, before the drag below. Putting that position
  // back at the end wipes out the one unit the drag asked for.
  cc->StartRoutine(cc->ShakeCamera(0.5f, 0.2f));
  Queue(InputEvent::MouseMove(kCentre + glm::vec2(-600.f, 0.f)));
  Frame();
  cc->SetEnabled(false);
  Step(40);
  EXPECT_EQ(world->RunningRoutineCount(), 0u);
  EXPECT_EQ(CamPos(), glm::vec3(0.f, 10.f, -10.f));
}

TEST_F(CameraControllerTest, AShakeStartedDuringAnotherReturnsToTheDisplacedPosition) {
  Build();
  cc->TriggerExplosionShake();
  Step(30);
  glm::vec3 displaced = CamPos();
  ASSERT_NE(displaced, glm::vec3(0.f, 10.f, -10.f));
  // The second shake takes the displaced position as its rest. It lasts 3 s and ends after the
  // first one, so its rest position is the one written last. With a shorter second shake, the
  // first would have the final word.
  cc->StartRoutine(cc->ShakeCamera(3.f, 0.5f));
  Step(400);
  EXPECT_EQ(CamPos(), displaced);
}

TEST_F(CameraControllerTest, WithoutACameraItLogsOnceAndIgnoresInput) {
  // Build is not used, so the world has no camera to find. The later input, shake and zoom calls
  // must do nothing and add no further error, which the count of 1 at the end confirms.
  cc = world->CreateObject("CameraRig")->AddComponent<CameraController>();
  Frame();
  EXPECT_TRUE(log.Contains("no camera", eng::LogLevel::Error));
  Queue(InputEvent::MouseDown(kCentre));
  Queue(InputEvent::Wheel(2.f));
  Frame();
  cc->TriggerExplosionShake();
  cc->OnZoomByFinger(1.f);
  Step(5);
  EXPECT_EQ(world->RunningRoutineCount(), 0u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

}  // namespace
