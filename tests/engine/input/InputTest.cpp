/*
 * Checks input handling in two halves that meet only in the InputEvent type. The first half queues
 * hand-made events on an Input system inside a World, runs a frame, then reads back buttons,
 * pointer position, wheel and touches. The second half feeds raw SDL events to a
 * SdlInputTranslator and compares the InputEvents it appends to a vector. Order matters in both:
 * queued events show only once a frame begins, and the translator remembers which fingers and
 * buttons are down from one call to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlInputTranslator.h"
#include "engine/scene/World.h"

namespace eng::test {
namespace {

class InputTest : public ::testing::Test {
 protected:
  World world;
  // Members are initialised in declaration order, so world must stay above this reference, which
  // is bound to the system that world creates.
  Input& input = world.AddSystem<Input>();
  LogCapture log;

  // Events are queued before the world runs, so they belong to the frame this call plays. With no
  // arguments it plays a frame without new input, which is how the tests let one-frame states
  // expire.
  void Frame(std::initializer_list<InputEvent> events = {}) {
    for (auto& e : events) input.QueueEvent(e);
    world.Frame(1.f / 60.f);
  }
  // After Frame() returns, the input still shows that frame's state (it changes at the next start).
};

// The field order matches the braces in the tests: a press frame is {true, true, false}, because a
// button counts as held from the frame it goes down, and a release frame is {false, false, true}.
struct ButtonState {
  bool down, held, up;
};
void ExpectButton(const Input& in, int b, ButtonState s, const char* when) {
  EXPECT_EQ(in.GetMouseButtonDown(b), s.down) << when;
  EXPECT_EQ(in.GetMouseButton(b), s.held) << when;
  EXPECT_EQ(in.GetMouseButtonUp(b), s.up) << when;
}

TEST_F(InputTest, MouseButtonGoesDownIsHeldAndGoesUpInSeparateFrames) {
  Frame({InputEvent::MouseMove({10, 20})});
  EXPECT_EQ(input.mousePosition(), glm::vec2(10, 20));
  ExpectButton(input, kMouseLeft, {false, false, false}, "before");
  Frame({InputEvent::MouseDown({30, 40})});
  ExpectButton(input, kMouseLeft, {true, true, false}, "press frame");
  EXPECT_EQ(input.mousePosition(), glm::vec2(30, 40));
  Frame();
  ExpectButton(input, kMouseLeft, {false, true, false}, "held frame");
  Frame({InputEvent::MouseUp({35, 45})});
  ExpectButton(input, kMouseLeft, {false, false, true}, "release frame");
  EXPECT_EQ(input.mousePosition(), glm::vec2(35, 45));
  Frame();
  ExpectButton(input, kMouseLeft, {false, false, false}, "after");
  // The other buttons were never touched; numbers outside 0..2 read false and do not crash.
  ExpectButton(input, kMouseRight, {false, false, false}, "right");
  EXPECT_FALSE(input.GetMouseButton(7));
  EXPECT_FALSE(input.GetMouseButtonDown(-1));
}

TEST_F(InputTest, QuickClickInsideOneFrameStillShowsDownThenUp) {
  // An up that follows its own down within one frame is put off, otherwise the press would never
  // be seen as held. The move queued behind it waits too, so events keep their order: frame one
  // ends at (5, 5), frame two applies the up and then the move to (9, 9).
  Frame({InputEvent::MouseDown({5, 5}), InputEvent::MouseUp({5, 5}), InputEvent::MouseMove({9, 9})});
  ExpectButton(input, kMouseLeft, {true, true, false}, "first frame");
  EXPECT_EQ(input.mousePosition(), glm::vec2(5, 5)) << "the move after the up waits with it";
  Frame();
  ExpectButton(input, kMouseLeft, {false, false, true}, "second frame");
  EXPECT_EQ(input.mousePosition(), glm::vec2(9, 9));
  EXPECT_EQ(input.PendingCount(), 0u);
}

TEST_F(InputTest, UnmatchedButtonEventsChangeNothing) {
  Frame({InputEvent::MouseUp({1, 1})});
  ExpectButton(input, kMouseLeft, {false, false, false}, "up without down");
  // A dropped event must also be missing from the frame's event list, so code that reads the list
  // sees the same story as code that polls the buttons.
  EXPECT_TRUE(input.FrameEvents().empty());
  Frame({InputEvent::MouseDown({1, 1})});
  Frame({InputEvent::MouseDown({2, 2})});
  // The down flag stays false here: a repeated press without a release between must not count as a
  // new click.
  ExpectButton(input, kMouseLeft, {false, true, false}, "second down while held");
  Frame({InputEvent::MouseDown({1, 1}, 9)});
  EXPECT_TRUE(input.FrameEvents().empty()) << "unknown button";
}

TEST_F(InputTest, WheelAxisIsThisFramesNotchesTimesATenth) {
  EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.f);
  Frame({InputEvent::Wheel(1), InputEvent::Wheel(2)});
  // Notches within a frame add up: (1 + 2) * 0.1 = 0.3. The next, empty frame reads 0 again, so
  // the axis is a per-frame amount and not a running total.
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.3f);
  Frame();
  EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.f);
  Frame({InputEvent::Wheel(-1)});
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), -0.1f);
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsReportedOnce) {
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.f);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.f);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("\"Horizontal\"", LogLevel::Error));
}

TEST_F(InputTest, TouchGoesThroughBeganMovedStationaryEndedWithDeltas) {
  Frame({InputEvent::FingerDown(0, {100, 50})});
  ASSERT_EQ(input.touchCount(), 1);
  Touch t = input.GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, glm::vec2(100, 50));
  EXPECT_EQ(t.deltaPosition, glm::vec2(0, 0));

  // Two moves in one frame: the delta is the whole way since the last frame.
  Frame({InputEvent::FingerMove(0, {104, 50}), InputEvent::FingerMove(0, {110, 47})});
  // t is a copy taken in an earlier frame, so it has to be fetched again after every Frame() call.
  t = input.GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, glm::vec2(110, 47));
  // From (100, 50) to (110, 47) is (10, -3); measuring from the first move of this frame would
  // give only (6, -3).
  EXPECT_EQ(t.deltaPosition, glm::vec2(10, -3));
  EXPECT_EQ(t.startPosition, glm::vec2(100, 50));

  Frame();
  t = input.GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Stationary);
  EXPECT_EQ(t.deltaPosition, glm::vec2(0, 0));

  Frame({InputEvent::FingerUp(0, {112, 47})});
  ASSERT_EQ(input.touchCount(), 1) << "an ended touch stays in the list for its last frame";
  t = input.GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  // The lift carries its own position, and the way to it still counts: (112, 47) minus (110, 47)
  // is (2, 0).
  EXPECT_EQ(t.deltaPosition, glm::vec2(2, 0));

  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, CancelledTouchEndsAsCanceled) {
  Frame({InputEvent::FingerDown(2, {1, 1})});
  Frame({InputEvent::FingerCancel(2, {1, 1})});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TapInsideOneFrameShowsBeganThenEnded) {
  // As with a quick click, the up waits a frame, so a tap lasts two frames and is gone in the
  // third.
  Frame({InputEvent::FingerDown(0, {7, 7}), InputEvent::FingerUp(0, {7, 7})});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TwoFingersKeepTheirOrderAndIdsWhenTheFirstLifts) {
  Frame({InputEvent::FingerDown(0, {10, 10})});
  Frame({InputEvent::FingerDown(1, {50, 10})});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
  Frame({InputEvent::FingerUp(0, {10, 10}), InputEvent::FingerMove(1, {60, 10})});
  // The ended touch keeps index 0 for this frame, so finger 1 is still at index 1. One frame later
  // it moves down to index 0, which is why a finger must be followed by fingerId or FindTouch and
  // not by its index.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  EXPECT_TRUE(input.FindTouch(1).has_value());
  EXPECT_FALSE(input.FindTouch(0).has_value());
}

TEST_F(InputTest, FingerEventsForUnknownFingersAreDropped) {
  Frame({InputEvent::FingerMove(4, {1, 1}), InputEvent::FingerUp(4, {1, 1})});
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_TRUE(input.FrameEvents().empty());
}

TEST_F(InputTest, OutOfRangeTouchIsAnErrorNotACrash) {
  Touch t = input.GetTouch(3);
  // With no touches at all, index 3 yields a touch that is already over, so a caller that ignores
  // the error does not see a live finger.
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_TRUE(log.Contains("GetTouch(3)", LogLevel::Error));
}

TEST_F(InputTest, StateOnlyChangesAtTheStartOfAFrameAndOncePerFrame) {
  Frame();
  input.QueueEvent(InputEvent::MouseDown({3, 3}));
  EXPECT_FALSE(input.GetMouseButton(0)) << "queued, not yet applied";
  EXPECT_EQ(input.PendingCount(), 1u);
  // Whoever begins the frame first (the event system may) applies the events; later calls in the
  // same frame, the input system's own included, apply nothing more.
  input.BeginFrame(world);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  input.QueueEvent(InputEvent::MouseUp({3, 3}));
  input.BeginFrame(world);
  // This plays the frame already begun by hand above, so the system's own start applies nothing
  // and the up stays queued.
  Frame();
  EXPECT_TRUE(input.GetMouseButton(0)) << "the up waits for the next frame";
  EXPECT_EQ(input.PendingCount(), 1u);
  Frame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(InputTest, DesktopIsNotMobileUnlessOverridden) {
  EXPECT_FALSE(input.isMobilePlatform());
  input.SetMobilePlatformOverride(true);
  EXPECT_TRUE(input.isMobilePlatform());
  // An empty optional removes the override and brings back the platform's own answer; it is not
  // the same as forcing false.
  input.SetMobilePlatformOverride(std::nullopt);
  EXPECT_FALSE(input.isMobilePlatform());
}

// ---- SDL events into input events ------------------------------------------

SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  // The device id is the same for all fingers here, so only fingerId tells them apart.
  e.tfinger.touchId = 77;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Positions are window coordinates with row 0 at the top, as SDL reports them. Passing
// SDL_TOUCH_MOUSEID as which marks the event as one SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

TEST(SdlInputTranslator, FingersBecomePixelsFromTheBottomLeftWithSmallIds) {
  SdlInputTranslator tr;
  tr.SetSizes({800, 400}, {800, 400});
  std::vector<InputEvent> out;
  // SDL gives finger positions as fractions from the top left: x is 0.25 * 800 = 200 and y is (1 -
  // 0.25) * 400 = 300. The large SDL id becomes 0, the lowest free number.
  tr.Translate(FingerEvent(SDL_FINGERDOWN, 9000001, 0.25f, 0.25f), out);
  tr.Translate(FingerEvent(SDL_FINGERDOWN, 42, 1.0f, 0.0f), out);
  tr.Translate(FingerEvent(SDL_FINGERMOTION, 9000001, 0.5f, 0.5f), out);
  tr.Translate(FingerEvent(SDL_FINGERUP, 9000001, 0.5f, 0.5f), out);
  tr.Translate(FingerEvent(SDL_FINGERDOWN, 5, 0.f, 1.f), out);  // takes the freed id 0
  tr.Translate(FingerEvent(SDL_FINGERMOTION, 12345, 0.1f, 0.1f), out);  // never went down: nothing
  std::vector<InputEvent> want = {
      InputEvent::FingerDown(0, {200, 300}), InputEvent::FingerDown(1, {800, 400}), InputEvent::FingerMove(0, {400, 200}),
      InputEvent::FingerUp(0, {400, 200}),   InputEvent::FingerDown(0, {0, 0}),
  };
  EXPECT_EQ(out, want);
  // SDL fingers 42 and 5 are still down; the unknown 12345 took no id.
  EXPECT_EQ(tr.fingerCount(), 2);
}

TEST(SdlInputTranslator, MouseRowsCountFromTheBottomAndScaleOnHighDensityScreens) {
  SdlInputTranslator tr;
  // The window is 640 by 300 units but 1280 by 600 pixels, so positions double. Rows then flip as
  // 599 - 2 * y: row 0 becomes 599 and row 299 becomes 1.
  tr.SetSizes({640, 300}, {1280, 600});
  std::vector<InputEvent> out;
  tr.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), out);
  tr.Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 320, 299), out);
  tr.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1), out);  // not a button the game uses
  // Stops the test on a wrong count, since indexing past the end of the vector below would be
  // undefined.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], InputEvent::MouseDown({0, 599}, kMouseLeft));
  EXPECT_EQ(out[1], InputEvent::MouseUp({640, 1}, kMouseRight));
}

TEST(SdlInputTranslator, MouseEventsMadeFromTouchesAreIgnored) {
  SdlInputTranslator tr;
  std::vector<InputEvent> out;
  // A tap already arrives as finger events; letting SDL's mouse copy through would make it count
  // as a click as well.
  tr.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID), out);
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.which = SDL_TOUCH_MOUSEID;
  tr.Translate(m, out);
  EXPECT_TRUE(out.empty());
}

TEST(SdlInputTranslator, WheelFollowsTheUsersScrollDirection) {
  SdlInputTranslator tr;
  std::vector<InputEvent> out;
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.preciseY = 1.5f;
  w.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  tr.Translate(w, out);
  // SDL reports flipped scrolling with the opposite sign, so the translator negates it: the same
  // 1.5 comes out as -1.5. Fractions of a notch are kept.
  w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  tr.Translate(w, out);
  w.wheel.preciseY = 0.f;  // a sideways scroll
  tr.Translate(w, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].wheel, 1.5f);
  EXPECT_EQ(out[1].wheel, -1.5f);
}

TEST(SdlInputTranslator, ReleaseAllCancelsFingersAndLiftsHeldButtons) {
  SdlInputTranslator tr;
  tr.SetSizes({100, 100}, {100, 100});
  std::vector<InputEvent> out;
  tr.Translate(FingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f), out);
  tr.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 89), out);
  // Drops the two press events so that only what ReleaseAll produces is compared.
  out.clear();
  tr.ReleaseAll(out);
  // Fingers come first, then buttons, each at its last known place: half of 100 is 50 for the
  // finger, and row 89 becomes 99 - 89 = 10 for the mouse.
  std::vector<InputEvent> want = {InputEvent::FingerCancel(0, {50, 50}), InputEvent::MouseUp({10, 10}, kMouseLeft)};
  EXPECT_EQ(out, want);
  out.clear();
  // The first call also cleared the translator's record of what is down, so a second one has
  // nothing left to release.
  tr.ReleaseAll(out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace eng::test
