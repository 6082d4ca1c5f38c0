// Popup offers on their own: the cycle's timing in game time (slowed and paused by the time scale),
// the countdown, the order of the offers and its wrap, and the tap that asks for an advertisement
// and unlocks the offered item once it is watched, with the faults an advertisement brings (closed
// early, reported twice, reported late, after the popup or the whole scene went).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/locale/GameTexts.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsService.h"
#include "game/ads/sdk/AdsManager.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/catalogue/BlockHolder.h"
#include "game/locolize/GameLanguage.h"
#include "game/locolize/Phrasebook.h"
#include "game/offers/PopupOfferSystem.h"
#include "tests/game/BlocksOnDisk.h"
#include "tests/support/WorldFixture.h"

using namespace game;

namespace {

// Drives popup offers frame by frame and checks them from outside. The fixture fills a world with
// a language, the advertisement service and a store of three records; Make then builds the popup
// whose component the tests step. Results are read from the popup's active state, the component's
// index and countdown, the store, its saved file and the log. A tap is the button's click emitted
// by hand. The advertisement's answer comes from the SDK mode or, under NotReady, from a test that
// emits RewardedCompleted itself. That mode is static, so it is shared between tests and must be
// put back.
std::shared_ptr<eng::Sprite> Picture() { return eng::Sprite::Create(eng::Texture::FromPixels(2, 2, std::vector<eng::Color32>(4))); }

Block Rec(BlocksNames n, bool unlock, BlockWayToUnclock way, int cost, int often, int spawned) {
  return Block{n, unlock, way, cost, often, spawned};
}

class PopupOfferTest : public test::WorldFixture {
 protected:
  PopupOfferTest() {
    content::RegisterTexts();
    AdsSdk::SetMode(AdsMode::Complete);
    world->CreateObject("Language")->AddComponent<GameLanguage>();
    world->CreateObject("Ads")->AddComponent<AdsService>();
    // The order matters to the tests that read the file: index 0 on disk is TVhead and index 1 is
    // Shrek. The three rows differ on purpose: one has a cost to clear, one is plainly locked, and
    // one is already unlocked with advertisement counts of 2 and 5 to clear.
    store = world->CreateObject("Store")->AddComponent<BlockHolder>(std::vector<Block>{
        Rec(BlocksNames::TVhead, false, BlockWayToUnclock::crystals, 100, 0, 0),
        Rec(BlocksNames::Shrek, false, BlockWayToUnclock::rewardAds, 0, 0, 0),
        Rec(BlocksNames::MINIGUN, true, BlockWayToUnclock::useForAds, 0, 2, 5),
    });
    // Each picture is a sprite of its own, so comparing pointers tells which offer is on screen
    // although the pixels are alike.
    for (int i = 0; i < 3; ++i) pictures.push_back(Picture());
    Step();
  }
  // The mode outlives this world, so a test that chose Close or NotReady would otherwise hand it
  // on to the next test in the process.
  ~PopupOfferTest() override { AdsSdk::SetMode(AdsMode::Interactive); }

  // The popup as a scene sets it up: a host that stays active, the popup below it with its button,
  // picture and countdown. Not started until the next frame.
  PopupOfferSystem* Make(std::vector<BlocksNames> items, float interval = 60.f, float duration = 10.f) {
    // Every call builds a new canvas and points popup, button, icon, timer and name at the new
    // objects, so the helpers below watch the latest popup. A test that calls this twice has to
    // remove the earlier popup itself.
    eng::GameObject* canvas = eng::CreateUIObject(*world, "Canvas", nullptr);
    eng::GameObject* host = eng::CreateUIObject(*world, "Popup Offers", canvas);
    popup = eng::CreateUIObject(*world, "Popup", host);
    popup->AddComponent<eng::Image>();
    button = popup->AddComponent<eng::Button>();
    icon = eng::CreateUIObject(*world, "Icon", popup)->AddComponent<eng::Image>();
    timer = eng::CreateUIObject(*world, "Timer", popup)->AddComponent<eng::Text>();
    name = eng::CreateUIObject(*world, "Name", popup)->AddComponent<eng::Text>();
    auto* p = host->AddComponent<PopupOfferSystem>();
    p->popupUI = popup;
    p->offerIconUI = icon;
    p->timerText = timer;
    p->nameText = name;
    p->popupInterval = interval;
    p->popupDuration = duration;
    for (size_t i = 0; i < items.size(); ++i)
      p->offers.push_back(Offer{pictures[i % pictures.size()], items[i], items[i] == BlocksNames::TVhead ? "item.TVhead" : ""});
    return p;
  }
  // Needs a popup from Make that has not been destroyed, as the pointer is raw. A popup under a
  // switched-off parent counts as hidden too.
  bool Shown() const { return popup->activeInHierarchy(); }
  // Frames until the popup shows (at most limit frames); the number of frames it took, or -1.
  int FramesUntilShown(int limit, float dt = 1.f / 60.f) {
    // Steps before it looks, so a popup that is already showing gives 1, not 0. To time the next
    // offer, wait for the current one to hide first.
    for (int i = 1; i <= limit; ++i) {
      Step(1, dt);
      if (Shown()) return i;
    }
    return -1;
  }
  // Counts from the frame after the call. Called straight after FramesUntilShown, it gives the
  // number of frames the popup stayed up.
  int FramesUntilHidden(int limit, float dt = 1.f / 60.f) {
    for (int i = 1; i <= limit; ++i) {
      Step(1, dt);
      if (!Shown()) return i;
    }
    return -1;
  }
  // A name without a record gives a default Block instead of failing, so a check for "still
  // locked" also passes when the record is missing.
  Block Record(BlocksNames n) const { return store->FirstRecord(n).value_or(Block{}); }
  std::vector<Block> OnDisk() { return test::BlocksOnDisk(*world, dir.path()); }
  // Counts entries, not occurrences: each entry adds 0 or 1, however often the text stands in it.
  int Logged(std::string_view text) const {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.text.find(text) != std::string::npos;
    return n;
  }
  // Depends on the wording of the system's log line. If that wording changes, the tests that
  // expect 0 unlocks go on passing without checking anything.
  int Unlocks() const { return Logged("Popup offers: unlocked"); }

  BlockHolder* store = nullptr;
  std::vector<std::shared_ptr<eng::Sprite>> pictures;
  // These point into the world, which owns the objects; they are null until Make runs.
  eng::GameObject* popup = nullptr;
  eng::Button* button = nullptr;
  eng::Image* icon = nullptr;
  eng::Text* timer = nullptr;
  eng::Text* name = nullptr;
};

// The cycle runs on game time: frames of any length, slowed by the time scale, wait the same game seconds.
struct TimingCase {
  // The interval and duration are in game seconds, dt is the unscaled length of a frame in
  // seconds.
  float interval, duration, dt, timeScale;
};

class PopupOfferTiming : public PopupOfferTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(PopupOfferTiming, ShowsAfterTheIntervalForTheDurationAndAgainAfterTheNextInterval) {
  const TimingCase& c = GetParam();
  world->time().timeScale = c.timeScale;
  Make({BlocksNames::TVhead, BlocksNames::Shrek}, c.interval, c.duration);
  Step(1, c.dt);
  EXPECT_FALSE(Shown()) << "hidden before the first frame's wait";
  // The game time one frame adds. With dt 1/60 and scale 0.5 it is 1/120 s, so an interval of 20 s
  // takes 2400 frames; at scale 2 it takes 600.
  const double gamePerFrame = double(c.dt) * c.timeScale;
  // The small subtraction keeps a quotient that rounding left just above a whole number, such as
  // 150.0000001, from being raised to the next frame.
  const int intervalFrames = int(std::ceil(c.interval / gamePerFrame - 1e-6));
  const int durationFrames = int(std::ceil(c.duration / gamePerFrame - 1e-6));

  // Twice the expected count is the limit, so a popup that comes late is reported with its frame
  // count and one that does not come ends the test.
  int first = FramesUntilShown(intervalFrames * 2, c.dt);
  ASSERT_GT(first, 0) << "the first offer never came";
  // One frame of slack covers the frame already stepped above and the rounding of summed frame
  // times.
  EXPECT_NEAR(first, intervalFrames, 1) << "the first offer comes one interval of game time after the start";
  int shownFor = FramesUntilHidden(durationFrames * 2, c.dt);
  EXPECT_NEAR(shownFor, durationFrames, 1) << "an ignored offer stays for its duration";
  int second = FramesUntilShown(intervalFrames * 2, c.dt);
  EXPECT_NEAR(second, intervalFrames, 1) << "the next offer comes one interval after the end of the last";
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupOfferTiming,
                         ::testing::Values(TimingCase{60, 10, 1.f / 60, 1}, TimingCase{90, 12, 1.f / 60, 1}, TimingCase{5, 2, 1.f / 30, 1},
                                           TimingCase{20, 4, 1.f / 60, 0.5f}, TimingCase{20, 4, 1.f / 60, 2.f}),
                         [](const auto& info) {
                           const TimingCase& c = info.param;
                           // Test names may hold only letters, digits and underscores, so the
                           // scale is written in hundredths: 0.5 becomes 50, as in
                           // every20s_for4s_at60fps_scale50. The frame rate is rounded, since 1 /
                           // dt can fall just short of 30 and would be cut to 29.
                           return "every" + std::to_string(int(c.interval)) + "s_for" + std::to_string(int(c.duration)) + "s_at" +
                                  std::to_string(int(std::lround(1 / c.dt))) + "fps_scale" + std::to_string(int(c.timeScale * 100));
                         });

TEST_F(PopupOfferTest, TheCountdownShowsWholeSecondsRoundedUpFromTheDurationDown) {
  Make({BlocksNames::TVhead}, 1.f, 10.f);
  ASSERT_GT(FramesUntilShown(120), 0);
  EXPECT_EQ(timer->text, "10 s.") << "the first frame shows the whole duration";
  // Each text shown and for how many frames.
  std::vector<std::pair<std::string, int>> seen{{timer->text, 1}};
  // Collects runs of equal texts. The loop ends when the popup hides or twenty different runs were
  // seen.
  while (seen.size() < 20) {
    Step();
    // Leaves before reading the text, so the frame on which the popup is already gone adds nothing
    // to the last run.
    if (!Shown()) break;
    if (timer->text == seen.back().first) ++seen.back().second;
    else seen.push_back({timer->text, 1});
  }
  ASSERT_GE(seen.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(seen[size_t(i)].first, std::to_string(10 - i) + " s.");
    EXPECT_NEAR(seen[size_t(i)].second, 60, 1) << seen[size_t(i)].first << " shows for a second";
  }
  // The frame on which the time runs out may still show it before the popup goes.
  ASSERT_LE(seen.size(), 11u);
  if (seen.size() == 11u) {
    EXPECT_EQ(seen[10], (std::pair<std::string, int>{"0 s.", 1}));
  }
}

TEST_F(PopupOfferTest, TheCountdownAndTheItemNameSpeakThePlayersLanguage) {
  // Switched before the popup exists, so the first countdown text is already Russian. The later
  // switch to German happens while the popup is up and has to change the name on screen.
  GameLanguage::Instance->SwitchLang("ru");
  Make({BlocksNames::TVhead}, 1.f, 5.f);
  ASSERT_GT(FramesUntilShown(120), 0);
  EXPECT_EQ(timer->text, "5 с.");
  Step();
  EXPECT_EQ(name->text, "Экраноголовый");
  GameLanguage::Instance->SwitchLang("de");
  Step();
  EXPECT_EQ(name->text, "Bildschirmkopf");
}

TEST_F(PopupOfferTest, OffersComeInCycleOrderWithTheirPicturesAndWrapRound) {
  auto* p = Make({BlocksNames::TVhead, BlocksNames::Shrek, BlocksNames::MINIGUN}, 2.f, 1.f);
  std::vector<BlocksNames> offered;
  for (int i = 0; i < 5; ++i) {
    ASSERT_GT(FramesUntilShown(600), 0);
    offered.push_back(p->currentOffer.block);
    EXPECT_EQ(icon->sprite, pictures[size_t(i % 3)]) << "offer " << i << " shows its own picture";
    // Without this wait the next FramesUntilShown would return at once on the same offer.
    ASSERT_GT(FramesUntilHidden(600), 0);
  }
  EXPECT_EQ(offered, (std::vector<BlocksNames>{BlocksNames::TVhead, BlocksNames::Shrek, BlocksNames::MINIGUN, BlocksNames::TVhead,
                                               BlocksNames::Shrek}));
  // Five offers out of three leave the index at 5 mod 3 = 2: once a popup has hidden, the index
  // already names the offer to come.
  EXPECT_EQ(p->currentOfferIndex, 2);
}

TEST_F(PopupOfferTest, GoToNextOfferWrapsAndAnIndexOutOfRangeStillLandsOnAnOffer) {
  auto* p = Make({BlocksNames::TVhead, BlocksNames::Shrek, BlocksNames::MINIGUN});
  Step();
  struct Case {
    int32_t from, next;
  };
  for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 0}}) {
    p->currentOfferIndex = c.from;
    p->GoToNextOffer();
    EXPECT_EQ(p->currentOfferIndex, c.next) << "from " << c.from;
  }
  // ShowOffer brings a stray index into range and stays there: 7 mod 3 is 1, and -1 wraps to the
  // last offer, 2. Here next means the index it lands on, not the one after.
  for (Case c : {Case{7, 1}, Case{-1, 2}}) {
    p->currentOfferIndex = c.from;
    p->ShowOffer();
    EXPECT_EQ(p->currentOfferIndex, c.next) << "set to " << c.from;
    EXPECT_TRUE(Shown());
  }
}

TEST_F(PopupOfferTest, OneOfferOnlyIsShownEveryCycle) {
  auto* p = Make({BlocksNames::Shrek}, 2.f, 1.f);
  for (int i = 0; i < 3; ++i) {
    ASSERT_GT(FramesUntilShown(600), 0);
    EXPECT_EQ(p->currentOffer.block, BlocksNames::Shrek);
    EXPECT_EQ(p->currentOfferIndex, 0);
    ASSERT_GT(FramesUntilHidden(600), 0);
  }
}

TEST_F(PopupOfferTest, ATapAndAWatchedAdvertisementHideThePopupAndUnlockTheItemForGoodInBlocksJson) {
  auto* p = Make({BlocksNames::TVhead, BlocksNames::Shrek}, 2.f, 10.f);
  ASSERT_GT(FramesUntilShown(600), 0);
  button->onClick.Emit();
  EXPECT_TRUE(Record(BlocksNames::TVhead).IsUnlock == false) << "nothing before the advertisement is reported";
  Step(2);  // the advertisement's completion comes from the frame
  EXPECT_FALSE(Shown());
  // The whole record is compared: besides the flag, the way becomes rewardAds and the cost of 100
  // becomes 0.
  EXPECT_EQ(Record(BlocksNames::TVhead), (Block{BlocksNames::TVhead, true, BlockWayToUnclock::rewardAds, 0, 0, 0}));
  EXPECT_FALSE(Record(BlocksNames::Shrek).IsUnlock) << "only the offered item";
  std::vector<Block> disk = OnDisk();
  ASSERT_EQ(disk.size(), 3u);
  EXPECT_EQ(disk[0], (Block{BlocksNames::TVhead, true, BlockWayToUnclock::rewardAds, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("Popup offers: unlocked TVhead"));

  // The cycle is not cut short: the countdown runs to its end, then the interval, then the next offer.
  EXPECT_TRUE(p->IsRunning());
  // Two frames after the tap nearly all of the 10 seconds are left, so the countdown goes on
  // behind the hidden popup.
  EXPECT_GT(p->countdownTimer, 8.f);
  // About 10 s of countdown and 2 s of interval remain, some 720 frames. A cycle cut short by the
  // tap would show the next offer after about 120.
  ASSERT_GT(FramesUntilShown(60 * 14), 60 * 9) << "the next offer comes an interval after the countdown's end";
  EXPECT_EQ(p->currentOffer.block, BlocksNames::Shrek);
}

TEST_F(PopupOfferTest, AnOfferOfAnAdvertisementFundedItemMakesItAPlainUnlockedItem) {
  Make({BlocksNames::MINIGUN}, 1.f, 5.f);
  ASSERT_GT(FramesUntilShown(120), 0);
  button->onClick.Emit();
  Step(2);
  // This item was unlocked from the start, so the flag alone would prove nothing; the changed way
  // and the cleared counts 2 and 5 do.
  EXPECT_EQ(Record(BlocksNames::MINIGUN), (Block{BlocksNames::MINIGUN, true, BlockWayToUnclock::rewardAds, 0, 0, 0}));
}

TEST_F(PopupOfferTest, AnAdvertisementClosedEarlyOrNotReadyUnlocksNothingAndThePopupStaysItsTime) {
  for (AdsMode mode : {AdsMode::Close, AdsMode::NotReady}) {
    SCOPED_TRACE(std::string(AdsModeName(mode)));
    AdsSdk::SetMode(mode);
    // Both modes run in one world, so the second round must not inherit a scale left by the first.
    world->time().timeScale = 1;
    popup = nullptr;
    Make({BlocksNames::Shrek}, 1.f, 3.f);
    ASSERT_GT(FramesUntilShown(120), 0);
    Step(30);
    button->onClick.Emit();
    Step(5);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(Record(BlocksNames::Shrek).IsUnlock);
    int left = FramesUntilHidden(400);
    // Of 180 frames, 36 are used: the frame that showed the popup, 30 before the tap and 5 after
    // it. That leaves 144.
    EXPECT_NEAR(left, 3 * 60 - 36, 2) << "the countdown ends as it would have";
    EXPECT_FALSE(Record(BlocksNames::Shrek).IsUnlock);
    // The popup's parent is the host with the component. Destroying it stops this cycle before the
    // next round starts its own.
    world->Destroy(&popup->transform().parent()->gameObject());
    Step();
  }
  EXPECT_EQ(Unlocks(), 0);
}

TEST_F(PopupOfferTest, AnAdvertisementReportedTwiceOrTappedTwiceUnlocksOnce) {
  AdsSdk::SetMode(AdsMode::NotReady);  // the report comes by hand below
  Make({BlocksNames::Shrek}, 1.f, 10.f);
  ASSERT_GT(FramesUntilShown(120), 0);
  button->onClick.Emit();
  button->onClick.Emit();  // a second tap before the first advertisement reports
  ASSERT_TRUE(AdsService::_manager);
  // Saves made before the reports are counted first, so that the check below sees just what the
  // unlock added.
  int saves = Logged("Данные сохранены по пути: ");
  AdsService::_manager->RewardedCompleted.Emit();
  AdsService::_manager->RewardedCompleted.Emit();  // the service reports it once more
  Step();
  // The save is waited for between two frames, so its log line is in before the lines are counted.
  world->saves().Wait();
  Step();
  EXPECT_TRUE(Record(BlocksNames::Shrek).IsUnlock);
  EXPECT_EQ(Unlocks(), 1);
  EXPECT_EQ(Logged("Данные сохранены по пути: "), saves + 1) << "one unlock, one save";
}

TEST_F(PopupOfferTest, ACompletionAfterTheCycleMovedOnUnlocksTheItemOfferedAtTheTap) {
  AdsSdk::SetMode(AdsMode::NotReady);
  auto* p = Make({BlocksNames::TVhead, BlocksNames::Shrek}, 1.f, 1.f);
  ASSERT_GT(FramesUntilShown(120), 0);
  button->onClick.Emit();
  ASSERT_GT(FramesUntilHidden(120), 0);
  ASSERT_GT(FramesUntilShown(120), 0);
  ASSERT_EQ(p->currentOffer.block, BlocksNames::Shrek) << "the next offer is on screen";
  // TVhead was tapped and Shrek is now on screen, so an unlock that read the current offer here
  // would pick the wrong item.
  AdsService::_manager->RewardedCompleted.Emit();
  EXPECT_TRUE(Record(BlocksNames::TVhead).IsUnlock);
  EXPECT_FALSE(Record(BlocksNames::Shrek).IsUnlock);
}

TEST_F(PopupOfferTest, ACompletionAfterThePopupAndItsSceneWentStillUnlocksTheOfferedItem) {
  AdsSdk::SetMode(AdsMode::NotReady);
  auto* p = Make({BlocksNames::Shrek}, 1.f, 5.f);
  ASSERT_GT(FramesUntilShown(120), 0);
  button->onClick.Emit();
  // The root is the canvas, so host, popup and button go with it, while the store and the
  // advertisement service are separate objects and stay. From here on p, popup and button must not
  // be used.
  world->Destroy(&p->transform().root()->gameObject());  // the player left the map
  Step();
  ASSERT_EQ(world->FindObjectOfType<PopupOfferSystem>(), nullptr);
  AdsService::_manager->RewardedCompleted.Emit();
  EXPECT_TRUE(Record(BlocksNames::Shrek).IsUnlock);
  EXPECT_EQ(OnDisk().at(1), (Block{BlocksNames::Shrek, true, BlockWayToUnclock::rewardAds, 0, 0, 0}));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(PopupOfferTest, AnEmptyOfferListShowsNothingAndATapDoesNothing) {
  auto* p = Make({}, 1.f, 1.f);
  // Ten seconds would hold several cycles of 1 s wait and 1 s show.
  EXPECT_EQ(FramesUntilShown(600), -1);
  EXPECT_TRUE(p->IsRunning());
  EXPECT_TRUE(log.Contains("Popup offers: the scene set no offers; no popup will show", eng::LogLevel::Warning));
  // Called directly, because with no popup on screen the cycle would not reach these with an empty
  // list.
  p->ShowOffer();
  p->GoToNextOffer();
  p->Reward();
  Step(2);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(p->currentOfferIndex, 0);
  EXPECT_EQ(Unlocks(), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(PopupOfferTest, ATapBeforeAnyOfferWasShownUnlocksNothing) {
  auto* p = Make({BlocksNames::Shrek}, 60.f, 10.f);
  Step(2);
  p->Reward();
  Step(2);
  EXPECT_FALSE(Record(BlocksNames::Shrek).IsUnlock);
  // The store was given no record of this name, so this also catches an unlock that adds one for
  // an offer not yet chosen.
  EXPECT_FALSE(Record(BlocksNames::unlockOnStart).IsUnlock);
  EXPECT_EQ(Unlocks(), 0);
}

TEST_F(PopupOfferTest, WithTheTimeScaleAtZeroTheCycleStandsStill) {
  auto* p = Make({BlocksNames::Shrek}, 2.f, 3.f);
  // Lets the cycle start before time stops, so the pause falls inside the wait.
  Step();
  world->time().timeScale = 0;
  EXPECT_EQ(FramesUntilShown(60 * 10), -1) << "no offer comes while the game is paused";
  world->time().timeScale = 1;
  ASSERT_GT(FramesUntilShown(60 * 3), 0);
  Step(30);
  float left = p->countdownTimer;
  std::string shown = timer->text;
  world->time().timeScale = 0;
  Step(60 * 10);
  EXPECT_TRUE(Shown());
  // Compared exactly: a frame of zero game time must take nothing off, not even a rounding error.
  EXPECT_EQ(p->countdownTimer, left);
  EXPECT_EQ(timer->text, shown);
  world->time().timeScale = 1;
  // Half a second of the 3 was used before the pause, so 150 frames are left.
  EXPECT_NEAR(FramesUntilHidden(60 * 5), 2.5 * 60, 2);
}

TEST_F(PopupOfferTest, SwitchedOffAndOnTheCycleHidesThePopupAndStartsAgainFromItsWait) {
  auto* p = Make({BlocksNames::TVhead, BlocksNames::Shrek}, 2.f, 3.f);
  ASSERT_GT(FramesUntilShown(600), 0);
  p->SetEnabled(false);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(p->IsRunning());
  EXPECT_EQ(FramesUntilShown(600), -1);
  p->SetEnabled(true);
  EXPECT_TRUE(p->IsRunning());
  // The full 2 s wait, 120 frames, begins anew; what was left of the earlier cycle does not count.
  EXPECT_NEAR(FramesUntilShown(600), 120, 1);
}

}  // namespace
