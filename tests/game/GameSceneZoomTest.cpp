// The game scene's view as a player meets it on every screen shape: it lies below the banner, it
// starts close enough to see a ragdoll lying on the meadow (as long against the interface on every
// screen), the wheel and two fingers zoom about the pointer, and at no zoom does the ground slide
// under the catalogue.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/ads/sdk/AdsOverlayView.h"
#include "game/camera/CameraController.h"
#include "tests/game/ItemSceneFixture.h"

using namespace eng;
using game::BlocksNames;

namespace {

struct ScreenCase {
  glm::ivec2 size;
  int map = 0;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.size.x << "x" << c.size.y << " map " << c.map; }
std::string Name(const ::testing::TestParamInfo<ScreenCase>& info) {
  return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y) + "_map" + std::to_string(info.param.map);
}

class ZoomScene : public test::SceneFixture<::testing::TestWithParam<ScreenCase>> {
 protected:
  void SetUp() override {
    Open(GetParam().map, GetParam().size);
    Step(5);  // the banner is up and the view laid out below it
    controller = world->FindObjectOfType<game::CameraController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->groundLevel.has_value());
  }
  std::vector<Rect> Banners() {
    auto* ads = world->FindObjectOfType<game::AdsOverlayView>();
    return ads ? ads->BannerScreenRects() : std::vector<Rect>{};
  }
  float HudScale() { return world->Find("Canvas")->GetComponent<Canvas>()->ScaleFactor(); }
  // The catalogue's top edge: the highest of its row and its page buttons.
  float CatalogueTop() {
    float top = 0.f;
    for (const char* part : {"Catalogue", "Catalogue Pages"})
      if (GameObject* go = world->Find(part)) top = std::max(top, RectTransform::Of(*go).GetScreenRect().max().y);
    return top;
  }
  // The screen row of the ground the view rests on.
  float GroundRow() { return ScreenOf({cam().transform().position().x, *controller->groundLevel}).y; }
  static Rigidbody2D& Body(GameObject& g) {
    auto* rb = g.GetComponent<Rigidbody2D>();
    return rb ? *rb : *g.GetComponentInChildren<Rigidbody2D>();
  }
  void Wheel(glm::vec2 at, float notches) {
    Queue(InputEvent::MouseMove(at));
    Queue(InputEvent::Wheel(notches));
    Step();
  }

  game::CameraController* controller = nullptr;
};

// ---- The view below the banner, and the start zoom ------------------------------------------

using ViewScene = ZoomScene;

TEST_P(ViewScene, TheWorldIsShownBelowTheBannerAndNothingOfItCanBePressedThere) {
  const glm::vec2 screen(GetParam().size);
  std::vector<Rect> banners = Banners();
  ASSERT_FALSE(banners.empty()) << "the game scene shows a banner";
  const Rect view = cam().pixelRect();
  float lowestTop = screen.y;
  for (const Rect& b : banners) lowestTop = std::min(lowestTop, b.y);
  EXPECT_NEAR(view.y + view.height, lowestTop, 1.f) << "the view starts right under the banner";
  EXPECT_EQ(view.x, 0.f);
  EXPECT_EQ(view.width, screen.x);
  EXPECT_EQ(view.y, 0.f);
  for (const Rect& b : banners) EXPECT_LE(view.y + view.height, b.y + 0.5f) << "no banner lies over the world";
  // What the camera calls visible is what shows: its box ends at the banner.
  glm::vec4 box = cam().VisibleWorldBox();
  EXPECT_NEAR(box.w, WorldOf({0.f, lowestTop}).y, 1e-3f);

  // The band beside and above the view draws no world: a pixel at its left end is the dark bar,
  // and a press there finds nothing of the world, even where an item stands behind it.
  const int bandRow = int(std::min(screen.y - 1.f, lowestTop + 2.f));
  Color32 bar = app->renderer().ReadPixel(1, bandRow);
  Color32 expected = Color32::From(cam().outsideColor);
  EXPECT_TRUE(std::abs(bar.r - expected.r) <= 2 && std::abs(bar.g - expected.g) <= 2 && std::abs(bar.b - expected.b) <= 2)
      << "band pixel " << int(bar.r) << "," << int(bar.g) << "," << int(bar.b);
  const glm::vec2 inBand{screen.x * 0.02f, std::min(screen.y - 1.f, lowestTop + 4.f)};
  GameObject* behind = Place(BlocksNames::StoneBlockBig, WorldOf(inBand));
  ASSERT_NE(behind, nullptr);
  Body(*behind).SetBodyType(RigidbodyType2D::Static);
  Step();
  auto* events = world->GetSystem<EventSystem>();
  ASSERT_NE(events, nullptr);
  PointerHit hit = events->Raycast(inBand);
  EXPECT_TRUE(!hit.object || hit.widget) << "a press beside the banner reached " << hit.object->name;
  // The same item moved into the view is pressed where it shows.
  Body(*behind).SetPosition(WorldOf(cam().pixelRect().center()));
  behind->transform().SetPosition(glm::vec3(WorldOf(cam().pixelRect().center()), 0.f));
  Step();
  hit = events->Raycast(cam().pixelRect().center());
  EXPECT_TRUE(hit.object && !hit.widget) << "the item in the view is pressed";
}

TEST_P(ViewScene, TheStartZoomShowsARagdollLyingOnTheMeadowAsLongAgainstTheInterfaceOnEveryScreen) {
  GameObject* doll = Place(BlocksNames::Scientist, WorldOf(cam().pixelRect().center()));
  ASSERT_NE(doll, nullptr);
  // Its length is its height as it is placed, upright: lying down it is as long.
  float lo = 1e9f, hi = -1e9f;
  for (SpriteRenderer* sr : doll->GetComponentsInChildren<SpriteRenderer>()) {
    Rect r = sr->worldBounds();
    lo = std::min(lo, r.y);
    hi = std::max(hi, r.y + r.height);
  }
  const float pixels = (hi - lo) * cam().PixelsPerUnit();
  // 120 px on a 1280 x 592 screen (interface scale 2/3), and in proportion to the interface elsewhere.
  const float wanted = 120.f * HudScale() / (2.f / 3.f);
  EXPECT_GE(pixels, wanted) << "the ragdoll is " << pixels << " px long";
  EXPECT_LE(pixels, wanted * 1.25f) << "the ragdoll is " << pixels << " px long: the view starts too close";
  // The ground of the start view rests on the catalogue, in sight.
  EXPECT_GE(GroundRow(), CatalogueTop());
  EXPECT_LE(GroundRow(), CatalogueTop() + 30.f * HudScale());
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewScene,
                         ::testing::Values(ScreenCase{{1280, 592}}, ScreenCase{{592, 1280}}, ScreenCase{{1920, 1080}},
                                           ScreenCase{{2340, 1080}}, ScreenCase{{400, 800}}),
                         Name);

// The game scene's dialogs dim the banner while they show: the question before leaving, the
// popup offer.
using DialogScene = ZoomScene;

TEST_P(DialogScene, TheBannerIsDimmedUnderTheLeaveQuestionAndThePopupOffer) {
  auto* ads = world->FindObjectOfType<game::AdsOverlayView>();
  ASSERT_NE(ads, nullptr);
  ASSERT_FALSE(ads->BannerScreenRects().empty());
  const Rect banner = ads->BannerScreenRects().front();
  const glm::ivec2 inBanner(int(banner.x + 6.f), int(banner.y + 4.f));  // the strip's own colour, clear of its text
  const Color32 bright = app->renderer().ReadPixel(inBanner.x, inBanner.y);
  EXPECT_EQ(ads->bannerDim(), 0.f);

  GameObject* menu = world->Find("Menu Button");
  ASSERT_NE(menu, nullptr);
  PressButton(*menu);
  Step();
  ASSERT_TRUE(world->Find("Leave Panel")) << "the question shows";
  EXPECT_FLOAT_EQ(ads->bannerDim(), 0.55f);
  const Color32 dimmed = app->renderer().ReadPixel(inBanner.x, inBanner.y);
  EXPECT_LT(int(dimmed.r) + dimmed.g + dimmed.b, (int(bright.r) + bright.g + bright.b) * 0.6f) << "the banner is drawn darker";
  PressButton(*world->Find("Stay"));
  Step();
  EXPECT_EQ(ads->bannerDim(), 0.f) << "the question gone, the banner bright again";

  GameObject* popup = nullptr;
  for (Component* c : world->Listed<game::BannerDim>())
    if (c->gameObject().name == "Popup Offer") popup = &c->gameObject();
  ASSERT_NE(popup, nullptr) << "the popup offer carries a banner dim";
  popup->SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(ads->bannerDim(), 0.45f);
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogScene, ::testing::Values(ScreenCase{{1280, 592}}), Name);

// ---- Zoom about the pointer -------------------------------------------------------------------

using PointerZoom = ZoomScene;

// With the view panned up off the ground (so nothing but the pointer holds it), every wheel notch
// in or out keeps the world point under the pointer under it, wherever the pointer is.
TEST_P(PointerZoom, TheWheelKeepsTheWorldPointUnderThePointer) {
  const Rect view = cam().pixelRect();
  cam().transform().SetPosition({0.f, 12.f, -10.f});
  Step();
  for (glm::vec2 f : {glm::vec2(0.5f, 0.5f), glm::vec2(0.15f, 0.8f), glm::vec2(0.85f, 0.6f), glm::vec2(0.3f, 0.35f)}) {
    const glm::vec2 at = view.min() + view.size() * f;
    for (float notches : {-1.f, -1.f, 2.f, 1.f, -1.f}) {  // back where it began: the limits stay far
      SCOPED_TRACE(testing::Message() << "pointer at " << at.x << ", " << at.y << ", " << notches << " notches");
      const glm::vec2 held = WorldOf(at);
      const float before = cam().orthographicSize;
      Wheel(at, notches);
      ASSERT_NE(cam().orthographicSize, before) << "the notch zoomed";
      EXPECT_EQ(cam().orthographicSize < before, notches < 0.f) << "scrolling up zooms out";
      const glm::vec2 now = ScreenOf(held);
      EXPECT_NEAR(now.x, at.x, 0.5f);
      EXPECT_NEAR(now.y, at.y, 0.5f);
    }
  }
}

// Two fingers spread and pinched: the size follows their distance and the world point under their
// midpoint stays under it; the first finger's moves do not pan the view meanwhile.
TEST_P(PointerZoom, TwoFingersZoomAboutTheirMidpoint) {
  const Rect view = cam().pixelRect();
  cam().transform().SetPosition({0.f, 12.f, -10.f});
  Step();
  const glm::vec2 mid = view.min() + view.size() * glm::vec2(0.4f, 0.6f);
  const glm::vec2 held = WorldOf(mid);
  Queue(InputEvent::FingerDown(0, mid - glm::vec2(60.f, 0.f)));
  Queue(InputEvent::FingerDown(1, mid + glm::vec2(60.f, 0.f)));
  Step();
  float apart = 120.f;
  for (float half : {75.f, 95.f, 110.f, 80.f, 50.f}) {
    SCOPED_TRACE(testing::Message() << "fingers " << 2.f * half << " px apart");
    const float before = cam().orthographicSize;
    Queue(InputEvent::FingerMove(0, mid - glm::vec2(half, 0.f)));
    Queue(InputEvent::FingerMove(1, mid + glm::vec2(half, 0.f)));
    Step();
    // At the default speed the view shows as much less as the fingers spread: they keep their points.
    EXPECT_NEAR(cam().orthographicSize, std::clamp(before * apart / (2.f * half), controller->minZoom, controller->maxZoom), 1e-3f);
    const glm::vec2 now = ScreenOf(held);
    EXPECT_NEAR(now.x, mid.x, 0.5f);
    EXPECT_NEAR(now.y, mid.y, 0.5f);
    apart = 2.f * half;
  }
  Queue(InputEvent::FingerUp(0, mid - glm::vec2(50.f, 0.f)));
  Queue(InputEvent::FingerUp(1, mid + glm::vec2(50.f, 0.f)));
  Step();
}

INSTANTIATE_TEST_SUITE_P(Screens, PointerZoom, ::testing::Values(ScreenCase{{1280, 592}}, ScreenCase{{592, 1280}}), Name);

// ---- The ground and the catalogue -------------------------------------------------------------

using GroundZoom = ZoomScene;

// From the start view, the wheel turned all the way in and all the way out with the pointer all
// over the view: after every notch the ground is at or above the catalogue's top edge and in the
// view; at the farthest zoom it rests on the catalogue, so the view shows world, not earth.
TEST_P(GroundZoom, TheGroundNeverSlidesUnderTheCatalogueAtAnyZoom) {
  const Rect view = cam().pixelRect();
  const float edge = CatalogueTop();
  ASSERT_GE(GroundRow(), edge - 0.5f) << "the start view";
  int notches = 0;
  for (glm::vec2 f : {glm::vec2(0.5f, 0.9f), glm::vec2(0.1f, 0.95f), glm::vec2(0.9f, 0.5f), glm::vec2(0.5f, 0.3f), glm::vec2(0.2f, 0.05f)}) {
    const glm::vec2 at = view.min() + view.size() * f;
    for (float dir : {-1.f, 1.f}) {
      for (int i = 0; i < 16; ++i, ++notches) {
        Wheel(at, dir);
        SCOPED_TRACE(testing::Message() << "pointer at " << at.x << ", " << at.y << ", size " << cam().orthographicSize);
        ASSERT_GE(GroundRow(), edge - 0.5f) << "the ground slid under the catalogue";
        ASSERT_LE(GroundRow(), view.y + view.height) << "the ground left the top of the view";
      }
      if (dir > 0.f) {
        EXPECT_FLOAT_EQ(cam().orthographicSize, controller->maxZoom) << "16 notches reach the farthest zoom";
        // Earth shown above the catalogue: at most the ground's margin over it.
        const float earth = (GroundRow() - edge) / (view.y + view.height - edge);
        EXPECT_LT(earth, 0.06f) << "the farthest view is " << earth * 100.f << " % earth";
      } else {
        EXPECT_FLOAT_EQ(cam().orthographicSize, controller->minZoom) << "16 notches reach the closest zoom";
      }
    }
  }
  EXPECT_EQ(notches, 160);
  // Zooming in on a ragdoll lying on the ground keeps it under the pointer: it lies on the ground,
  // which stays where it is.
  const glm::vec2 onGround{view.x + view.width * 0.3f, GroundRow() + 10.f};
  const glm::vec2 held = WorldOf(onGround);
  Wheel(onGround, -2.f);
  EXPECT_NEAR(ScreenOf(held).x, onGround.x, 0.5f);
  EXPECT_NEAR(ScreenOf(held).y, onGround.y, 12.f);
}

INSTANTIATE_TEST_SUITE_P(MapsAndScreens, GroundZoom,
                         ::testing::Values(ScreenCase{{1280, 592}, 0}, ScreenCase{{592, 1280}, 0}, ScreenCase{{2340, 1080}, 0},
                                           ScreenCase{{1280, 592}, 8}, ScreenCase{{1280, 592}, 4}),
                         Name);

}  // namespace
