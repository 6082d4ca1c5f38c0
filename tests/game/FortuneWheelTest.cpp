// The fortune wheel: the daily free spin against the injected clock (and stored dates that cannot
// be read or lie in the future), spins paid from the stored count, the even slow-down, the sector
// an angle falls in and its prize, spins watched for by advertisement (closed, failed, reported
// twice, arriving after the wheel went), and a spin cut short by closing the panel or the scene.
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsService.h"
#include "game/ads/sdk/AdsManager.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/catalogue/BlockHolder.h"
#include "game/crystals/CrystalCounter.h"
#include "game/wheel/FortuneWheel.h"
#include "game/wheel/WheelPrizes.h"
#include "tests/game/BlocksOnDisk.h"
#include "tests/support/WorldFixture.h"

using namespace game;

namespace {

constexpr double kHour = 3600.0;

class FortuneWheelTest : public test::WorldFixture {
 protected:
  FortuneWheelTest() {
    AdsSdk::SetMode(AdsMode::Complete);
    world->CreateObject("Ads")->AddComponent<AdsService>();
    world->CreateObject("Wallet")->AddComponent<CrystalCounter>();
    store = world->CreateObject("Store")->AddComponent<BlockHolder>(std::vector<Block>{
        Block{BlocksNames::REMINGTON870, true, BlockWayToUnclock::useForAds, 0, 4, 3},
        Block{BlocksNames::Scientist, false, BlockWayToUnclock::rewardAds, 0, 0, 0},
        Block{BlocksNames::KAR98K, false, BlockWayToUnclock::crystals, 40, 0, 0},
        Block{BlocksNames::GlassBlockBig, false, BlockWayToUnclock::rewardAds, 0, 0, 0},
        Block{BlocksNames::REMINGTON870, false, BlockWayToUnclock::crystals, 25, 0, 2},
    });
    Step();
  }
  ~FortuneWheelTest() override { AdsSdk::SetMode(AdsMode::Interactive); }

  // The wheel with its widgets, as a scene sets it up; it becomes active (and loads) at once.
  FortuneWheel* Open() {
    eng::GameObject* canvas = eng::CreateUIObject(*world, "Canvas", nullptr);
    root = eng::CreateUIObject(*world, "Fortune Wheel", canvas);
    picture = eng::CreateUIObject(*world, "Wheel Picture", root);
    redPoint = eng::CreateUIObject(*world, "Red Point", root);
    countText = eng::CreateUIObject(*world, "Count", root)->AddComponent<eng::Text>();
    adButton = eng::CreateUIObject(*world, "Ad Spin", root)->AddComponent<eng::Button>();
    reward = eng::CreateUIObject(*world, "Reward Panel", root);
    reward->SetActive(false);
    images.clear();
    for (int i = 0; i < kWheelRewardPictures; ++i)
      images.push_back(eng::CreateUIObject(*world, "Prize " + std::to_string(i), reward)->AddComponent<eng::Image>());
    root->SetActive(false);
    wheel = root->AddComponent<FortuneWheel>();
    wheel->wheelTransform = picture;
    wheel->_panelReward = reward;
    for (eng::Image* image : images) wheel->_rewardImage.emplace_back(image);
    wheel->_redPointGO = redPoint;
    wheel->_adsSpinBtn = adButton;
    wheel->_spinsCountText = countText;
    root->SetActive(true);
    Step();
    return wheel;
  }
  void Reopen() {
    root->SetActive(false);
    root->SetActive(true);
  }
  void SetAngle(float degrees) { picture->transform().SetLocalRotation(eng::QuatFromZ(degrees)); }
  int Stored(const char* key) const { return world->prefs().GetInt(key, 0); }
  int Spins() const { return Stored(FortuneWheel::kWheelSpinsCountKey); }
  std::string StoredDate() const { return world->prefs().GetString(FortuneWheel::LastFreeSpinKey, ""); }
  int Crystals() const { return CrystalCounter::Instance->CurrentCrystals(); }
  // A stored last free spin this many hours before the clock's now (negative: after it).
  void StoreLastFreeSpin(double hoursAgo) {
    world->prefs().SetString(FortuneWheel::LastFreeSpinKey, clock->UtcNow().AddSeconds(-hoursAgo * kHour).ToString());
  }
  // Runs a spin to its end (a few frames past the spin's length).
  void SpinToTheEnd() {
    wheel->StartSpin();
    StepSeconds(wheel->spinDuration + 0.2);
  }
  std::vector<Block> OnDisk() { return test::BlocksOnDisk(*world, dir.path()); }
  int LogCount(std::string_view text) const {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.text.find(text) != std::string::npos;
    return n;
  }

  BlockHolder* store = nullptr;
  FortuneWheel* wheel = nullptr;
  eng::GameObject* root = nullptr;
  eng::GameObject* picture = nullptr;
  eng::GameObject* redPoint = nullptr;
  eng::GameObject* reward = nullptr;
  eng::Text* countText = nullptr;
  eng::Button* adButton = nullptr;
  std::vector<eng::Image*> images;
};

TEST_F(FortuneWheelTest, TheFirstOpeningEverGrantsOneSpinAndWritesTheDate) {
  Open();
  EXPECT_EQ(wheel->_spinsCount, 1);
  EXPECT_EQ(Spins(), 1);
  EXPECT_EQ(StoredDate(), clock->UtcNow().ToString());
  EXPECT_EQ(eng::DateTime::Parse(StoredDate()), clock->UtcNow()) << "the text reads back to the same instant";
  EXPECT_TRUE(redPoint->activeSelf());
  EXPECT_EQ(countText->text, "1");
}

// Hours between the stored last free spin and now: a free spin at 24 or more, never more than one.
TEST_F(FortuneWheelTest, TheDailySpinComesAfter24HoursOnlyAndOnlyOnce) {
  struct Case {
    double hoursAgo;
    bool granted;
  } cases[] = {{0, false}, {1, false}, {23, false}, {23.99, false}, {24, true}, {24.01, true}, {25, true},
               {72, true}, {24 * 400, true}, {-1, false}, {-48, false}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hoursAgo);
    world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 2);
    StoreLastFreeSpin(c.hoursAgo);
    const std::string before = StoredDate();
    if (first) Open();
    else Reopen();
    first = false;
    EXPECT_EQ(wheel->_spinsCount, c.granted ? 3 : 2);
    EXPECT_EQ(Spins(), wheel->_spinsCount);
    EXPECT_EQ(countText->text, std::to_string(wheel->_spinsCount));
    EXPECT_EQ(StoredDate(), c.granted ? clock->UtcNow().ToString() : before) << "the 24 hours count again from a grant";
  }
  EXPECT_FALSE(log.Contains("cannot be read"));
}

TEST_F(FortuneWheelTest, TheNext24HoursCountFromTheGrantNotFromTheOldDate) {
  StoreLastFreeSpin(72);  // three days away
  Open();
  EXPECT_EQ(Spins(), 1);
  clock->Advance(23 * kHour);
  Reopen();
  EXPECT_EQ(Spins(), 1);
  clock->Advance(1 * kHour);
  Reopen();
  EXPECT_EQ(Spins(), 2);
}

// The clock was put back, so the stored date lies ahead: nothing until a day after that date.
TEST_F(FortuneWheelTest, AStoredDateInTheFutureGrantsNothingUntilADayAfterIt) {
  StoreLastFreeSpin(-10);
  const std::string ahead = StoredDate();
  Open();
  EXPECT_EQ(Spins(), 0);
  EXPECT_FALSE(redPoint->activeSelf());
  clock->Advance(33 * kHour);  // 23 hours after the stored date
  Reopen();
  EXPECT_EQ(Spins(), 0);
  EXPECT_EQ(StoredDate(), ahead);
  clock->Advance(1 * kHour);
  Reopen();
  EXPECT_EQ(Spins(), 1);
  EXPECT_EQ(StoredDate(), clock->UtcNow().ToString());
}

// A stored text that does not read back counts as never: a spin, a fresh date, a warning, and the
// wheel still sets itself up (the ad button works, the label shows the count).
TEST_F(FortuneWheelTest, AnUnreadableStoredDateCountsAsAbsentAndTheWheelStillWorks) {
  const std::string cases[] = {"garbage", "2026-13-45 99:99:99", "24.12.2026 05:00", " ", std::string(5000, '9')};
  bool first = true;
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 30));
    log.Clear();
    world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 0);
    world->prefs().SetString(FortuneWheel::LastFreeSpinKey, text);
    if (first) Open();
    else Reopen();
    first = false;
    EXPECT_EQ(Spins(), 1);
    EXPECT_EQ(StoredDate(), clock->UtcNow().ToString());
    EXPECT_TRUE(log.Contains("cannot be read", eng::LogLevel::Warning));
    EXPECT_EQ(countText->text, "1");
    adButton->onClick.Emit();
    Step();
    EXPECT_EQ(Spins(), 2) << "the ad button was attached";
  }
}

TEST_F(FortuneWheelTest, ASpinCostsOneSpinCountsTheTotalAndMarksTheFirstSpin) {
  world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 1);
  world->prefs().SetInt(FortuneWheel::SpinsCountKey, 41);
  StoreLastFreeSpin(1);
  Open();
  ASSERT_EQ(Spins(), 1);
  wheel->StartSpin();
  EXPECT_TRUE(wheel->isSpinning);
  EXPECT_EQ(Spins(), 0);
  EXPECT_EQ(Stored(FortuneWheel::SpinsCountKey), 42);
  EXPECT_EQ(Stored(FortuneWheel::kFirstWheelKey), 1);
  EXPECT_FALSE(redPoint->activeSelf());
  EXPECT_EQ(countText->text, "0");
  StepSeconds(wheel->spinDuration + 0.2);
  EXPECT_FALSE(wheel->isSpinning);
  EXPECT_EQ(Stored(FortuneWheel::SpinsCountKey), 42) << "the total grows only with spins";
}

TEST_F(FortuneWheelTest, PressingSpinDuringASpinDoesNothingAndCostsNothing) {
  world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 3);
  StoreLastFreeSpin(1);
  Open();
  wheel->StartSpin();
  StepSeconds(1.0);
  float angle = wheel->WheelAngle();
  for (int i = 0; i < 5; ++i) wheel->StartSpin();
  EXPECT_EQ(Spins(), 2);
  EXPECT_EQ(Stored(FortuneWheel::SpinsCountKey), 1);
  Step();
  EXPECT_NE(wheel->WheelAngle(), angle) << "the first spin goes on";
  StepSeconds(4.2);
  int wins = 0;
  for (const eng::LogEntry& e : log.Entries()) wins += e.text.rfind("Player WIN: ", 0) == 0;
  EXPECT_EQ(wins, 1) << "one spin, one prize";
}

TEST_F(FortuneWheelTest, AWheelThatIsNotShownDoesNotSpinAndCostsNothing) {
  world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 1);
  StoreLastFreeSpin(1);
  Open();
  root->SetActive(false);
  wheel->StartSpin();
  EXPECT_FALSE(wheel->isSpinning);
  EXPECT_EQ(Spins(), 1);
  EXPECT_EQ(Stored(FortuneWheel::SpinsCountKey), 0);
  EXPECT_TRUE(log.Contains("cannot spin", eng::LogLevel::Warning));
}

TEST_F(FortuneWheelTest, WithNoSpinsLeftASpinOnlySaysSo) {
  StoreLastFreeSpin(1);
  Open();
  ASSERT_EQ(Spins(), 0);
  wheel->StartSpin();
  EXPECT_TRUE(log.Contains("No spins left.", eng::LogLevel::Info));
  EXPECT_FALSE(wheel->isSpinning);
  EXPECT_EQ(Stored(FortuneWheel::SpinsCountKey), 0);
  EXPECT_FALSE(world->prefs().HasKey(FortuneWheel::kFirstWheelKey));
}

// With steady frames of 1/60 s the speed falls by the same step every frame, the wheel turns
// clockwise through 500 x 5 x 299 / 600 degrees, and stops where that puts it.
TEST_F(FortuneWheelTest, ASpinSlowsEvenlyToAStopClockwise) {
  StoreLastFreeSpin(48);
  Open();
  SetAngle(0.f);
  std::vector<float> turns;
  float last = 0.f;
  wheel->StartSpin();
  auto unwrap = [](float now, float before) {
    float d = now - before;
    while (d > 180.f) d -= 360.f;
    while (d < -180.f) d += 360.f;
    return d;
  };
  // The first step turned the wheel in the frame of the press.
  turns.push_back(unwrap(wheel->WheelAngle(), last));
  last = wheel->WheelAngle();
  int frames = 1;
  while (wheel->isSpinning && frames < 400) {
    Step();
    ++frames;
    turns.push_back(unwrap(wheel->WheelAngle(), last));
    last = wheel->WheelAngle();
  }
  EXPECT_FALSE(wheel->isSpinning);
  EXPECT_NEAR(frames, 301, 1) << "about five seconds of frames";
  float total = 0.f;
  for (float t : turns) total += t;
  EXPECT_NEAR(total, -500.f * 5.f * 299.f / 600.f, 0.5f);
  ASSERT_GT(turns.size(), 10u);
  EXPECT_NEAR(turns[0], -500.f / 60.f * (1.f - 1.f / 300.f), 0.01f) << "full speed at the start";
  for (size_t i = 1; i + 2 < turns.size(); ++i) {
    EXPECT_LT(turns[i], 0.f) << "clockwise, frame " << i;
    EXPECT_NEAR(turns[i] - turns[i - 1], 500.f / 60.f / 300.f, 0.01f) << "the same slow-down every frame, frame " << i;
  }
  // -1245.83 degrees from 0 leaves the wheel at 194.17: the fifth sector, the scientist.
  EXPECT_NEAR(wheel->WheelAngle(), 360.f - std::fmod(500.f * 5.f * 299.f / 600.f, 360.f), 0.5f);
  EXPECT_TRUE(log.Contains("Player WIN: 5"));
  EXPECT_TRUE(store->_blocks[1].IsUnlock);
}

TEST_F(FortuneWheelTest, TheSectorOfAnAngleGrowsCounterClockwiseFromZero) {
  FortuneWheel plain;
  struct Case {
    float angle;
    int sectors;
    int sector;
  } cases[] = {{0.f, 8, 1},    {44.99f, 8, 1}, {45.f, 8, 2},   {89.99f, 8, 2}, {90.f, 8, 3},   {134.9f, 8, 3},
               {135.f, 8, 4},  {180.f, 8, 5},  {225.f, 8, 6},  {270.f, 8, 7},  {315.f, 8, 8},  {359.9f, 8, 8},
               {360.f, 8, 9},  {90.f, 4, 2},   {359.f, 4, 4},  {0.f, 0, 1},    {10.f, -8, 0}};
  for (const Case& c : cases) {
    plain.numberOfSectors = c.sectors;
    EXPECT_EQ(plain.DetermineWinningSector(c.angle), c.sector) << c.angle << " on " << c.sectors;
  }
}

// The wheel stops at these angles (no turn: the spin's speed is 0) and grants the sector's prize.
TEST_F(FortuneWheelTest, EachSectorGrantsItsPrizeWithItsPicture) {
  struct Case {
    float angle;
    int sector;
    int crystals;
    BlocksNames item;  // unlockOnStart: none
    int picture;       // -1: the reward panel stays closed
  } cases[] = {{22.5f, 1, 0, BlocksNames::REMINGTON870, 0}, {67.5f, 2, 1, BlocksNames::unlockOnStart, 1},
               {90.f, 3, 0, BlocksNames::KAR98K, 2},        {112.5f, 3, 0, BlocksNames::KAR98K, 2},
               {157.5f, 4, 5, BlocksNames::unlockOnStart, 3}, {202.5f, 5, 0, BlocksNames::Scientist, 4},
               {247.5f, 6, 0, BlocksNames::GlassBlockBig, 5}, {292.5f, 7, 0, BlocksNames::unlockOnStart, -1},
               {337.5f, 8, 10, BlocksNames::unlockOnStart, 6}, {359.9f, 8, 10, BlocksNames::unlockOnStart, 6}};
  StoreLastFreeSpin(1);
  Open();
  wheel->maxSpinSpeed = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 1);
    Reopen();
    reward->SetActive(false);
    for (eng::Image* image : images) image->gameObject().SetActive(true);  // left from an earlier prize
    for (Block& b : store->_blocks) b.IsUnlock = false;
    int before = Crystals();
    SetAngle(c.angle);
    log.Clear();
    SpinToTheEnd();
    EXPECT_TRUE(log.Contains("Player WIN: " + std::to_string(c.sector)));
    EXPECT_EQ(Crystals() - before, c.crystals);
    EXPECT_EQ(world->prefs().GetInt("currentCrystals", 0), Crystals());
    for (const Block& b : store->_blocks) EXPECT_EQ(b.IsUnlock, b.BlockName == c.item) << BlocksNamesName(b.BlockName);
    EXPECT_EQ(reward->activeSelf(), c.picture >= 0);
    for (int i = 0; i < kWheelRewardPictures; ++i) EXPECT_EQ(images[size_t(i)]->gameObject().activeSelf(), i == c.picture) << i;
  }
}

// Every record of the item is replaced, the unlocked one too (its spawn count starts again), and
// blocks.json holds the result.
TEST_F(FortuneWheelTest, AnItemPrizeRewritesEveryRecordOfTheItemEvenWhenUnlocked) {
  StoreLastFreeSpin(1);
  world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 1);
  Open();
  wheel->maxSpinSpeed = 0.f;
  SetAngle(10.f);
  SpinToTheEnd();
  const Block won{BlocksNames::REMINGTON870, true, BlockWayToUnclock::rewardAds, 0, 0, 0};
  EXPECT_EQ(store->_blocks[0], won);
  EXPECT_EQ(store->_blocks[4], won);
  EXPECT_EQ(store->_blocks[2], (Block{BlocksNames::KAR98K, false, BlockWayToUnclock::crystals, 40, 0, 0})) << "others untouched";
  std::vector<Block> disk = OnDisk();
  ASSERT_EQ(disk.size(), 5u);
  EXPECT_EQ(disk[0], won);
  EXPECT_EQ(disk[4], won);
}

TEST_F(FortuneWheelTest, AnItemWithoutARecordSavesNothing) {
  store->_blocks.erase(store->_blocks.begin() + 2);  // no record of the bolt rifle
  StoreLastFreeSpin(1);
  world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 1);
  Open();
  wheel->maxSpinSpeed = 0.f;
  SetAngle(100.f);
  SpinToTheEnd();
  EXPECT_TRUE(log.Contains("Player WIN: 3"));
  world->saves().Wait();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "blocks.json"));
  EXPECT_TRUE(reward->activeSelf());
}

TEST_F(FortuneWheelTest, AnAdvertisementWatchedToTheEndGrantsOneSpinAndNothingElseDoes) {
  struct Case {
    AdsMode mode;
    int spins;
  } cases[] = {{AdsMode::Complete, 1}, {AdsMode::Close, 0}, {AdsMode::NotReady, 0}};
  StoreLastFreeSpin(1);
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AdsModeName(c.mode)));
    world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 0);
    Reopen();
    AdsSdk::SetMode(c.mode);
    adButton->onClick.Emit();
    Step(3);
    EXPECT_EQ(wheel->_spinsCount, c.spins);
    EXPECT_EQ(Spins(), c.spins);
    EXPECT_EQ(redPoint->activeSelf(), c.spins > 0);
    EXPECT_EQ(countText->text, std::to_string(c.spins));
  }
}

TEST_F(FortuneWheelTest, ACompletionReportedTwiceOrTwoPressesGrantOneSpin) {
  StoreLastFreeSpin(1);
  Open();
  AdsSdk::SetMode(AdsMode::Interactive);
  adButton->onClick.Emit();
  adButton->onClick.Emit();  // pressed again while the first is open
  ASSERT_TRUE(AdsService::_manager);
  AdsService::_manager->RewardedCompleted.Emit();
  AdsService::_manager->RewardedCompleted.Emit();  // reported once more
  Step(2);
  EXPECT_EQ(Spins(), 1);
  // A later advertisement of the wheel grants its own spin.
  adButton->onClick.Emit();
  AdsService::_manager->RewardedCompleted.Emit();
  EXPECT_EQ(Spins(), 2);
}

TEST_F(FortuneWheelTest, ACompletionAfterThePanelClosedOrTheSceneWentStillStoresTheSpin) {
  StoreLastFreeSpin(1);
  Open();
  AdsSdk::SetMode(AdsMode::Interactive);
  adButton->onClick.Emit();
  root->SetActive(false);  // the shop closed while the advertisement ran
  AdsService::_manager->RewardedCompleted.Emit();
  EXPECT_EQ(Spins(), 1);
  root->SetActive(true);
  EXPECT_EQ(wheel->_spinsCount, 1);
  EXPECT_EQ(countText->text, "1");

  adButton->onClick.Emit();
  root->Destroy();  // the menu was left
  Step();
  AdsService::_manager->RewardedCompleted.Emit();
  EXPECT_EQ(Spins(), 2);
}

TEST_F(FortuneWheelTest, TheAdButtonAsksOnlyWhileTheWheelIsShownAndOnceAPress) {
  StoreLastFreeSpin(1);
  Open();
  root->SetActive(false);
  adButton->onClick.Emit();
  Step();
  EXPECT_EQ(Spins(), 0) << "not attached while put away";
  root->SetActive(true);
  root->SetActive(false);
  root->SetActive(true);
  adButton->onClick.Emit();
  Step();
  EXPECT_EQ(Spins(), 1) << "attached once however often the wheel was shown";
}

// Closing the shop mid-spin ends the spin's routine with the wheel: the paid spin stops where it was
// to stop and wins that prize at once, and the wheel spins again the next time it is shown.
TEST_F(FortuneWheelTest, ASpinCutShortByClosingThePanelWinsItsPrizeAtOnceAndTheWheelSpinsAgain) {
  world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 2);
  StoreLastFreeSpin(1);
  Open();
  SetAngle(0.f);
  wheel->StartSpin();
  StepSeconds(2.0);
  root->SetActive(false);
  // -1245.83 degrees from 0: 194.17, the fifth sector, the scientist.
  EXPECT_NEAR(wheel->WheelAngle(), 360.f - std::fmod(500.f * 5.f * 299.f / 600.f, 360.f), 0.01f);
  EXPECT_TRUE(log.Contains("Player WIN: 5"));
  EXPECT_TRUE(store->_blocks[1].IsUnlock);
  EXPECT_FALSE(world->prefs().HasKey(FortuneWheel::kPendingPrizeKey));
  StepSeconds(4.0);
  EXPECT_EQ(LogCount("Player WIN"), 1);
  EXPECT_EQ(Spins(), 1) << "the spin was paid when it started";
  root->SetActive(true);
  EXPECT_FALSE(wheel->isSpinning);
  wheel->StartSpin();
  EXPECT_EQ(Spins(), 0);
  StepSeconds(wheel->spinDuration + 0.2);
  EXPECT_EQ(LogCount("Player WIN"), 2);
}

TEST_F(FortuneWheelTest, LeavingTheSceneMidSpinStillGrantsThePrize) {
  world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 1);
  StoreLastFreeSpin(1);
  Open();
  SetAngle(0.f);
  wheel->StartSpin();
  StepSeconds(1.0);
  root->Destroy();
  Step();
  StepSeconds(5.0);
  EXPECT_EQ(LogCount("Player WIN: 5"), 1);
  EXPECT_TRUE(store->_blocks[1].IsUnlock);
  EXPECT_EQ(Spins(), 0);
  EXPECT_EQ(Stored(FortuneWheel::SpinsCountKey), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

// The stop, and so the prize, is decided when the spin is paid and saved in the same write: the
// wheel ends exactly there, and the picture under the pointer is the prize.
TEST_F(FortuneWheelTest, TheStopIsDecidedWhenTheSpinIsPaidAndTheSpinEndsThere) {
  StoreLastFreeSpin(1);
  Open();
  for (float start : {0.f, 12.3f, 143.33f, 300.f}) {
    SCOPED_TRACE(start);
    world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 1);
    Reopen();
    SetAngle(start);
    wheel->StartSpin();
    const float stop = wheel->PlannedStop();
    const int sector = wheel->DetermineWinningSector(stop);
    EXPECT_EQ(Stored(FortuneWheel::kPendingPrizeKey), sector);
    EXPECT_NEAR(std::fmod(start - stop + 720.f, 360.f), std::fmod(500.f * 5.f * 299.f / 600.f, 360.f), 0.06f);
    log.Clear();
    StepSeconds(wheel->spinDuration + 0.2);
    EXPECT_NEAR(wheel->WheelAngle(), stop, 0.01f);
    EXPECT_TRUE(log.Contains("Player WIN: " + std::to_string(sector)));
    EXPECT_FALSE(world->prefs().HasKey(FortuneWheel::kPendingPrizeKey));
  }
}

// A stop that would fall on a sector's edge moves a hair into one sector, so the rounding of the
// angle cannot put the picture and the prize on two sides of the edge.
TEST_F(FortuneWheelTest, AStopOnASectorsEdgeIsMovedIntoOneSector) {
  StoreLastFreeSpin(1);
  Open();
  wheel->maxSpinSpeed = 0.f;
  for (float edge : {0.f, 45.f, 90.f, 315.f, 359.99f}) {
    SCOPED_TRACE(edge);
    world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 1);
    Reopen();
    SetAngle(edge);
    wheel->StartSpin();
    float stop = wheel->PlannedStop();
    float into = std::fmod(stop, 45.f);
    EXPECT_GE(std::min(into, 45.f - into), 0.049f);
    StepSeconds(0.1);
    EXPECT_EQ(wheel->DetermineWinningSector(wheel->WheelAngle()), wheel->DetermineWinningSector(stop));
  }
}

// The game killed at any moment of a spin: the next start gives the prize of every spin that was
// paid on disk, and a spin whose payment never reached the disk is still there to spin.
struct SpinKillCase {
  const char* label;
  float start;        // the wheel's angle when the spin starts
  int writesBeforeKill;
  bool paid;          // the payment reached the disk
};

class FortuneWheelKill : public FortuneWheelTest, public ::testing::WithParamInterface<SpinKillCase> {};

TEST_P(FortuneWheelKill, APaidSpinAlwaysWinsItsPrizeAndAnUnpaidOneWinsNothing) {
  const SpinKillCase& c = GetParam();
  world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 1);
  StoreLastFreeSpin(1);
  Open();
  world->FlushSaves();
  SetAngle(c.start);
  world->saves().KillAfterWrites(c.writesBeforeKill);
  wheel->StartSpin();
  StepSeconds(c.writesBeforeKill == 1 ? 1.0 : wheel->spinDuration + 0.2);  // killed mid-spin or after it
  world->saves().Wait();

  MakeWorld();  // the next run
  world->CreateObject("Wallet")->AddComponent<CrystalCounter>();
  store = world->CreateObject("Store")->AddComponent<BlockHolder>(std::vector<Block>{
      Block{BlocksNames::Scientist, false, BlockWayToUnclock::rewardAds, 0, 0, 0}});
  FortuneWheel::GrantPendingPrize(*world);
  world->FlushSaves();
  const bool scientist = c.start == 0.f;  // else the stop is in the ten crystals' sector
  EXPECT_EQ(Spins(), c.paid ? 0 : 1);
  if (scientist) {
    EXPECT_EQ(store->_blocks[0].IsUnlock, c.paid);
    EXPECT_EQ(test::BlockOnDisk(*world, dir.path(), BlocksNames::Scientist).value_or(Block{}).IsUnlock, c.paid);
  } else {
    EXPECT_EQ(Crystals(), c.paid ? 10 : 0);
  }
  EXPECT_FALSE(world->prefs().HasKey(FortuneWheel::kPendingPrizeKey));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  // Granted once: a later start has nothing left to give.
  log.Clear();
  FortuneWheel::GrantPendingPrize(*world);
  EXPECT_FALSE(log.Contains("wins its prize now"));
  if (!scientist) {
    EXPECT_EQ(Crystals(), c.paid ? 10 : 0);
  }
}

// An item prize is three writes (the payment with the pending prize, the unlock, the pending prize
// taken away); a crystal prize two (the payment, the balance with the pending prize taken away).
INSTANTIATE_TEST_SUITE_P(
    Cases, FortuneWheelKill,
    ::testing::Values(SpinKillCase{"item_before_the_payment", 0.f, 0, false},
                      SpinKillCase{"item_mid_spin_after_the_payment", 0.f, 1, true},
                      SpinKillCase{"item_after_the_unlock", 0.f, 2, true},
                      SpinKillCase{"item_after_all", 0.f, 3, true},
                      SpinKillCase{"crystals_before_the_payment", 143.33f, 0, false},
                      SpinKillCase{"crystals_mid_spin_after_the_payment", 143.33f, 1, true},
                      SpinKillCase{"crystals_after_all", 143.33f, 2, true}),
    [](const auto& info) { return std::string(info.param.label); });

// What the wheel gives or takes is handed to the save writer at once, not with the delayed save:
// the first free spin, a spin watched for, and a spin's payment with its pending prize.
TEST_F(FortuneWheelTest, EverySpinGrantedOrPaidIsOnDiskWithinOneWrite) {
  auto onDisk = [&](const char* key) {
    world->saves().Wait();  // what was handed over, no flush
    return eng::Preferences(dir.path() / "prefs.json").GetInt(key, -99);
  };
  Open();
  EXPECT_EQ(onDisk(FortuneWheel::kWheelSpinsCountKey), 1) << "the first free spin";
  wheel->AdsSpin();
  Step();
  EXPECT_EQ(onDisk(FortuneWheel::kWheelSpinsCountKey), 2) << "a spin watched for";
  SetAngle(0.f);
  wheel->StartSpin();
  EXPECT_EQ(onDisk(FortuneWheel::kWheelSpinsCountKey), 1) << "the payment";
  EXPECT_EQ(onDisk(FortuneWheel::kPendingPrizeKey), 5) << "with the prize it is to win";
  EXPECT_EQ(onDisk(FortuneWheel::SpinsCountKey), 1);
  root->SetActive(false);
  EXPECT_EQ(onDisk(FortuneWheel::kPendingPrizeKey), -99) << "the prize was granted when the wheel was put away";
}

TEST_F(FortuneWheelTest, ANegativeStoredSpinCountCountsAsZeroWithAWarning) {
  world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, -3);
  StoreLastFreeSpin(1);
  Open();
  EXPECT_TRUE(log.Contains("spin count -3 is below zero", eng::LogLevel::Warning));
  EXPECT_EQ(wheel->_spinsCount, 0);
  EXPECT_EQ(Spins(), 0);
  EXPECT_EQ(countText->text, "0");
  wheel->AdsSpin();
  Step();
  EXPECT_EQ(Spins(), 1) << "the next spin earned is a whole spin";
}

TEST_F(FortuneWheelTest, AStoredPendingPrizeThatIsNoSectorIsDroppedWithAWarning) {
  world->prefs().SetInt(FortuneWheel::kPendingPrizeKey, 42);
  FortuneWheel::GrantPendingPrize(*world);
  EXPECT_TRUE(log.Contains("pending prize 42 is no sector", eng::LogLevel::Warning));
  EXPECT_FALSE(world->prefs().HasKey(FortuneWheel::kPendingPrizeKey));
}

TEST_F(FortuneWheelTest, WithoutWalletOrStoreAPrizeOnlyWarns) {
  StoreLastFreeSpin(1);
  world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, 2);
  Open();
  wheel->maxSpinSpeed = 0.f;
  CrystalCounter::Instance->gameObject().Destroy();
  store->gameObject().Destroy();
  Step();
  SetAngle(340.f);
  SpinToTheEnd();
  EXPECT_TRUE(log.Contains("no crystal wallet", eng::LogLevel::Warning));
  SetAngle(20.f);
  SpinToTheEnd();
  EXPECT_TRUE(log.Contains("no catalogue store", eng::LogLevel::Warning));
  EXPECT_TRUE(reward->activeSelf());
}

TEST_F(FortuneWheelTest, ASpinCountAtTheLargestNumberDoesNotWrap) {
  world->prefs().SetInt(FortuneWheel::kWheelSpinsCountKey, std::numeric_limits<int>::max());
  StoreLastFreeSpin(30);
  Open();
  EXPECT_EQ(Spins(), std::numeric_limits<int>::max());
}

}  // namespace
