/*
 * Runs the ad overlay in a small world with a 1280 x 720 screen and checks what the player sees
 * and can press. Ads are asked for through AdsService, a step lets the overlay view catch up, and
 * the tests then read the view's texts and active objects or cast rays at fixed screen points. The
 * service and the view are made once in the fixture's constructor, after the mode and the ad
 * lengths are set. Countdown tests move time on in tenths of a second, so the expected texts
 * depend on those lengths.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "content/locale/GameTexts.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsService.h"
#include "game/ads/sdk/AdsHost.h"
#include "game/ads/sdk/AdsManager.h"
#include "game/ads/sdk/AdsOverlayView.h"
#include "game/ads/sdk/AdsSdk.h"
#include "tests/support/WorldFixture.h"

using namespace game;

namespace {

class AdsOverlayViewTest : public test::WorldFixture {
 protected:
  // The mode and the configuration are set before the service is added, and one step runs before
  // the view is looked up. Tests that change this order may find no view, or other countdown
  // lengths.
  AdsOverlayViewTest() {
    content::RegisterTexts();  // the card's texts; with no language holder they are English
    AdsSdk::SetMode(AdsMode::Interactive);
    AdsConfig config = DefaultAdsConfig();
    // The countdown texts below rely on these two lengths: "Reward in 3 s" and "You can close this
    // in 2 s".
    config.rewardedSeconds = 3;
    config.interstitialSeconds = 2;
    AdsSdk::UseConfig(config);
    eng::Screen::SetSize(*world, {1280, 720});
    world->CreateObject("Ads")->AddComponent<AdsService>();
    Step();
    view = world->FindObjectOfType<AdsOverlayView>();
  }
  AdsHost& Host() { return AdsHost::For(*world); }
  // Steps of 0.1 s, ten to the second. Adding 0.5 before the cast rounds to the nearest whole step
  // instead of cutting down: 1.1 s gives 11.5, so 11 steps.
  void StepReal(double seconds) { Step(int(seconds * 10 + 0.5), 0.1f); }
  // The topmost object under a screen point that has a pointer-down handler, as the event system picks it.
  eng::GameObject* PressTarget(glm::vec2 p) {
    // Hits come topmost first, so the first object with a handler wins; objects above it without
    // one are passed over.
    for (eng::GameObject* go : eng::Canvas::RaycastAll(*world, p))
      for (auto& c : go->components())
        if (dynamic_cast<eng::IPointerDownHandler*>(c.get())) return go;
    // Nothing under the point takes a press.
    return nullptr;
  }
  glm::vec2 Centre(eng::GameObject* go) { return eng::RectTransform::Of(*go).GetScreenRect().center(); }

  AdsOverlayView* view = nullptr;
  // Counts the calls of the reward callback, so a reward given twice would show as well as one not
  // given.
  int completions = 0;
};

// Needs no world: both functions only turn an enum into numbers. Anchors are fractions of the
// screen with y upwards, so the top is 1 and the bottom is 0.
TEST(BannerLayout, AnchorsFollowThePosition) {
  EXPECT_EQ(BannerAnchor(BannerPosition::TopCenter), glm::vec2(0.5f, 1.f));
  EXPECT_EQ(BannerAnchor(BannerPosition::BottomLeft), glm::vec2(0.f, 0.f));
  EXPECT_EQ(BannerAnchor(BannerPosition::TopRight), glm::vec2(1.f, 1.f));
  EXPECT_EQ(BannerAnchor(BannerPosition::Center), glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(BannerUnits(BannerSize::Standard), glm::vec2(320.f, 50.f));
}

TEST_F(AdsOverlayViewTest, TheTopBannerStripSitsAtTheTopCentre) {
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->visibleBannerStrips(), 1);
  eng::GameObject* strip = nullptr;
  // The point lies 5 pixels under the top edge, in the middle, where the strip is expected.
  for (eng::GameObject* go : eng::Canvas::RaycastAll(*world, {640, 715}))
    if (go->name == "Banner") strip = go;
  ASSERT_NE(strip, nullptr);
  eng::Rect r = eng::RectTransform::Of(*strip).GetScreenRect();
  EXPECT_NEAR(r.center().x, 640.f, 0.5f);
  EXPECT_NEAR(r.max().y, 720.f, 0.5f);
  EXPECT_NEAR(r.width, 640.f, 0.5f);  // 320 units on a 640-unit-wide screen of 1280 pixels
  AdsService::instance->HideBanner();
  Step();
  EXPECT_EQ(view->visibleBannerStrips(), 0);
}

// A dialog on a game canvas cannot shade the banners drawn above every canvas: while one that
// carries a BannerDim shows, the banner strip is dimmed as dark as the darkest such dialog asks.
TEST_F(AdsOverlayViewTest, DialogsThatShowDimTheBanner) {
  ASSERT_NE(view, nullptr);
  eng::GameObject* strip = nullptr;
  for (eng::GameObject* go : eng::Canvas::RaycastAll(*world, {640, 715}))
    if (go->name == "Banner") strip = go;
  ASSERT_NE(strip, nullptr);
  eng::Transform* dimAt = strip->transform().Find("Dim");
  ASSERT_NE(dimAt, nullptr);
  eng::GameObject& dim = dimAt->gameObject();
  EXPECT_FALSE(dim.activeSelf()) << "no dialog: the banner shows as it is";
  EXPECT_EQ(view->bannerDim(), 0.f);

  eng::GameObject* gameCanvas = world->CreateObject("Game UI");
  gameCanvas->AddComponent<eng::Canvas>();
  eng::GameObject* question = eng::CreateUIObject(*world, "Question", gameCanvas);
  // The darker dialog is the one that shows at first; the lighter one below starts hidden.
  question->AddComponent<BannerDim>()->alpha = 0.55f;
  eng::GameObject* offer = eng::CreateUIObject(*world, "Offer", gameCanvas);
  offer->AddComponent<BannerDim>()->alpha = 0.3f;
  offer->SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(view->bannerDim(), 0.55f);
  ASSERT_TRUE(dim.activeSelf());
  EXPECT_FLOAT_EQ(dim.GetComponent<eng::Image>()->color.a, 0.55f);
  EXPECT_EQ(eng::RectTransform::Of(dim).GetScreenRect().size(), eng::RectTransform::Of(*strip).GetScreenRect().size()) << "over all of it";
  // The dim image covers the whole strip, yet the first hit must still be the strip itself, or the
  // banner could not be pressed while a dialog shows.
  EXPECT_EQ(eng::Canvas::RaycastAll(*world, {640, 715}).front(), strip) << "the dim takes no presses";

  // Swapping the two shows that the dim also goes down: a view that kept the darkest value seen so
  // far would stay at 0.55.
  question->SetActive(false);
  offer->SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(view->bannerDim(), 0.3f) << "the dialog that shows now";
  // Destroyed this time, not hidden: a dialog that no longer exists must stop counting too.
  world->Destroy(offer);
  Step(2);
  EXPECT_EQ(view->bannerDim(), 0.f);
  EXPECT_FALSE(dim.activeSelf()) << "the dialogs gone: the banner is bright again";
}

TEST_F(AdsOverlayViewTest, CardShowsTheCountdownAndTakesEveryPress) {
  // A game button below: while the card shows it must not be the one pressed.
  eng::GameObject* gameCanvas = world->CreateObject("Game UI");
  gameCanvas->AddComponent<eng::Canvas>();
  eng::GameObject* button = eng::CreateUIObject(*world, "Game Button", gameCanvas);
  // Stretched over the whole canvas, so the button lies under any point the test presses.
  eng::RectTransform::Of(*button).StretchToParent();
  button->AddComponent<eng::Image>();
  button->AddComponent<AdsInputBlocker>();  // any pointer handler will do
  Step();
  // Checked before the ad opens, so that the later change of target can only come from the card.
  ASSERT_EQ(PressTarget({100, 100}), button);

  AdsService::instance->ShowRewarded([&] { ++completions; });
  Step();
  ASSERT_TRUE(view->cardObject()->activeSelf());
  EXPECT_EQ(view->countdownText(), "Reward in 3 s");
  EXPECT_EQ(view->closeText(), "Skip");
  EXPECT_EQ(PressTarget({100, 100}), view->cardObject());
  EXPECT_EQ(PressTarget({640, 700}), view->cardObject());  // over the banner too
  StepReal(1.1);
  // About 1.9 s are left of the 3 and the text says 2: the seconds are rounded up, so 0 is not
  // shown while time remains.
  EXPECT_EQ(view->countdownText(), "Reward in 2 s");
  // Brings the total to 3.1 s, just past the end of the countdown.
  StepReal(2);
  EXPECT_EQ(view->countdownText(), "Reward earned!");
  EXPECT_EQ(view->closeText(), "Close");
  EXPECT_EQ(completions, 1);

  eng::GameObject* close = view->closeObject();
  ASSERT_EQ(PressTarget(Centre(close)), close);
  // The click is handed straight to the button's handler; the check above has already shown that a
  // real press at its centre would reach it.
  close->GetComponent<AdsCloseButton>()->OnPointerClick({});
  Step();
  EXPECT_FALSE(view->cardObject()->activeSelf());
  EXPECT_EQ(PressTarget({100, 100}), button);
  EXPECT_EQ(world->time().timeScale, 1.f);
}

TEST_F(AdsOverlayViewTest, InterstitialCloseButtonWaitsForTheCountdown) {
  AdsService::instance->ShowInterstitial();
  Step();
  EXPECT_EQ(view->countdownText(), "You can close this in 2 s");
  EXPECT_EQ(view->closeText(), "Wait");
  // A click during the countdown must do nothing: the card is still up after the next step.
  view->closeObject()->GetComponent<AdsCloseButton>()->OnPointerClick({});
  Step();
  EXPECT_TRUE(view->cardObject()->activeSelf());
  StepReal(2);
  EXPECT_EQ(view->closeText(), "Close");
  view->closeObject()->GetComponent<AdsCloseButton>()->OnPointerClick({});
  Step();
  EXPECT_FALSE(view->cardObject()->activeSelf());
}

TEST_F(AdsOverlayViewTest, RendersTheCardOverTheGame) {
  auto renderer = eng::Renderer::CreateHeadless(1280, 720);
  ASSERT_NE(renderer, nullptr);
  AdsService::instance->ShowRewarded([] {});
  StepReal(1.5);
  renderer->Render(*world);
  // The picture is saved only when the environment names a folder; the pixel checks below run
  // either way.
  if (const char* shots = std::getenv("RP_SCREENSHOT_DIR")) renderer->SaveScreenshot(std::string(shots) + "/ads-card.png");
  eng::Color32 corner = renderer->ReadPixel(20, 20);
  eng::Color32 panel = renderer->ReadPixel(640, 250);
  // The three channels are added up, so the limit means an average below 70 of 255; for the panel
  // it is an average above 200.
  EXPECT_LT(int(corner.r) + corner.g + corner.b, 3 * 70);  // dimmed backdrop
  EXPECT_GT(int(panel.r) + panel.g + panel.b, 3 * 200);    // the light card
}

}  // namespace
