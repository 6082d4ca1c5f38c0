// The full-screen advertisement card on every screen shape the game meets: wide phones, upright
// phones (the browser's 390 x 844 CSS pixels and its 1170 x 2532 device pixels), upright and wide
// desktop windows. The whole card, every widget in it and its close button lie inside the screen
// with room to spare, its texts keep a readable size, and a press at the close button closes it.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsService.h"
#include "game/ads/sdk/AdsHost.h"
#include "game/ads/sdk/AdsOverlayView.h"
#include "game/ads/sdk/AdsSdk.h"
#include "tests/game/ItemSceneFixture.h"

namespace {

using Fixture = test::SceneFixture<::testing::TestWithParam<glm::ivec2>>;

class AdsCardFitTest : public Fixture {
 protected:
  void SetUp() override {
    game::AdsSdk::SetMode(game::AdsMode::Interactive);
    Open(0, GetParam());
  }
  void TearDown() override {
    Fixture::TearDown();
    game::AdsSdk::SetMode(game::AdsMode::Interactive);
  }
  // Every widget under go (go included) with its on-screen rectangle, depth first.
  static void Collect(eng::GameObject& go, std::vector<eng::GameObject*>& out) {
    if (!go.activeInHierarchy()) return;
    out.push_back(&go);
    for (eng::Transform* c : go.transform().children()) Collect(c->gameObject(), out);
  }
};

TEST_P(AdsCardFitTest, TheWholeCardFitsTheScreenAndItsCloseButtonCloses) {
  const glm::vec2 screen(GetParam());
  game::AdsService::instance->ShowRewarded([] {});
  StepSeconds(0.5f);
  auto* view = world->FindObjectOfType<game::AdsOverlayView>();
  ASSERT_NE(view, nullptr);
  eng::GameObject* card = view->cardObject();
  ASSERT_TRUE(card && card->activeInHierarchy());
  ASSERT_EQ(card->transform().childCount(), 1);
  eng::GameObject& panel = card->transform().GetChild(0)->gameObject();

  // The room kept free at the screen's edges: a few per cent of the shorter side.
  const float margin = 0.02f * std::min(screen.x, screen.y);
  std::vector<eng::GameObject*> widgets;
  Collect(panel, widgets);
  ASSERT_GE(widgets.size(), 8u);
  eng::Rect panelRect = eng::RectTransform::Of(panel).GetScreenRect();
  for (eng::GameObject* go : widgets) {
    eng::Rect r = eng::RectTransform::Of(*go).GetScreenRect();
    SCOPED_TRACE(go->name);
    EXPECT_GE(r.x, margin);
    EXPECT_GE(r.y, margin);
    EXPECT_LE(r.x + r.width, screen.x - margin);
    EXPECT_LE(r.y + r.height, screen.y - margin);
    // Every child inside the panel, so the panel's colour is under every text.
    EXPECT_GE(r.x, panelRect.x - 0.5f);
    EXPECT_LE(r.x + r.width, panelRect.x + panelRect.width + 0.5f);
    EXPECT_GE(r.y, panelRect.y - 0.5f);
    EXPECT_LE(r.y + r.height, panelRect.y + panelRect.height + 0.5f);
    EXPECT_GT(r.width, 0.f);
    EXPECT_GT(r.height, 0.f);
    // Readable: the text's glyphs on screen are at least as tall as on the 640-unit reference
    // phone scaled down by half, and the card is not a strip lost in the middle of a wide screen.
    if (auto* t = go->GetComponent<eng::Text>()) {
      float unitPixels = r.width / eng::RectTransform::Of(*go).sizeDelta.x;
      EXPECT_GE(t->fontSize * unitPixels, 10.f) << "font " << t->fontSize << " at " << unitPixels << " px a unit";
    }
  }
  EXPECT_GE(panelRect.width, 0.3f * screen.x);

  if (const char* shots = std::getenv("RP_SCREENSHOT_DIR")) {
    auto renderer = eng::Renderer::CreateHeadless(GetParam().x, GetParam().y);
    ASSERT_NE(renderer, nullptr);
    renderer->Render(*world);
    renderer->SaveScreenshot(std::string(shots) + "/ads-card-" + std::to_string(GetParam().x) + "x" +
                             std::to_string(GetParam().y) + ".png");
  }

  // The player's press at the close button's centre reaches it and closes the card.
  eng::GameObject* close = view->closeObject();
  ASSERT_NE(close, nullptr);
  Tap(Centre(*close));
  Step();
  EXPECT_FALSE(card->activeSelf());
  EXPECT_EQ(game::AdsHost::For(*world).card(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, AdsCardFitTest,
                         ::testing::Values(glm::ivec2(1280, 592), glm::ivec2(592, 1280), glm::ivec2(400, 800),
                                           glm::ivec2(390, 844), glm::ivec2(1170, 2532), glm::ivec2(2340, 1080),
                                           glm::ivec2(1920, 1080)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
