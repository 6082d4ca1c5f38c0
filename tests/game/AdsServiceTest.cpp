/*
 * Exercises the ads service together with the SDK manager and the host it drives, without drawing
 * anything. A request goes from the service to the current manager, which either opens a card on
 * the world's host or, in a scripted mode, settles the outcome without one. A finished rewarded
 * advertisement comes back through the manager's RewardedCompleted event, where the service keeps
 * the latest completion connected. The service needs one frame of start-up before requests work,
 * and static SDK settings have to be put in place around each test. An open card stops game time,
 * so countdowns are measured by stepping real time.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "game/ads/AdMark.h"
#include "game/ads/AdsService.h"
#include "game/ads/ShowInter.h"
#include "game/ads/sdk/AdsHost.h"
#include "game/ads/sdk/AdsManager.h"
#include "game/ads/sdk/AdsSdk.h"
#include "tests/support/WorldFixture.h"

using namespace game;

namespace {

class AdsServiceTest : public test::WorldFixture {
 protected:
  AdsServiceTest() {
    AdsSdk::SetMode(AdsMode::Interactive);
    // Switched off here so that the start-up test, which expects it on, proves that the service
    // itself turns it on.
    AdsSdk::SetInvokeEventsOnMainThread(false);
    AdsConfig config = DefaultAdsConfig();
    config.interstitialSeconds = 2;
    config.rewardedSeconds = 3;
    config.appReturnSeconds = 1;
    AdsSdk::UseConfig(config);
    audio = &world->AddSystem<eng::AudioSystem>(eng::AudioMode::Headless);
  }
  // The mode is static and would otherwise carry a scripted outcome into whichever test runs next
  // in the same program.
  ~AdsServiceTest() override { AdsSdk::SetMode(AdsMode::Interactive); }

  // A service as the scene sets it up, after its first frame (start-up done).
  AdsService* StartService(const char* name = "Ads") {
    // Adding the component does not yet create the manager or the banner; that happens in the
    // frame stepped next.
    auto* s = world->CreateObject(name)->AddComponent<AdsService>();
    Step();
    return s;
  }
  AdsHost& Host() { return AdsHost::For(*world); }
  // Frames of a tenth of a second until this much real time has passed.
  void StepReal(double seconds) { Step(int(seconds * 10 + 0.5), 0.1f); }

  // Belongs to the current world. After MakeWorld it has to be set again from the new world, as
  // the teardown test does.
  eng::AudioSystem* audio = nullptr;
  int completions = 0;
  std::function<void()> Count() {
    // The closure holds the fixture's address, so it counts into this test's own counter even when
    // a later frame runs it.
    return [this] { ++completions; };
  }
};

TEST_F(AdsServiceTest, StartupInitializesTheManagerAndShowsTheTopBanner) {
  AdsService* service = StartService();
  EXPECT_EQ(AdsService::instance.Get(), service);
  ASSERT_TRUE(AdsService::_manager);
  EXPECT_EQ(AdsService::_manager->config().id, "house-main");
  EXPECT_TRUE(AdsService::_manager->AppReturnAdsEnabled());
  EXPECT_TRUE(AdsSdk::InvokeEventsOnMainThread());
  auto banners = Host().VisibleBanners();
  ASSERT_EQ(banners.size(), 1u);
  // The service and the host refer to the same banner object, not to two banners that look alike.
  EXPECT_EQ(banners[0], AdsService::_lastAdView);
  EXPECT_EQ(banners[0]->position(), BannerPosition::TopCenter);
  EXPECT_EQ(banners[0]->size(), BannerSize::Standard);
  EXPECT_TRUE(log.Contains("Ads: manager \"house-main\" initialized"));
}

TEST_F(AdsServiceTest, RewardedCompletesOnlyWhenItsCountdownEndsInRealTimeWhileTheWorldIsPaused) {
  StartService()->ShowRewarded(Count());
  double gameTime = world->time().time;
  ASSERT_NE(Host().card(), nullptr);
  EXPECT_EQ(Host().card()->kind, AdKind::Rewarded);
  EXPECT_EQ(world->time().timeScale, 0.f);
  EXPECT_TRUE(audio->paused());
  EXPECT_TRUE(Host().CapturesInput());
  EXPECT_TRUE(AdsHost::CardShowing(*world));

  // 29 frames of 0.1 s leave one tenth of the three seconds, so the single frame after the checks
  // is the one that ends the countdown.
  StepReal(2.9);
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(Host().SecondsLeft(), 0.1f, 1e-4);
  EXPECT_EQ(world->time().time, gameTime);  // game time stood still; the countdown ran on real time
  StepReal(0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Host().card()->rewardEarned);
  EXPECT_EQ(world->time().timeScale, 0.f);  // the card stays until the player closes it

  // Leaves the finished card open for a long while to show that the reward is given once and not
  // again on each later frame.
  StepReal(5);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Host().Close());
  EXPECT_EQ(Host().card(), nullptr);
  EXPECT_EQ(world->time().timeScale, 1.f);
  EXPECT_FALSE(audio->paused());
  EXPECT_FALSE(Host().CapturesInput());
  EXPECT_FALSE(AdsHost::CardShowing(*world));
  StepReal(1);
  EXPECT_EQ(completions, 1);
  EXPECT_GT(world->time().time, gameTime);
}

TEST_F(AdsServiceTest, ClosingARewardedAdvertisementEarlyCompletesNothingAndResumesTheWorld) {
  world->time().timeScale = 0.5f;  // slow motion set by the game stays as it was
  StartService()->ShowRewarded(Count());
  // A rewarded card may be closed before its end, here with half a second left, unlike an
  // interstitial, which refuses until its countdown is over.
  StepReal(2.5);
  ASSERT_TRUE(Host().CanClose());
  EXPECT_TRUE(Host().Close());
  EXPECT_EQ(world->time().timeScale, 0.5f);
  EXPECT_FALSE(audio->paused());
  // Runs well past the moment the countdown would have ended, in case the closed card still
  // delivered its completion late.
  StepReal(5);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(log.Contains("Ads: rewarded advertisement closed before the end; no reward"));
}

TEST_F(AdsServiceTest, AudioPausedByTheGameStaysPausedAfterTheCard) {
  // Paused before the card opens, so closing has to bring back the earlier state; simply unpausing
  // would start the game's sound.
  audio->SetPaused(true);
  StartService()->ShowInterstitial();
  StepReal(2);
  ASSERT_TRUE(Host().Close());
  EXPECT_TRUE(audio->paused());
}

TEST_F(AdsServiceTest, CompletionIsDeliveredFromTheFrameNotInsideTheCall) {
  AdsService* service = StartService();
  // Set after start-up, so only the request below is scripted.
  AdsSdk::SetMode(AdsMode::Complete);
  // No frame has this number, so the value shows whether the completion has run at all.
  long frameAtRun = -1;
  service->ShowRewarded([&] { frameAtRun = world->time().frameCount; });
  long frameOfCall = world->time().frameCount;
  EXPECT_EQ(frameAtRun, -1);
  EXPECT_EQ(Host().card(), nullptr);  // scripted: no card, no pause
  EXPECT_EQ(world->time().timeScale, 1.f);
  Step();
  EXPECT_EQ(frameAtRun, frameOfCall);  // ran during the next World::Frame (its counter rises at its end)
}

TEST_F(AdsServiceTest, WithoutMainThreadDeliveryTheEventFiresInsideTheCall) {
  AdsService* service = StartService();
  // Has to follow StartService, because the service's start-up turns main-thread delivery on and
  // would undo an earlier call.
  AdsSdk::SetInvokeEventsOnMainThread(false);
  AdsSdk::SetMode(AdsMode::Complete);
  service->ShowRewarded(Count());
  EXPECT_EQ(completions, 1);
}

// One scripted mode by name, with what a single rewarded request must lead to after one frame: how
// many completions ran, whether a card is open, and the line that must be in the log.
struct ModeCase {
  const char* mode;
  int completions;
  bool card;
  const char* logLine;
};

class AdsServiceModes : public AdsServiceTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AdsServiceModes, RewardedFollowsTheScriptedMode) {
  AdsService* service = StartService();
  // The std::string overload looks the mode up by name, so the cases cover the names as well as
  // the behaviour behind them.
  AdsSdk::SetMode(std::string(GetParam().mode));
  service->ShowRewarded(Count());
  EXPECT_EQ(Host().card() != nullptr, GetParam().card);
  // One frame delivers a completion that is waiting in the queue. In the interactive case it is
  // far too short for the three-second countdown, so no completion is expected there.
  Step();
  EXPECT_EQ(completions, GetParam().completions);
  EXPECT_TRUE(log.Contains(GetParam().logLine)) << GetParam().logLine;
  if (!GetParam().card) {
    EXPECT_EQ(world->time().timeScale, 1.f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsServiceModes,
    ::testing::Values(ModeCase{"complete", 1, false, "Ads: rewarded advertisement shown and finished at once (scripted)"},
                      ModeCase{"close", 0, false, "Ads: rewarded advertisement closed at once (scripted); no reward"},
                      ModeCase{"notready", 0, false, "Ads: no rewarded advertisement is ready"},
                      ModeCase{"interactive", 0, true, "Ads: rewarded advertisement opened"}));

TEST(AdsSdkMode, NamesSelectTheModeAndUnknownNamesWarn) {
  eng::LogCapture log;
  const std::pair<const char*, AdsMode> cases[] = {{"complete", AdsMode::Complete},   {"close", AdsMode::Close},
                                                   {"notready", AdsMode::NotReady},   {"interactive", AdsMode::Interactive},
                                                   {"", AdsMode::Interactive}};
  for (auto& [name, mode] : cases) {
    // Starts each round from a known mode, so that a name which changed nothing would show up as
    // Close in the other rows.
    AdsSdk::SetMode(AdsMode::Close);
    AdsSdk::SetMode(std::string(name));
    EXPECT_EQ(AdsSdk::Mode(), mode) << name;
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
  // Starts from a mode other than the fallback, so that reaching Interactive proves the unknown
  // name was handled and not ignored.
  AdsSdk::SetMode(AdsMode::Complete);
  AdsSdk::SetMode(std::string("Complete!"));
  EXPECT_EQ(AdsSdk::Mode(), AdsMode::Interactive);
  EXPECT_TRUE(log.Contains("unknown ads mode \"Complete!\"", eng::LogLevel::Warning));
  log.Clear();
  // 1 << 20 is 1048576 characters, the byte count the warning must give, while the whole entry
  // stays under 300 characters.
  AdsSdk::SetMode(std::string(1 << 20, 'c'));  // a long value is quoted short
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_LT(log.Entries()[0].text.size(), 300u);
  EXPECT_TRUE(log.Contains("(1048576 bytes)", eng::LogLevel::Warning));
}

TEST_F(AdsServiceTest, OnlyTheLatestCompletionRunsAndARequestDuringACardIsNotStacked) {
  AdsService* service = StartService();
  int first = 0;
  service->ShowRewarded([&] { ++first; });
  // Although no second card opens, the service has already replaced its completion, so the card on
  // screen now pays out to this one and the first is dropped.
  service->ShowRewarded(Count());  // the first card is still up: this one shows nothing new
  EXPECT_TRUE(log.Contains("while another is on screen", eng::LogLevel::Warning));
  StepReal(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(completions, 1);
  // One Close is enough to bring the time scale back to 1, so the refused request left no card or
  // pause of its own behind.
  ASSERT_TRUE(Host().Close());
  EXPECT_EQ(world->time().timeScale, 1.f);
}

TEST_F(AdsServiceTest, CompletionStaysSubscribedAfterItRanUntilTheNextRequest) {
  AdsService* service = StartService();
  AdsSdk::SetMode(AdsMode::Complete);
  service->ShowRewarded(Count());
  Step();
  ASSERT_EQ(completions, 1);
  EXPECT_TRUE(AdsService::_lastAction);
  EXPECT_EQ(AdsService::_manager->RewardedCompleted.ListenerCount(), 1u);
  int other = 0;
  // The new request disconnects the old completion before connecting its own. If both stayed
  // connected, completions would reach 2 and the listener count 2.
  service->ShowRewarded([&] { ++other; });
  Step();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(AdsService::_manager->RewardedCompleted.ListenerCount(), 1u);
}

TEST_F(AdsServiceTest, BeforeStartUpNothingIsShownAndTheCompletionIsLost) {
  AdsSdk::SetMode(AdsMode::Complete);
  // No frame is stepped before the requests, so they reach a service that has no manager yet.
  auto* service = world->CreateObject("Ads")->AddComponent<AdsService>();
  EXPECT_FALSE(AdsService::_manager);
  service->ShowRewarded(Count());
  service->ShowInterstitial();
  service->ShowBanner(BannerPosition::BottomLeft);
  EXPECT_FALSE(AdsService::_lastAction);
  EXPECT_FALSE(AdsService::_lastAdView);
  // Start-up happens in these frames; the earlier requests must not be kept and replayed by it.
  Step(3);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(log.Contains("interstitial advertisement shown"));
  ASSERT_EQ(Host().VisibleBanners().size(), 1u);  // only the start-up's own top banner
  EXPECT_EQ(Host().VisibleBanners()[0]->position(), BannerPosition::TopCenter);
}

TEST_F(AdsServiceTest, InterstitialPausesUntilItsCountdownEndsAndIsClosedAndGrantsNothing) {
  AdsService* service = StartService();
  int rewarded = 0;
  // A listener of the test's own, connected directly to the manager's event; the scoped connection
  // removes it when the test ends.
  eng::ScopedConnection probe(AdsService::_manager->RewardedCompleted.Connect([&] { ++rewarded; }));
  service->ShowInterstitial();
  ASSERT_NE(Host().card(), nullptr);
  EXPECT_EQ(Host().card()->kind, AdKind::Interstitial);
  EXPECT_EQ(world->time().timeScale, 0.f);
  StepReal(1.5);
  EXPECT_FALSE(Host().CanClose());
  // A refused Close returns false and leaves the card and the pause as they were.
  EXPECT_FALSE(Host().Close());
  EXPECT_NE(Host().card(), nullptr);
  StepReal(0.5);
  EXPECT_TRUE(Host().Close());
  EXPECT_EQ(world->time().timeScale, 1.f);
  StepReal(1);
  EXPECT_EQ(rewarded, 0);
  EXPECT_TRUE(log.Contains("Ads: interstitial advertisement closed"));
}

TEST_F(AdsServiceTest, ShowInterRequestsAnInterstitialTwoRealSecondsAfterEachTrigger) {
  StartService();
  AdsSdk::SetMode(AdsMode::Complete);  // scripted: each request shows and finishes at once
  world->time().timeScale = 0;         // the delay is real time: a paused game does not hold it
  auto* trigger = world->CreateObject("Button")->AddComponent<ShowInter>();
  auto shown = [&] {
    int n = 0;
    // Counts exact log lines, as a scripted interstitial leaves no card behind to look at.
    for (auto& e : log.Entries()) n += e.text == "Ads: interstitial advertisement shown and finished at once (scripted)";
    return n;
  };
  trigger->ShowInterAds();
  StepReal(1);
  // Runs the same method by its name. Triggered at 0 s and 1 s, the requests fall due at 2 s and 3
  // s; the checks look at 1.9 s, 2.1 s and 3.0 s and find 0, 1 and 2, so the second trigger
  // neither restarts nor replaces the first delay.
  trigger->CallOperation("ShowInterAds");
  StepReal(0.9);
  EXPECT_EQ(shown(), 0);
  StepReal(0.2);
  EXPECT_EQ(shown(), 1);
  StepReal(0.9);
  EXPECT_EQ(shown(), 2);
}

TEST_F(AdsServiceTest, ShowInterWithoutAServiceLogsAnError) {
  auto* trigger = world->CreateObject("Button")->AddComponent<ShowInter>();
  trigger->ShowInterAds();
  // Steps just past the two-second delay, when the request looks for a service.
  StepReal(2.1);
  EXPECT_TRUE(log.Contains("no ads service", eng::LogLevel::Error));
}

TEST_F(AdsServiceTest, ShowBannerReplacesTheShownBannerAndHideBannerRemovesIt) {
  AdsService* service = StartService();
  // Keeps the start-up banner alive after the service lets go of it, so its disposed state can
  // still be read.
  std::shared_ptr<BannerView> first = AdsService::_lastAdView;
  service->ShowBanner(BannerPosition::BottomCenter);
  EXPECT_TRUE(first->disposed());
  EXPECT_FALSE(first->active());
  auto banners = Host().VisibleBanners();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0]->position(), BannerPosition::BottomCenter);
  service->HideBanner();
  // This list was taken before HideBanner, so it still names the banner that was just removed.
  EXPECT_TRUE(banners[0]->disposed());
  EXPECT_FALSE(AdsService::_lastAdView);
  EXPECT_TRUE(Host().VisibleBanners().empty());
  service->HideBanner();  // nothing shown: nothing to do
}

TEST_F(AdsServiceTest, NotReadyLeavesTheBannerEmpty) {
  AdsSdk::SetMode(AdsMode::NotReady);
  StartService();
  ASSERT_TRUE(AdsService::_lastAdView);
  // The banner was asked to show but got no advertisement: it is active yet not filled, and the
  // host counts only what can be seen.
  EXPECT_TRUE(AdsService::_lastAdView->active());
  EXPECT_FALSE(AdsService::_lastAdView->filled());
  EXPECT_TRUE(Host().VisibleBanners().empty());
}

TEST_F(AdsServiceTest, LaterServiceKeepsTheInstanceButRebuildsTheManagerAndCarriesTheCompletion) {
  AdsService* first = StartService();
  AdsSdk::SetMode(AdsMode::Close);
  first->ShowRewarded(Count());  // closed early: the completion is held, not run
  // Holding the old manager keeps it from being freed, so it can be compared with the new one and
  // asked for its remaining listeners.
  std::shared_ptr<AdsManager> oldManager = AdsService::_manager;
  std::shared_ptr<BannerView> oldBanner = AdsService::_lastAdView;
  StartService("Ads of the next scene");
  EXPECT_EQ(AdsService::instance.Get(), first);
  EXPECT_NE(AdsService::_manager, oldManager);
  EXPECT_TRUE(oldBanner->disposed());
  EXPECT_EQ(Host().VisibleBanners().size(), 1u);
  // The held completion was moved and not copied; left on both managers, it could run from either.
  EXPECT_EQ(oldManager->RewardedCompleted.ListenerCount(), 0u);
  AdsSdk::SetMode(AdsMode::Complete);
  // Goes to the manager directly, past the service, so no new completion is connected and the one
  // that counts is the one carried over.
  AdsService::_manager->ShowRewarded();  // the new manager reports a watched advertisement
  Step();
  EXPECT_EQ(completions, 1);
}

TEST_F(AdsServiceTest, EveryServiceSurvivesSceneLoads) {
  world->RegisterScene(0, "Menu", [](eng::World& w) { w.CreateObject("Ads")->AddComponent<AdsService>(); });
  world->RegisterScene(1, "Game", [](eng::World& w) { w.CreateObject("Ads")->AddComponent<AdsService>(); });
  world->LoadSceneNow(0);
  Step();
  AdsService* first = AdsService::instance.Get();
  world->LoadScene(1);
  // Gives the requested scene load and the start-up of its service time to take place.
  Step(2);
  world->LoadScene(0);
  Step(2);
  EXPECT_EQ(AdsService::instance.Get(), first);
  // Three loads add one service each and none is destroyed by a load, while the host, the visible
  // banner and the instance stay single.
  EXPECT_EQ(world->FindObjectsOfType<AdsService>().size(), 3u);
  EXPECT_EQ(world->FindObjectsOfType<AdsHost>().size(), 1u);
  EXPECT_EQ(Host().VisibleBanners().size(), 1u);
}

TEST_F(AdsServiceTest, AppReturnAdvertisementShowsWhenTheWindowComesBackAfterBeingHidden) {
  StartService();
  AdsSdk::OnAppRestored();  // never hidden: nothing
  EXPECT_EQ(Host().card(), nullptr);
  AdsSdk::OnAppHidden();
  AdsSdk::OnAppRestored();
  ASSERT_NE(Host().card(), nullptr);
  EXPECT_EQ(Host().card()->kind, AdKind::AppReturn);
  EXPECT_EQ(world->time().timeScale, 0.f);
  // Matches appReturnSeconds from the fixture; the card can be closed once this countdown is over.
  StepReal(1);
  EXPECT_TRUE(Host().Close());
  AdsSdk::OnAppRestored();  // once per return
  EXPECT_EQ(Host().card(), nullptr);
}

TEST_F(AdsServiceTest, AppReturnIsOffUntilTheManagerEnablesIt) {
  // Builds a manager without the service, whose start-up is what enables the advertisement on
  // return.
  auto manager = AdsSdk::CreateManagerBuilder(*world).SelectManager(0).Initialize();
  ASSERT_TRUE(manager);
  AdsSdk::OnAppHidden();
  AdsSdk::OnAppRestored();
  EXPECT_EQ(Host().card(), nullptr);
}

TEST_F(AdsServiceTest, BuilderRejectsAnIndexWithoutAConfiguredManager) {
  EXPECT_FALSE(AdsSdk::CreateManagerBuilder(*world).SelectManager(5).Initialize());
  EXPECT_TRUE(log.Contains("no advertising manager is configured at index 5", eng::LogLevel::Error));
}

TEST_F(AdsServiceTest, ManagerWithoutAUnitForAKindShowsNothingOfIt) {
  // A changed copy of the current config has to be installed before the service starts, because
  // the manager is built from it during start-up.
  AdsConfig config = AdsSdk::Config();
  config.managers[0].interstitialUnit.clear();
  AdsSdk::UseConfig(config);
  StartService()->ShowInterstitial();
  EXPECT_EQ(Host().card(), nullptr);
  EXPECT_TRUE(log.Contains("has no interstitial unit configured", eng::LogLevel::Warning));
}

TEST_F(AdsServiceTest, AFailingCompletionIsLoggedAndTheGameGoesOn) {
  AdsService* service = StartService();
  AdsSdk::SetMode(AdsMode::Complete);
  // The exception is thrown inside the next frame, where it must be caught and logged so that
  // neither that frame nor the following request fails.
  service->ShowRewarded([] { throw std::runtime_error("grant failed"); });
  Step();
  EXPECT_TRUE(log.Contains("grant failed", eng::LogLevel::Error));
  service->ShowRewarded(Count());
  Step();
  EXPECT_EQ(completions, 1);
}

TEST_F(AdsServiceTest, WorldTeardownEmptiesTheSharedStateAndRestoresNothingStale) {
  // The world is torn down with a card open, the world paused and a completion connected, which is
  // the fullest state there is to clear.
  StartService()->ShowRewarded(Count());
  // A weak pointer does not keep the manager alive, so it shows whether anything else still holds
  // it after the teardown.
  std::weak_ptr<AdsManager> manager = AdsService::_manager;
  MakeWorld();
  // These are static members, so they would outlive the world and point into it if the teardown
  // did not empty them.
  EXPECT_FALSE(AdsService::instance);
  EXPECT_FALSE(AdsService::_manager);
  EXPECT_FALSE(AdsService::_lastAction);
  EXPECT_FALSE(AdsService::_lastAdView);
  EXPECT_TRUE(manager.expired());
  // A fresh world starts clean.
  audio = &world->AddSystem<eng::AudioSystem>(eng::AudioMode::Headless);
  StartService()->ShowRewarded(Count());
  StepReal(3);
  EXPECT_EQ(completions, 1);
}

TEST_F(AdsServiceTest, AWorldWithoutAdvertisementsHasNoHostAndNoCard) {
  EXPECT_EQ(AdsHost::Find(*world), nullptr);
  EXPECT_FALSE(AdsHost::CardShowing(*world));
  EXPECT_EQ(AdsHost::Find(*world), nullptr);  // asking does not create one
}

TEST(AdMark, StartsUnmarkedWithTheNeutralIdentifierAndACountOfOne) {
  AdMark mark;
  EXPECT_FALSE(mark.NeedShowAds);
  EXPECT_EQ(mark.BlockName, BlocksNames::unlockOnStart);
  EXPECT_EQ(mark.CountMax, 1);
}

TEST_F(AdsServiceTest, ManagerWhoseWorldIsGoneShowsNothing) {
  auto manager = AdsSdk::CreateManagerBuilder(*world).SelectManager(0).Initialize();
  // Replaces the world while the test still owns the manager, so the manager has to notice that
  // its host is gone.
  MakeWorld();
  EXPECT_EQ(manager->host(), nullptr);
  manager->ShowRewarded();
  // A banner view is still handed out without a world, and activating it must pass quietly.
  auto view = manager->GetBannerView(BannerSize::Standard);
  view->SetActive(true);
  EXPECT_TRUE(log.Contains("is gone", eng::LogLevel::Warning));
}

}  // namespace
