#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/scene/World.h"

namespace eng::test {
namespace {

/// Writes every pointer event it gets as "kind:object/hit" into a shared list.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  // The list belongs to the fixture and is shared between probes, which is what keeps the order of
  // calls across different objects.
  explicit PointerProbe(std::vector<std::string>* log) : log_(log) {}
  // Copies of the data this probe got, in the order of its own log lines, so a test can pick one
  // by position.
  std::vector<PointerEventData> events;
  // Optional hook for a test that wants to act from inside a press handler.
  std::function<void()> onDown;

  void OnPointerDown(const PointerEventData& e) override {
    // Noted before the hook runs, so the press is on record even if the hook destroys this object.
    Note("down", e);
    if (onDown) onDown();
  }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Note("end", e); }

 private:
  // The name before the slash is the object that received the call, the one after it is what lay
  // under the pointer. "drag:A/-" means A was dragged while the pointer was over nothing.
  void Note(const char* kind, const PointerEventData& e) {
    events.push_back(e);
    log_->push_back(std::string(kind) + ":" + gameObject().name + "/" + (e.hit ? e.hit->name : std::string("-")));
  }
  std::vector<std::string>* log_;
};

/// Only takes presses (no drag, no click).
class DownOnly : public Component, public IPointerDownHandler {
 public:
  int downs = 0;
  void OnPointerDown(const PointerEventData&) override { ++downs; }
};

// Fails inside its press handler, to show that one bad handler does not stop the rest.
class Throwing : public Component, public IPointerDownHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("boom"); }
};

// An 800 x 600 screen; the camera at the origin shows 60 pixels per world unit, so world (0, 0)
// is pixel (400, 300) and world (1, 0) is pixel (460, 300). One canvas at one pixel per unit.
class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some tests provoke errors on purpose; they are read through the capture member, so they need
    // not clutter the console.
    Debug::SetStderr(false);
    Screen::SetSize(world, {800, 600});
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    // The camera sits at z -10 and items at z 0, so a smaller z, down to the camera's, is nearer
    // to the viewer.
    cam->transform().SetPosition({0, 0, -10});
    // This is half the visible height in world units: 600 pixels over 10 units gives the 60 pixels
    // per unit that ScreenOf relies on. Change one and the other must follow.
    cam->AddComponent<Camera>()->orthographicSize = 5.f;
    canvasObj = world.CreateObject("Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    // Keeps one canvas unit equal to one pixel, so the rectangles given to Widget are screen
    // rectangles.
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  }

  /// A widget covering a screen rectangle (pixels), with a probe unless told otherwise.
  GameObject* Widget(const char* name, Rect r, bool probe = true, GameObject* parent = nullptr) {
    GameObject* go = CreateUIObject(world, name, parent ? parent : canvasObj);
    auto* rt = go->GetComponent<RectTransform>();
    // With anchors and pivot all in the same corner, anchoredPosition is simply the place of the
    // widget's minimum corner, and sizeDelta is its full size.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = r.size();
    rt->anchoredPosition = r.min();
    // This works for one level of nesting, since the parent's own anchoredPosition is a screen
    // position just when it sits directly on the canvas. A label at (20, 20) in a button at (10,
    // 10) gets (10, 10).
    if (parent) {
      // Children are placed relative to the parent's corner; tests give screen rectangles.
      rt->anchoredPosition = r.min() - parent->GetComponent<RectTransform>()->anchoredPosition;
    }
    // Added with or without a probe, since several tests need a widget that can be hit but handles
    // nothing.
    go->AddComponent<Image>();
    if (probe) go->AddComponent<PointerProbe>(&log);
    return go;
  }
  /// A scene object with a box collider at a world position.
  GameObject* Item(const char* name, glm::vec2 pos, glm::vec2 size = {1, 1}, bool probe = true, GameObject* parent = nullptr) {
    GameObject* go = world.CreateObject(name, parent);
    go->transform().SetPosition(glm::vec3(pos, 0));
    // There is no rigid body, so an item is static unless the test adds one.
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    if (probe) go->AddComponent<PointerProbe>(&log);
    return go;
  }
  // World y and screen y grow in the same direction: (0.8, 0.8) becomes (448, 348).
  static glm::vec2 ScreenOf(glm::vec2 worldPos) { return glm::vec2(400, 300) + worldPos * 60.f; }

  void Frame(std::initializer_list<InputEvent> events = {}) {
    // Events are queued before the world advances, so this same frame can process them.
    for (auto& e : events) input.QueueEvent(e);
    world.Frame(1.f / 60.f);
  }
  // Press and release go into separate frames, at one point, so there is no movement that could
  // turn the click into a drag.
  void Click(glm::vec2 p) {
    Frame({InputEvent::MouseDown(p)});
    Frame({InputEvent::MouseUp(p)});
  }

  // Members are set up from top to bottom and the systems below are created inside this world, so
  // it has to stay above them.
  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  Input& input = world.AddSystem<Input>();
  EventSystem& events = world.AddSystem<EventSystem>(world);
  GameObject* canvasObj = nullptr;
  std::vector<std::string> log;
  LogCapture capture;
};

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, WidgetOverAColliderTakesThePress) {
  Item("Crate", {0, 0}, {2, 2});
  // The button covers 380 to 420 by 280 to 320, in the middle of the crate's 340 to 460 by 240 to
  // 360. The second click, at (448, 348), is on the crate but off the button.
  Widget("Button", Rect(380, 280, 40, 40));
  Click({400, 300});
  EXPECT_EQ(log, (Log{"down:Button/Button", "up:Button/Button", "click:Button/Button"}));
  log.clear();
  // Beside the button the crate is still there to press.
  Click(ScreenOf({0.8f, 0.8f}));
  EXPECT_EQ(log, (Log{"down:Crate/Crate", "up:Crate/Crate", "click:Crate/Crate"}));
}

TEST_F(EventSystemTest, PressHitNamesWhatAPointerWentDownOnWhileItIsDown) {
  GameObject* crate = Item("Crate", {0, 0}, {2, 2}, false);  // no handler of its own
  GameObject* plate = Widget("Plate", Rect(600, 400, 100, 100), false);
  struct Case {
    glm::vec2 at;
    GameObject* hit;
  };
  // One press each on a collider, on a widget and on empty space. The first two have no handler,
  // so PressHit reports what was met even when nothing reacts to it.
  const Case cases[] = {{{400, 300}, crate}, {{650, 450}, plate}, {{100, 100}, nullptr}};
  for (const Case& c : cases) {
    Frame({InputEvent::MouseDown(c.at)});
    EXPECT_TRUE(events.IsPointerDown(kMousePointerId));
    EXPECT_EQ(events.PressHit(kMousePointerId), c.hit);
    // It stays what the press met, wherever the pointer goes and whatever moves.
    crate->transform().SetPosition({5, 0, 0});
    Frame({InputEvent::MouseMove(c.at + glm::vec2(30, 0))});
    EXPECT_EQ(events.PressHit(kMousePointerId), c.hit);
    Frame({InputEvent::MouseUp(c.at + glm::vec2(30, 0))});
    EXPECT_EQ(events.PressHit(kMousePointerId), nullptr) << "nothing once it is up";
    // Puts the crate back, and the empty frame after it lets the world settle before the next case
    // presses there.
    crate->transform().SetPosition({0, 0, 0});
    Frame();
  }
  // A finger's press is stored under its own id, so the mouse still reports nothing.
  Frame({InputEvent::FingerDown(3, {650, 450})});
  EXPECT_EQ(events.PressHit(3), plate);
  EXPECT_EQ(events.PressHit(kMousePointerId), nullptr);
}

TEST_F(EventSystemTest, WidgetWithoutHandlerKeepsThePressFromTheWorldBehind) {
  Item("Crate", {0, 0}, {2, 2});
  // The panel covers 300 to 500 by 200 to 400 and so hides the whole crate. A press on it stops
  // there even though no one handles it.
  Widget("Panel background", Rect(300, 200, 200, 200), false);
  Click({400, 300});
  EXPECT_TRUE(log.empty());
  Frame({InputEvent::MouseMove({400, 300})});
  EXPECT_TRUE(events.IsPointerOverGameObject(kMousePointerId));
}

TEST_F(EventSystemTest, HitOnAChildBubblesToTheNearestHandlerAndNamesTheChild) {
  GameObject* body = world.CreateObject("Body");
  body->AddComponent<PointerProbe>(&log);
  GameObject* mid = world.CreateObject("Middle", body);  // no handler: skipped
  Item("Arm", {2, 0}, {1, 1}, false, mid);
  GameObject* button = Widget("Button", Rect(10, 10, 100, 50));
  // The click at (30, 30) is inside both label and button. The label is what gets hit, and its
  // parent, having the handler, gets the calls.
  Widget("Label", Rect(20, 20, 50, 20), false, button);

  Click(ScreenOf({2, 0}));
  EXPECT_EQ(log, (Log{"down:Body/Arm", "up:Body/Arm", "click:Body/Arm"}));
  log.clear();
  Click({30, 30});
  EXPECT_EQ(log, (Log{"down:Button/Label", "up:Button/Label", "click:Button/Label"}));
}

TEST_F(EventSystemTest, EventsCarryScreenAndWorldPositions) {
  GameObject* crate = Item("Crate", {1, 1}, {2, 2});
  // The press is at (490, 330), off the crate's centre at world (1, 1), so the test would notice
  // if the object's position were sent in place of the pointer's.
  Frame({InputEvent::MouseDown(ScreenOf({1.5f, 0.5f}))});
  auto& got = crate->GetComponent<PointerProbe>()->events;
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].pointerId, kMousePointerId);
  EXPECT_EQ(got[0].position, ScreenOf({1.5f, 0.5f}));
  EXPECT_EQ(got[0].pressPosition, ScreenOf({1.5f, 0.5f}));
  // The world position comes from a conversion through the camera, so it is compared with a small
  // tolerance.
  EXPECT_NEAR(got[0].worldPosition.x, 1.5f, 1e-4f);
  EXPECT_NEAR(got[0].worldPosition.y, 0.5f, 1e-4f);
  EXPECT_EQ(got[0].pressed.Get(), crate);
}

TEST_F(EventSystemTest, UpGoesToThePressedObjectAfterThePointerLeftIt) {
  Item("A", {-3, 0});
  Item("B", {3, 0});
  Frame({InputEvent::MouseDown(ScreenOf({-3, 0}))});
  // The pointer goes from pixel 220 to 400 to 580. Each step is far beyond the drag threshold, and
  // the middle point has nothing under it, which gives the "-" in the log.
  Frame({InputEvent::MouseMove(ScreenOf({0, 0}))});
  Frame({InputEvent::MouseMove(ScreenOf({3, 0}))});
  Frame({InputEvent::MouseUp(ScreenOf({3, 0}))});
  // A got everything, B nothing; the release is over B, and no click since the pointer dragged off.
  EXPECT_EQ(log, (Log{"down:A/A", "begin:A/-", "drag:A/-", "drag:A/B", "up:A/B", "end:A/B"}));
}

TEST_F(EventSystemTest, ReleaseOverAnotherObjectWithoutADragIsNoClick) {
  Item("A", {0, 0});
  Item("B", {1, 0});
  // 6 pixels: below the drag threshold, but across the border between A and B.
  Frame({InputEvent::MouseDown(ScreenOf({0.45f, 0}))});
  // A ends and B begins at world x 0.5, pixel 430; the press is at 427 and the release at 433. A
  // click needs the release to be over what was pressed, even when no drag has begun.
  Frame({InputEvent::MouseUp(ScreenOf({0.55f, 0}))});
  EXPECT_EQ(log, (Log{"down:A/A", "up:A/B"}));
}

struct ThresholdCase {
  float threshold;
  float move;  // pixels to the right of the press
  bool drags;
};
// The fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DragThresholdTest : public EventSystemTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(DragThresholdTest, DragBeginsOnceThePointerIsThresholdPixelsAway) {
  const ThresholdCase& c = GetParam();
  events.dragThreshold = c.threshold;
  // The crate is 240 pixels wide, so even a move of 30 stays on it. Whether a click follows then
  // depends on the drag alone.
  Item("Crate", {0, 0}, {4, 4});
  glm::vec2 p = ScreenOf({0, 0});
  Frame({InputEvent::MouseDown(p)});
  Frame({InputEvent::MouseMove(p + glm::vec2(c.move, 0))});
  Frame({InputEvent::MouseUp(p + glm::vec2(c.move, 0))});
  if (c.drags)
    EXPECT_EQ(log, (Log{"down:Crate/Crate", "begin:Crate/Crate", "drag:Crate/Crate", "up:Crate/Crate", "end:Crate/Crate"}));
  else
    EXPECT_EQ(log, (Log{"down:Crate/Crate", "up:Crate/Crate", "click:Crate/Crate"}));
}

// The threshold itself counts as a drag: with 10, a move of 9 is still a click and a move of 10 is
// not. A threshold of 40 lets a move of 30 pass as a click, and with 0 a move of 2 pixels drags.
INSTANTIATE_TEST_SUITE_P(Cases, DragThresholdTest,
                         ::testing::Values(ThresholdCase{10, 9, false}, ThresholdCase{10, 10, true}, ThresholdCase{10, 30, true},
                                           ThresholdCase{40, 30, false}, ThresholdCase{0, 2, true}));

TEST_F(EventSystemTest, BeginDragComesOnceThenADragPerMoveAndTheDeltaOfEach) {
  GameObject* crate = Item("Crate", {0, 0}, {4, 4});
  glm::vec2 p = ScreenOf({0, 0});
  Frame({InputEvent::MouseDown(p)});
  Frame({InputEvent::MouseMove(p + glm::vec2(6, 0))});  // below the threshold: nothing yet
  Frame({InputEvent::MouseMove(p + glm::vec2(12, 0))});
  Frame({InputEvent::MouseMove(p + glm::vec2(15, 4))});
  Frame({InputEvent::MouseMove(p + glm::vec2(15, 4))});  // no movement: no event
  Frame({InputEvent::MouseMove(p)});                      // back where it started: still a drag
  Frame({InputEvent::MouseUp(p)});
  EXPECT_EQ(log, (Log{"down:Crate/Crate", "begin:Crate/Crate", "drag:Crate/Crate", "drag:Crate/Crate", "drag:Crate/Crate",
                      "up:Crate/Crate", "end:Crate/Crate"}));
  // Entry 0 is the press and entry 1 the begin, so the drags start at entry 2. The first moved
  // from 6 to 12, a delta of 6; the next from (12, 0) to (15, 4), a delta of (3, 4).
  auto& got = crate->GetComponent<PointerProbe>()->events;
  EXPECT_EQ(got[2].delta, glm::vec2(6, 0)) << "the delta since the last move, not since the press";
  EXPECT_EQ(got[3].delta, glm::vec2(3, 4));
  EXPECT_TRUE(got[3].dragging);
  EXPECT_EQ(got[3].pressPosition, p);
}

TEST_F(EventSystemTest, DragGoesToTheNearestDragHandlerEvenWhenAChildTookTheDown) {
  // A list entry that takes presses inside a scrolling list that takes drags.
  GameObject* list = Widget("List", Rect(0, 0, 300, 300));
  GameObject* entry = Widget("Entry", Rect(10, 10, 100, 40), false, list);
  auto* downOnly = entry->AddComponent<DownOnly>();
  Frame({InputEvent::MouseDown({20, 20})});
  // The move of 40 pixels leaves the entry, which ends at y 50, but stays inside the list.
  Frame({InputEvent::MouseMove({20, 60})});
  Frame({InputEvent::MouseUp({20, 60})});
  EXPECT_EQ(downOnly->downs, 1);
  // The list logs no press, because the entry is nearer to the hit and took it. It still gets the
  // release along with the drag calls.
  EXPECT_EQ(log, (Log{"begin:List/List", "drag:List/List", "up:List/List", "end:List/List"}));
}

TEST_F(EventSystemTest, PressAndReleaseQueuedInOneFrameBothArriveInOrder) {
  Item("Crate", {0, 0});
  glm::vec2 p = ScreenOf({0, 0});
  Frame({InputEvent::MouseDown(p), InputEvent::MouseUp(p)});
  // An extra frame, so the test holds whether the release is delivered with the press or one frame
  // later; just the order is fixed.
  Frame();
  EXPECT_EQ(log, (Log{"down:Crate/Crate", "up:Crate/Crate", "click:Crate/Crate"}));
}

TEST_F(EventSystemTest, IsPointerOverGameObjectForTheMouseAndForEachFinger) {
  Item("Crate", {0, 0}, {2, 2}, false);
  Widget("Button", Rect(10, 10, 100, 50), false);
  Frame({InputEvent::MouseMove({700, 500})});
  EXPECT_FALSE(events.IsPointerOverGameObject(kMousePointerId)) << "empty space";
  Frame({InputEvent::MouseMove({400, 300})});
  EXPECT_TRUE(events.IsPointerOverGameObject(kMousePointerId)) << "over the crate's collider";
  // Two fingers land in one frame at different places, so each id must be answered from its own
  // position.
  Frame({InputEvent::FingerDown(3, {20, 20}), InputEvent::FingerDown(4, {700, 500})});
  EXPECT_TRUE(events.IsPointerOverGameObject(3)) << "finger over the button";
  EXPECT_FALSE(events.IsPointerOverGameObject(4)) << "finger over empty space";
  EXPECT_FALSE(events.IsPointerOverGameObject(5)) << "no such finger";
  // A lifted finger stays known for the frame of its release, so code running in that frame can
  // still ask about it. The next frame drops it.
  Frame({InputEvent::FingerUp(3, {20, 20})});
  EXPECT_TRUE(events.IsPointerOverGameObject(3)) << "still listed in its Ended frame";
  Frame();
  EXPECT_FALSE(events.IsPointerOverGameObject(3)) << "lifted";
}

TEST_F(EventSystemTest, CollidersOnLayersTheEventSystemDoesNotSeeAreNotHit) {
  GameObject* ghost = Item("Ghost", {0, 0});
  // The collider is still there and under the pointer; the layer alone takes it out of reach for
  // both the click and the direct raycast.
  ghost->layer = Layers::kIgnoreRaycast;
  Click(ScreenOf({0, 0}));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(events.Raycast(ScreenOf({0, 0})));
}

// A press a few pixels beside a thin moving body takes it once the event system allows for a
// fingertip; a static collider beside the press (the ground) is not taken that way, a collider
// under the press still wins, and what lies beyond the allowance stays out of reach.
TEST_F(EventSystemTest, APressBesideAThinMovingBodyTakesItWithinTheTouchAllowance) {
  GameObject* limb = Item("Limb", {0, 0}, {0.1f, 1.f});  // 6 px wide at 60 px a unit
  // Without this the limb would fall during the frames below and the pixel distances would no
  // longer hold.
  limb->AddComponent<Rigidbody2D>()->SetGravityScale(0.f);
  GameObject* ground = Item("Ground", {0, -3.f}, {6.f, 0.5f});  // static: a collider without a body
  // The limb reaches 3 pixels to each side of its centre, so this point is 6 pixels from its edge.
  // The far point, at 20, is 17 pixels away, beyond the allowance of 12.
  const glm::vec2 beside = ScreenOf({0, 0}) + glm::vec2(9.f, 0.f);
  // The ground's top is at world y -2.75, so this is 8 pixels above it. That is within the
  // allowance, so being static is what rules the ground out.
  const glm::vec2 aboveGround = ScreenOf({2.f, -2.75f}) + glm::vec2(0.f, 8.f);
  const glm::vec2 far = ScreenOf({0, 0}) + glm::vec2(20.f, 0.f);
  Frame();
  ASSERT_FALSE(events.Raycast(beside)) << "without an allowance only what is under the point counts";

  events.touchSlop = 12.f;
  EXPECT_EQ(events.Raycast(beside).object.Get(), limb);
  EXPECT_FALSE(events.Raycast(aboveGround)) << "the ground beside a press is not taken";
  EXPECT_EQ(events.Raycast(ScreenOf({2.f, -3.f})).object.Get(), ground) << "under the press it still is";
  EXPECT_FALSE(events.Raycast(far));
  Click(beside);
  EXPECT_EQ(log, (Log{"down:Limb/Limb", "up:Limb/Limb", "click:Limb/Limb"}));
}

// Within a finger's reach the nearest moving body takes the press, by its distance from the press
// (not by which was drawn on top), also when a static collider (the ground) lies under the press;
// a moving body under the press still wins, and beyond the reach the ground keeps the press.
TEST_F(EventSystemTest, WithinReachTheNearestMovingBodyTakesThePressEvenOverTheGround) {
  GameObject* ground = Item("Ground", {0, -2.f}, {10.f, 2.f});  // static, top at y = -1
  GameObject* near = Item("Near", {0, -0.9f}, {1.f, 0.2f});     // lies on it: top at -0.8
  near->AddComponent<Rigidbody2D>()->SetGravityScale(0.f);
  GameObject* far = Item("Far", {1.f, -0.8f}, {0.2f, 0.2f});    // drawn on top of everything
  far->AddComponent<Rigidbody2D>()->SetGravityScale(0.f);
  far->AddComponent<SpriteRenderer>()->sortingOrder = 50;
  Frame();
  events.touchSlop = 24.f;
  // 60 px a unit: a press on the ground 10 px below the lying one's underside takes it.
  const glm::vec2 onGround = ScreenOf({0.f, -1.f}) - glm::vec2(0.f, 10.f);
  EXPECT_EQ(events.Raycast(onGround).object.Get(), near);
  EXPECT_EQ(events.Raycast(ScreenOf({0.f, -1.f}) - glm::vec2(0.f, 30.f)).object.Get(), ground) << "beyond the reach";
  // Between the two, 9 px from the lying one's corner and 15 px from the other: the nearer wins, not the topmost.
  const glm::vec2 between = ScreenOf({0.5f, -0.8f}) + glm::vec2(9.f, 0.f);
  ASSERT_NEAR(far->GetComponent<Collider2D>()->Distance(glm::vec2(0.65f, -0.8f)) * 60.f, 15.f, 1.f);  // a polygon's skin
  EXPECT_EQ(events.Raycast(between).object.Get(), near);
  EXPECT_EQ(events.Raycast(ScreenOf({1.f, -0.8f})).object.Get(), far) << "under the press";
  EXPECT_EQ(events.Raycast(ScreenOf({0.f, -0.9f})).object.Get(), near) << "under the press";
  Click(onGround);
  EXPECT_EQ(log, (Log{"down:Near/Near", "up:Near/Near", "click:Near/Near"}));
}

// The distance of a point from a collider's shape, turned with its object.
TEST_F(EventSystemTest, AColliderTellsHowFarAPointIsFromItsShape) {
  GameObject* box = Item("Box", {1.f, 1.f}, {2.f, 1.f});
  box->transform().SetRotation(QuatFromZ(90.f));
  Frame();
  Frame();  // a physics step has run
  const Collider2D& c = *box->GetComponent<Collider2D>();
  EXPECT_FLOAT_EQ(c.Distance({1.f, 1.f}), 0.f);
  EXPECT_NEAR(c.Distance({1.f, 3.f}), 1.f, 0.02f) << "turned: two units tall";
  EXPECT_NEAR(c.Distance({2.5f, 1.f}), 1.f, 0.02f);
}

TEST_F(EventSystemTest, TheMouseAndEachFingerArePointersOfTheirOwn) {
  Item("A", {-3, 0});
  Item("B", {3, 0});
  // Finger 0 and the mouse press in the same frame, which shows that the mouse's id is not 0.
  Frame({InputEvent::FingerDown(0, ScreenOf({-3, 0})), InputEvent::MouseDown(ScreenOf({3, 0}))});
  EXPECT_EQ(events.PressedObject(0)->name, "A");
  EXPECT_EQ(events.PressedObject(kMousePointerId)->name, "B");
  // The mouse already holds B. A second pointer on the same object still sends a press of its own,
  // hence the two "down:B/B" entries.
  Frame({InputEvent::FingerDown(1, ScreenOf({3, 0}))});
  Frame({InputEvent::FingerUp(0, ScreenOf({-3, 0}))});
  EXPECT_EQ(log, (Log{"down:A/A", "down:B/B", "down:B/B", "up:A/A", "click:A/A"}));
  EXPECT_TRUE(events.IsPointerDown(kMousePointerId));
  EXPECT_TRUE(events.IsPointerDown(1));
  EXPECT_FALSE(events.IsPointerDown(0));
}

TEST_F(EventSystemTest, CancelledFingerGetsUpAndEndDragButNoClick) {
  Item("Crate", {0, 0}, {4, 4});
  glm::vec2 p = ScreenOf({0, 0});
  Frame({InputEvent::FingerDown(0, p)});
  // Cancelled before any movement: the object gets the release, so it is not left pressed, but no
  // click.
  Frame({InputEvent::FingerCancel(0, p)});
  Frame({InputEvent::FingerDown(0, p)});
  Frame({InputEvent::FingerMove(0, p + glm::vec2(20, 0))});
  // Cancelled during a drag: the release and the end of the drag both arrive, so an object that
  // follows the pointer can let go.
  Frame({InputEvent::FingerCancel(0, p + glm::vec2(20, 0))});
  EXPECT_EQ(log, (Log{"down:Crate/Crate", "up:Crate/Crate", "down:Crate/Crate", "begin:Crate/Crate", "drag:Crate/Crate",
                      "up:Crate/Crate", "end:Crate/Crate"}));
}

TEST_F(EventSystemTest, TopmostColliderBySortingOrderThenNearerZ) {
  auto withSprite = [](GameObject* go, int order) {
    go->AddComponent<SpriteRenderer>()->sortingOrder = order;
    return go;
  };
  withSprite(Item("Back", {0, 0}, {2, 2}), 0);
  withSprite(Item("Front", {0, 0}, {2, 2}), 3);
  // Same sorting order as Back but one unit closer to the camera. Front, with order 3, still wins
  // over it, so z decides just between equal orders.
  GameObject* nearer = withSprite(Item("Nearer", {0, 0}, {2, 2}), 0);
  nearer->transform().SetPosition({0, 0, -1});
  EXPECT_EQ(events.Raycast(ScreenOf({0, 0})).object->name, "Front");
  // With Front gone, Back and Nearer tie on sorting order. The frame in between lets the removal
  // take effect before the next raycast.
  world.Destroy(world.Find("Front"));
  Frame();
  EXPECT_EQ(events.Raycast(ScreenOf({0, 0})).object->name, "Nearer");
}

TEST_F(EventSystemTest, HandlerThatDestroysItsObjectEndsTheGestureQuietly) {
  GameObject* crate = Item("Crate", {0, 0}, {4, 4});
  // The object goes away while its own press is being delivered, so the event system must not rely
  // on it still being there afterwards.
  crate->GetComponent<PointerProbe>()->onDown = [&] { world.Destroy(crate); };
  glm::vec2 p = ScreenOf({0, 0});
  Frame({InputEvent::MouseDown(p)});
  // A move of 30 pixels would begin a drag on a living crate. Here neither this nor the release
  // may reach a handler or log an error.
  Frame({InputEvent::MouseMove(p + glm::vec2(30, 0))});
  Frame({InputEvent::MouseUp(p + glm::vec2(30, 0))});
  EXPECT_EQ(log, (Log{"down:Crate/Crate"}));
  EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheOthersOnItsObjectStillRun) {
  GameObject* crate = Item("Crate", {0, 0});
  // The throwing handler sits between the probe and the counter. The counter reaching 1 shows that
  // delivery goes on past the exception.
  crate->AddComponent<Throwing>();
  auto* after = crate->AddComponent<DownOnly>();
  Frame({InputEvent::MouseDown(ScreenOf({0, 0}))});
  EXPECT_EQ(after->downs, 1);
  EXPECT_EQ(log, (Log{"down:Crate/Crate"}));
  EXPECT_TRUE(capture.Contains("boom", LogLevel::Error));
}

TEST_F(EventSystemTest, OnlyTheLeftMouseButtonPresses) {
  Item("Crate", {0, 0});
  // A right press on the crate must send nothing at all, and so must its release, as no gesture
  // was started.
  Frame({InputEvent::MouseDown(ScreenOf({0, 0}), kMouseRight)});
  Frame({InputEvent::MouseUp(ScreenOf({0, 0}), kMouseRight)});
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace eng::test
