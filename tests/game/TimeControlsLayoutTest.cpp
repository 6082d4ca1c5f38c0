// The time buttons on screens of every shape, upright phone, wide phone and desktop window, also
// after the screen changes size: the row stays on the screen, covers none of the rest of the
// interface (with the ragdoll panel open and a popup offer showing, as a player may have them),
// and each button is as large as the control panels' buttons, and a fingertip wide where the
// screen's density is known.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "content/scenes/GameHudLayout.h"
#include "content/scenes/TimeControls.h"
#include "game/ads/sdk/AdsOverlayView.h"
#include "game/camera/CameraController.h"
#include "game/crystals/CrystalTextController.h"
#include "game/offers/PopupOfferSystem.h"
#include "game/panels/OpenController.h"
#include "game/shop/PageController.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f && b.y < a.y + a.height - 0.5f;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

std::string Show(const Rect& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.width)) + " x " +
         std::to_string(int(r.height)) + ")";
}

Rect ScreenRect(GameObject& go) { return go.GetComponent<RectTransform>()->GetScreenRect(); }

// Everything else of the interface the row must keep clear of.
std::vector<std::pair<std::string, Rect>> Others(World& world) {
  std::vector<std::pair<std::string, Rect>> out;
  if (auto* ads = world.FindObjectOfType<game::AdsOverlayView>())
    for (const Rect& r : ads->BannerScreenRects()) out.push_back({"banner", r});
  if (auto* label = world.FindObjectOfType<game::CrystalTextController>())
    out.push_back({"crystal label", ScreenRect(label->transform().parent()->gameObject())});
  if (GameObject* menu = world.Find("Menu Button")) out.push_back({"menu button", ScreenRect(*menu)});
  if (GameObject* strip = world.Find("Catalogue")) out.push_back({"catalogue", ScreenRect(*strip)});
  if (auto* pages = world.FindObjectOfType<game::PageController>()) out.push_back({"page buttons", ScreenRect(pages->gameObject())});
  auto* camera = world.FindObjectOfType<game::CameraController>();
  if (Slider* zoom = camera ? camera->zoomSlider.Get() : nullptr; zoom && zoom->gameObject().activeInHierarchy())
    out.push_back({"zoom slider", ScreenRect(zoom->gameObject())});
  if (GameObject* panels = world.Find("Panel Area")) out.push_back({"control panels", ScreenRect(*panels)});
  if (auto* offers = world.FindObjectOfType<game::PopupOfferSystem>(); offers && offers->IsShown())
    out.push_back({"popup offer", ScreenRect(*offers->popupUI.Get())});
  return out;
}

struct Shape {
  glm::ivec2 screen;
  glm::ivec2 startedAt;  // the size the game opened at before the screen changed (0: none)
  bool phone;
  float dpi = 0.f;       // the screen's density as the platform tells it (0: not told)
};

void PrintTo(const Shape& c, std::ostream* os) {
  *os << c.screen.x << "x" << c.screen.y << (c.startedAt.x > 0 ? " after " + std::to_string(c.startedAt.x) + "x" + std::to_string(c.startedAt.y) : "")
      << (c.phone ? " on a phone" : "") << (c.dpi > 0.f ? " at " + std::to_string(int(c.dpi)) + " dpi" : "");
}

class TimeControlsLayout : public ::testing::TestWithParam<Shape> {};

TEST_P(TimeControlsLayout, TimeButtonsStayOnTheScreenApartFromTheRestOfTheInterface) {
  const Shape& c = GetParam();
  test::TempDir dir;
  LogCapture log;
  AppConfig config;
  config.headless = true;
  config.startScene = 1;
  config.frames = 1'000'000;
  config.size = c.startedAt.x > 0 ? c.startedAt : c.screen;
  config.dataDir = dir.path();
  App app(config);
  ASSERT_TRUE(app.Init(RegisterGame));
  app.input().SetMobilePlatformOverride(c.phone);
  app.Step();
  app.Step();
  if (c.startedAt.x > 0) {
    app.renderer().Resize(c.screen.x, c.screen.y);
    app.Step();
  }
  World& world = app.world();
  if (c.dpi > 0.f) {
    world.systemInfo().displayDpi = c.dpi;
    world.FindObjectOfType<content::GameHudLayout>()->Apply();
  }
  world.FindObjectOfType<game::OpenController>()->OpenPlayerCont();
  world.FindObjectOfType<game::PopupOfferSystem>()->ShowOffer();
  app.Step();
  app.Step();
  ASSERT_EQ(Screen::Size(world), glm::vec2(c.screen));
  const Rect screen(0, 0, float(c.screen.x), float(c.screen.y));

  GameObject* row = world.Find("Time Controls");
  ASSERT_NE(row, nullptr);
  const Rect rowRect = ScreenRect(*row);
  EXPECT_TRUE(Inside(rowRect, screen)) << "the time buttons " << Show(rowRect) << " leave the screen";
  const auto others = Others(world);
  ASSERT_GE(others.size(), 7u) << "banner, crystal label, menu button, catalogue, page buttons, control panels, popup offer";
  for (const auto& [name, r] : others)
    EXPECT_FALSE(Overlap(rowRect, r)) << "the time buttons " << Show(rowRect) << " cover the " << name << " " << Show(r);

  // As large as the panels' buttons, and every one inside the row.
  GameObject* panelButton = world.Find("Freeze");
  ASSERT_NE(panelButton, nullptr);
  const Rect finger = ScreenRect(*panelButton);
  for (const char* name : {"Pause", "Half Speed", "Quarter Speed", "Step"}) {
    GameObject* button = world.Find(name);
    ASSERT_NE(button, nullptr) << name;
    const Rect r = ScreenRect(*button);
    EXPECT_TRUE(Inside(r, rowRect)) << name;
    EXPECT_GE(r.width, finger.width - 0.5f) << name;
    EXPECT_GE(r.height, finger.height - 0.5f) << name;
    // Where the density is known, a fingertip wide (kTimeButtonMm), as far as the screen has room.
    if (c.dpi > 0.f) EXPECT_GE(r.width, c.dpi * content::kTimeButtonMm / 25.4f - 0.5f) << name << " at " << c.dpi << " dpi";
  }
  // The frames of the screens that tell their density, to look at.
  if (c.dpi > 0.f)
    EXPECT_TRUE(app.renderer().SaveScreenshot("TimeControls_" + std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + "_" +
                                              std::to_string(int(c.dpi)) + "dpi.png"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

const Shape kShapes[] = {
    {{1280, 592}, {0, 0}, false},  {{1920, 1080}, {0, 0}, false}, {{800, 480}, {0, 0}, false},
    {{400, 800}, {0, 0}, false},   {{390, 844}, {0, 0}, true},    {{360, 640}, {0, 0}, true},
    {{1080, 2400}, {0, 0}, true},  {{2400, 1080}, {0, 0}, true},  {{400, 800}, {1280, 592}, false},
    {{1920, 1080}, {400, 800}, false}, {{1080, 2400}, {0, 0}, true, 400.f}, {{2400, 1080}, {0, 0}, true, 400.f},
    {{390, 844}, {0, 0}, true, 160.f},   {{1280, 592}, {0, 0}, false, 96.f},
};

INSTANTIATE_TEST_SUITE_P(Screens, TimeControlsLayout, ::testing::ValuesIn(kShapes), [](const auto& info) {
  const Shape& c = info.param;
  std::string name = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
  if (c.startedAt.x > 0) name += "_after_" + std::to_string(c.startedAt.x) + "x" + std::to_string(c.startedAt.y);
  return name + (c.phone ? "_phone" : "") + (c.dpi > 0.f ? "_" + std::to_string(int(c.dpi)) + "dpi" : "");
});

}  // namespace
