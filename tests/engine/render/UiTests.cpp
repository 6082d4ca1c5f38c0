/*
 * Drives the UI components through a World and compares the results with pixel coordinates worked
 * out by hand. The fixtures build a canvas with elements on it; the tests then change fields or
 * call the pointer handlers directly, so no input system takes part. What a component refreshes by
 * itself, such as a button's disabled colour or a fill after a new maxValue, is checked after a
 * world.Frame. The slider and scroll fixtures run the base SetUp first, because their elements
 * hang on its canvas. googletest builds a new fixture object per test, so no world is shared
 * between them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Render.h"
#include "engine/scene/World.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

// An 800 x 600 screen with one canvas whose reference resolution is the screen: 1 unit = 1 pixel.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(world, {800, 600});
    canvasObj = world.CreateObject("Canvas");
    canvas = canvasObj->AddComponent<Canvas>();
    canvas->referenceResolution = {800, 600};
  }
  // A null parent means the canvas itself. Coinciding anchors make size the element's own size;
  // separated anchors make it an amount added to the stretched span.
  RectTransform* Element(const char* name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                         glm::vec2 size, glm::vec2 pos) {
    GameObject* go = CreateUIObject(world, name, parent ? parent : canvasObj);
    auto* rt = go->GetComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return rt;
  }
  // With anchors and pivot all at zero, the anchored position is the offset of the lower left
  // corner from the parent's lower left corner. It therefore equals screen pixels only directly
  // under the canvas; under another element the rect counts from that element.
  Image* ImageAt(const char* name, Rect screen, GameObject* parent = nullptr) {
    RectTransform* rt = Element(name, parent, {0, 0}, {0, 0}, {0, 0}, screen.size(), screen.min());
    return rt->gameObject().AddComponent<Image>();
  }
  // Press and current position start out equal, so the event describes a pointer that has not
  // moved yet. Drag tests change position afterwards and leave pressPosition alone.
  static PointerEventData At(glm::vec2 p) {
    PointerEventData e;
    e.position = p;
    e.pressPosition = p;
    return e;
  }

  World world;
  GameObject* canvasObj = nullptr;
  Canvas* canvas = nullptr;
};

// Inputs are in canvas units and expected is in screen pixels, with x and y naming the lower left
// corner because y grows upwards.
struct LayoutCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, size, pos;
  Rect expected;
};

// WithParamInterface is used instead of TestWithParam because UiFixture already derives from
// ::testing::Test, and a second Test base would be ambiguous.
class LayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, AnchorsPivotSizeAndPositionPlaceTheRect) {
  const LayoutCase& c = GetParam();
  RectTransform* rt = Element(c.name, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.size, c.pos);
  Rect r = rt->GetScreenRect();
  EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.name;
  EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.name;
  EXPECT_NEAR(r.width, c.expected.width, 1e-3f) << c.name;
  EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << c.name;
  // The local rect can be compared with the screen size only because the canvas scale is 1 here.
  EXPECT_EQ(rt->rect().size(), c.expected.size()) << c.name;
}

// Size is the anchor span times the parent size plus sizeDelta; the pivot point lies at the
// pivot's fraction of the anchor span plus the position. For "stretched with margins" the width is
// 800 - 20 = 780, the pivot point is at x 400, and the left edge is 400 - 0.5 * 780 = 10. For "top
// bar" the pivot point is (400, 600), so a 40 high bar starts at y 560.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(
        LayoutCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {350, 275, 100, 50}},
        LayoutCase{"bottom left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        LayoutCase{"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {10, 10, 780, 580}},
        LayoutCase{"top right corner", {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-5, -5}, {745, 545, 50, 50}},
        LayoutCase{"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 40}, {0, 0}, {0, 560, 800, 40}},
        LayoutCase{"pivot shifts the rect", {.5f, .5f}, {.5f, .5f}, {1, 0}, {100, 50}, {0, 0}, {300, 300, 100, 50}}));

TEST_F(UiFixture, NestedElementsLayOutInTheirParent) {
  RectTransform* panel = Element("Panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100});
  // The anchors cover the right half of the panel: x starts at 100 + 0.5 * 200 = 200 and the width
  // is 100. With a panel 400 wide the same anchors give 100 + 200 = 300 and a width of 200.
  RectTransform* child = Element("Half", &panel->gameObject(), {0.5f, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  EXPECT_EQ(child->GetScreenRect(), Rect(200, 100, 100, 100));
  panel->sizeDelta = {400, 100};  // the child follows its parent's new size
  EXPECT_EQ(child->GetScreenRect(), Rect(300, 100, 200, 100));
}

TEST_F(UiFixture, TurnedElementContainsExactlyItsRect) {
  RectTransform* rt = Element("Needle", nullptr, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 20}, {0, 0});
  // The quarter turn makes the 200 x 20 needle cover x 390 to 410 and y 200 to 400, so (400, 390)
  // is now inside.
  rt->transform().SetLocalRotation(QuatFromZ(90));
  EXPECT_TRUE(rt->ContainsScreenPoint({400, 390}));
  EXPECT_FALSE(rt->ContainsScreenPoint({490, 300}));  // inside the unturned rect only
  glm::vec2 local;
  // The point lies 50 pixels above the centre. Undoing the quarter turn maps that offset (0, 50)
  // to (50, 0), along the needle's length.
  ASSERT_TRUE(rt->ScreenPointToLocalPoint({400, 350}, local));
  EXPECT_NEAR(local.x, 50, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // A zero scale has no inverse, so the conversion must report failure, and even the centre point
  // counts as outside.
  rt->transform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(rt->ScreenPointToLocalPoint({400, 350}, local));
  EXPECT_FALSE(rt->ContainsScreenPoint({400, 300}));
}

// The position can be written from both sides, through the transform or through anchoredPosition,
// and the last write wins. Anchors at the corner and a centred pivot make both values equal the
// rect's centre, so they compare directly.
TEST_F(UiFixture, MovingTheTransformIsKeptAsAnchoredPosition) {
  RectTransform* rt = Element("Hand", nullptr, {0, 0}, {0, 0}, {.5f, .5f}, {10, 10}, {100, 100});
  EXPECT_EQ(rt->GetScreenRect().center(), glm::vec2(100, 100));
  rt->transform().SetPosition({250, 260, 0});
  EXPECT_EQ(rt->GetScreenRect().center(), glm::vec2(250, 260));
  EXPECT_EQ(rt->anchoredPosition, glm::vec2(250, 260));
  rt->anchoredPosition = {50, 60};
  EXPECT_EQ(rt->GetScreenRect().center(), glm::vec2(50, 60));
}

TEST_F(UiFixture, CanvasScalesAlikeOnTwoScreens) {
  canvas->referenceResolution = {1920, 1080};
  canvas->matchWidthOrHeight = 0.5f;
  // Anchored and pivoted at the lower right corner, so the left edge is the screen width less 20
  // and 200, in scaled units: 1920 - 220 = 1700.
  RectTransform* rt = Element("Corner button", nullptr, {1, 0}, {1, 0}, {1, 0}, {200, 100}, {-20, 20});
  Screen::SetSize(world, {1920, 1080});
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.f);
  Rect big = rt->GetScreenRect();
  EXPECT_EQ(big, Rect(1700, 20, 200, 100));
  Screen::SetSize(world, {960, 540});
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  Rect small = rt->GetScreenRect();
  // Fractions of the screen are compared, because at half the scale the pixel values differ while
  // the relative place must not.
  EXPECT_NEAR(small.x / 960, big.x / 1920, 1e-5f);
  EXPECT_NEAR(small.width / 960, big.width / 1920, 1e-5f);
  EXPECT_NEAR(small.y / 540, big.y / 1080, 1e-5f);
  // A wide phone matched by height keeps the button's pixel size, the full width stays usable.
  canvas->matchWidthOrHeight = 1.f;
  // The width ratio is 2340 / 1920, but matching by height uses 1080 / 1080 = 1. The canvas
  // becomes 2340 units wide, and the button stays at the right edge: 2340 - 220 = 2120.
  Screen::SetSize(world, {2340, 1080});
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.f);
  EXPECT_FLOAT_EQ(canvas->CanvasSize().x, 2340.f);
  EXPECT_EQ(rt->GetScreenRect(), Rect(2120, 20, 200, 100));
  // Halfway between width and height is the geometric mean of the two ratios.
  canvas->matchWidthOrHeight = 0.5f;
  // The width ratio is 1 and the height ratio 0.5, so the scale is sqrt(1 * 0.5), about 0.707, and
  // not the arithmetic mean 0.75.
  Screen::SetSize(world, {1920, 540});
  EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(0.5f), 1e-5f);
}

TEST_F(UiFixture, RaycastFindsTopmostTargetsFirst) {
  Image* back = ImageAt("Back", Rect(0, 0, 800, 600));
  Image* button = ImageAt("Button", Rect(100, 100, 200, 100));
  Image* label = ImageAt("Label", Rect(100, 100, 200, 100), &button->gameObject());
  label->raycastTarget = false;
  GameObject* popupCanvas = world.CreateObject("Popup canvas");
  auto* top = popupCanvas->AddComponent<Canvas>();
  top->sortingOrder = 5;
  // This canvas gets no reference resolution from the test, so constant pixel size keeps the
  // popup's rect in plain screen pixels.
  top->scaleMode = CanvasScaleMode::ConstantPixelSize;
  Image* popup = ImageAt("Popup", Rect(250, 150, 100, 100), popupCanvas);
  (void)back;

  // The popup starts at x 250, so this point reaches only the button and the backdrop. The later
  // sibling comes first, as it is drawn on top.
  auto hits = Canvas::RaycastAll(world, {150, 150});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], &button->gameObject());
  EXPECT_EQ(hits[1]->name, "Back");

  // All three overlap here. The popup leads because its canvas has the higher sorting order,
  // before the order inside a canvas matters.
  hits = Canvas::RaycastAll(world, {270, 170});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], &popup->gameObject());
  EXPECT_EQ(hits[1], &button->gameObject());

  // Two ways of dropping out are covered: an inactive object and a disabled Image on an active
  // object.
  button->gameObject().SetActive(false);
  popup->SetEnabled(false);
  hits = Canvas::RaycastAll(world, {270, 170});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]->name, "Back");
  EXPECT_TRUE(Canvas::RaycastAll(world, {900, 100}).empty());
}

TEST_F(UiFixture, MaskedContentTakesNoHitsOutsideTheMask) {
  Image* view = ImageAt("Viewport", Rect(100, 100, 100, 100));
  // The viewport is no target itself, so whatever is hit must be the item.
  view->raycastTarget = false;
  view->gameObject().AddComponent<RectMask2D>();
  // Counted from the viewport's corner at (100, 100), the item covers 0 to 1000 on screen. The
  // point (250, 150) is thus inside the item, and only the mask, which ends at x 200, keeps it
  // from being hit.
  Image* item = ImageAt("Item", Rect(-100, -100, 1000, 1000), &view->gameObject());
  EXPECT_EQ(Canvas::RaycastAll(world, {150, 150}), std::vector<GameObject*>{&item->gameObject()});
  EXPECT_TRUE(Canvas::RaycastAll(world, {250, 150}).empty());
}

TEST_F(UiFixture, ButtonClicksOnlyWhileInteractableAndShowsItsState) {
  Image* img = ImageAt("Button", Rect(0, 0, 100, 40));
  auto* button = img->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.Connect([&] { ++clicks; });
  button->OnPointerDown(At({10, 10}));
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(img->DrawColor(), button->pressedColor);
  // Release and click are separate events: the counter follows OnPointerClick, and the release
  // ends the pressed colour.
  button->OnPointerUp(At({10, 10}));
  button->OnPointerClick(At({10, 10}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img->DrawColor(), Color::White());

  button->interactable = false;
  // interactable is a plain field, so a frame runs before the image is expected to show the
  // disabled colour.
  world.Frame(0.02f);
  EXPECT_EQ(img->DrawColor(), button->disabledColor);
  button->OnPointerDown(At({10, 10}));
  EXPECT_FALSE(button->isPressed());
  button->OnPointerClick(At({10, 10}));
  // Interaction is switched back on so that the disabled component alone has to stop the next
  // click.
  button->interactable = true;
  button->SetEnabled(false);
  button->OnPointerClick(At({10, 10}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ToggleNotifiesOnChangesOnly) {
  Image* img = ImageAt("Toggle", Rect(0, 0, 40, 40));
  Image* check = ImageAt("Checkmark", Rect(0, 0, 40, 40), &img->gameObject());
  auto* toggle = img->gameObject().AddComponent<Toggle>();
  toggle->graphic = check;
  std::vector<bool> seen;
  toggle->onValueChanged.Connect([&](bool on) { seen.push_back(on); });
  // The toggle starts off while the checkmark's Image starts enabled; one frame brings the graphic
  // in line with the value.
  world.Frame(0.02f);
  EXPECT_FALSE(check->enabled());
  toggle->OnPointerClick(At({5, 5}));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  toggle->SetIsOn(true);  // no change, no event
  // Turns the value off silently, so the following SetIsOn(true) is a real change and gives the
  // second event.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check->enabled());
  toggle->SetIsOn(true);
  toggle->interactable = false;
  toggle->OnPointerClick(At({5, 5}));
  // One event comes from the click and one from the last SetIsOn. The repeated value, the silent
  // change and the click on a locked toggle add none.
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
  EXPECT_TRUE(toggle->isOn());
}

class SliderFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Image* bg = ImageAt("Slider", Rect(100, 100, 200, 20));
    bg->color = Color(0.2f, 0.2f, 0.2f, 1);
    RectTransform* fillArea = Element("Fill Area", &bg->gameObject(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    // The fill starts with both x anchors at 0 and no size of its own, so its width comes entirely
    // from the anchorMax.x that the slider moves. The test hands the slider no reference to it.
    fill = Element("Fill", &fillArea->gameObject(), {0, 0}, {0, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    fill->gameObject().AddComponent<Image>()->color = Color(0, 1, 0, 1);
    slider = bg->gameObject().AddComponent<Slider>();
    slider->onValueChanged.Connect([this](float v) { values.push_back(v); });
  }
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  std::vector<float> values;
};

// The recorded events show each rule: the second 4 is no change, 25 is clamped to 10, the silent 2
// is missing, and 6.6 is rounded to 7 once wholeNumbers is set.
TEST_F(SliderFixture, ValueIsConstrainedAndNotifiesOnChange) {
  slider->SetRange(0, 10);
  slider->SetValue(4);
  slider->SetValue(4);
  slider->SetValue(25);
  EXPECT_EQ(slider->value(), 10);
  slider->SetValueWithoutNotify(2);
  EXPECT_EQ(slider->value(), 2);
  slider->wholeNumbers = true;
  slider->SetValue(6.6f);
  EXPECT_EQ(slider->value(), 7);
  EXPECT_EQ(values, (std::vector<float>{4, 10, 7}));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
}

TEST_F(SliderFixture, FillFollowsTheValue) {
  slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
  EXPECT_EQ(fill->GetScreenRect(), Rect(100, 100, 50, 20));
  slider->SetValueWithoutNotify(1);
  EXPECT_EQ(fill->GetScreenRect(), Rect(100, 100, 200, 20));
  // The value stays 1 while the range becomes 0 to 2, so the fill must shrink to half.
  slider->maxValue = 2;  // changed through the field: the next frame catches up
  world.Frame(0.02f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
}

TEST_F(SliderFixture, PressingAndDraggingSetTheValue) {
  PointerEventData e = At({250, 110});
  slider->OnPointerDown(e);
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  e.position = {120, 140};
  slider->OnDrag(e);
  EXPECT_FLOAT_EQ(slider->value(), 0.1f);
  e.position = {900, 140};
  slider->OnDrag(e);
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  slider->interactable = false;
  // This position would give 0 if the locked slider still followed the drag.
  e.position = {100, 110};
  slider->OnDrag(e);
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  EXPECT_EQ(values, (std::vector<float>{0.75f, 0.1f, 1.f}));
}

class ScrollFixture : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Image* view = ImageAt("Scroll View", Rect(100, 100, 200, 300));
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // The content hangs from the top edge of the view, 1000 high in a window of 300. Position 0
    // shows its top, and larger values move it up until 1000 - 300 = 700 shows its bottom.
    content = Element("Content", &view->gameObject(), {0, 1}, {1, 1}, {.5f, 1}, {0, 1000}, {0, 0});
    scroll->content = content;
  }
  // Plays a whole drag of dy pixels per frame, straight into the handlers. position and delta must
  // move together, and a frame passes after each step so that the scroll view has time over which
  // to measure a velocity.
  void Drag(float dy, int frames) {
    PointerEventData e = At({200, 200});
    scroll->OnBeginDrag(e);
    for (int i = 0; i < frames; ++i) {
      e.position.y += dy;
      e.delta = {0, dy};
      scroll->OnDrag(e);
      world.Frame(1.f / 60);
    }
    scroll->OnEndDrag(e);
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollFixture, ReleasedContentGlidesAndSlowsDown) {
  // The content follows the pointer one to one inside its range: 10 frames of 10 pixels give 100.
  // That pace is about 600 pixels a second.
  Drag(10, 10);
  EXPECT_NEAR(content->anchoredPosition.y, 100, 1e-3f);
  float speed = scroll->velocity().y;
  EXPECT_GT(speed, 100.f);
  float y = content->anchoredPosition.y;
  for (int i = 0; i < 30; ++i) {
    world.Frame(1.f / 60);
    EXPECT_GT(content->anchoredPosition.y, y);
    EXPECT_LT(scroll->velocity().y, speed);
    y = content->anchoredPosition.y;
    speed = scroll->velocity().y;
  }
  // Ten more seconds, after which the velocity must be exactly zero and not merely small, so the
  // content stops moving.
  for (int i = 0; i < 600; ++i) world.Frame(1.f / 60);
  EXPECT_EQ(scroll->velocity().y, 0.f);
  float rest = content->anchoredPosition.y;
  world.Frame(1.f / 60);
  EXPECT_EQ(content->anchoredPosition.y, rest);
  EXPECT_LE(rest, 700.f);  // never past the bottom edge of the content
}

TEST_F(ScrollFixture, PulledPastTheEdgeSpringsBack) {
  Drag(-10, 10);  // pulls the top of the content down into view
  EXPECT_LT(content->anchoredPosition.y, 0.f);
  EXPECT_GT(content->anchoredPosition.y, -100.f);  // resisted
  // One second is enough for the spring to bring the content back to the edge.
  for (int i = 0; i < 60; ++i) world.Frame(1.f / 60);
  EXPECT_NEAR(content->anchoredPosition.y, 0.f, 1e-3f);
}

// Drag calls the handlers even on a disabled component, so the scroll view itself has to ignore
// them.
TEST_F(ScrollFixture, DisabledOrLockedAxisDoesNotScroll) {
  scroll->SetEnabled(false);
  Drag(10, 5);
  EXPECT_EQ(content->anchoredPosition.y, 0.f);
  scroll->SetEnabled(true);
  scroll->vertical = false;
  Drag(10, 5);
  EXPECT_EQ(content->anchoredPosition.y, 0.f);
}

TEST_F(ScrollFixture, ClampedStopsAtTheEdges) {
  scroll->movementType = ScrollMovement::Clamped;
  Drag(-10, 5);
  EXPECT_EQ(content->anchoredPosition.y, 0.f);
  // Normalized y runs against the anchored position: 0 is the bottom, at 700, and 1 is the top, at
  // 0.
  scroll->SetNormalizedPosition({0, 0});  // bottom shown
  EXPECT_NEAR(content->anchoredPosition.y, 700.f, 1e-3f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.f, 1e-5f);
}

}  // namespace
}  // namespace eng::test
