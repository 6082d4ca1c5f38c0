// A crystal purchase killed at any moment between its writes never takes crystals without the item,
// and the prices it pays.
#include "game/catalogue/PaidUnlocks.h"
#include "tests/game/CreateItemFixture.h"

using namespace game;
using namespace buttontest;
namespace fs = std::filesystem;

namespace {

// Tests how a locked item is bought with crystals through a CreateItem button, and what survives
// on disk when saving stops partway. The kill tests build a store, wallet and button, flush the
// set-up, limit how many further writes may land, then act on the button and read the result back
// from files. The purchase kill test also starts a second world on the same folder, so the next
// start's repair is tested too. The plain tests at the end check the price limits: exact balance,
// one crystal short, and a negative price.
struct PurchaseKillCase {
  const char* label;
  // Counted from the flush just before the press, so 1 lets the payment and its note land but
  // loses the unlock.
  int writesBeforeKill;
  bool unlocked;
  int balance;
};

class CreateItemPurchaseKill : public CreateItemTest, public ::testing::WithParamInterface<PurchaseKillCase> {};

TEST_P(CreateItemPurchaseKill, CrystalsAreNeverTakenWithoutTheItem) {
  const PurchaseKillCase& c = GetParam();
  const Block locked = Rec(BlocksNames::CameraMan, false, BlockWayToUnclock::crystals, 150, 0, 0);
  MakeStore({locked});
  MakeWallet(200);
  CreateItem* b = MakeButton(BlocksNames::CameraMan, kDollPath, true);
  world->FlushSaves();  // what the player had before the purchase is on disk
  // Must come after the flush, otherwise the set-up's own writes would use up the allowance.
  world->saves().KillAfterWrites(c.writesBeforeKill);
  Press(b);
  Release(b);
  // The kill stops only the writes: in memory the purchase still completes, so the button is
  // unlocked in every case.
  ASSERT_FALSE(b->_isLock);
  world->saves().Wait();

  MakeWorld();  // the next run
  // The store starts from the locked record again, so an unlock seen below can only come from what
  // was saved or from the repair of a noted payment.
  auto* store = world->CreateObject("Store")->AddComponent<BlockHolder>(std::vector<Block>{locked});
  auto* wallet = world->CreateObject("Wallet")->AddComponent<CrystalCounter>();
  EXPECT_EQ(store->FirstRecord(BlocksNames::CameraMan)->IsUnlock, c.unlocked);
  EXPECT_EQ(wallet->CurrentCrystals(), c.balance);
  // All or nothing: the item exactly when its price was taken.
  EXPECT_EQ(store->FirstRecord(BlocksNames::CameraMan)->IsUnlock, wallet->CurrentCrystals() == 50);
  EXPECT_FALSE(world->prefs().HasKey(kPaidUnlocksKey)) << "the note is gone once the purchase is whole";
  // Lets the repair's own writes finish before the files are read.
  world->saves().Wait();
  // With no write landed there is no saved record, so the locked starting record stands in for it.
  EXPECT_EQ(OnDisk(BlocksNames::CameraMan).value_or(locked).IsUnlock, c.unlocked);
  EXPECT_FALSE(eng::Preferences(dir.path() / "prefs.json").HasKey(kPaidUnlocksKey));
}

// The purchase is three writes: the balance with a note of the item, the unlock, the note taken away.
INSTANTIATE_TEST_SUITE_P(Cases, CreateItemPurchaseKill,
                         ::testing::Values(PurchaseKillCase{"before_any_write", 0, false, 200},
                                           PurchaseKillCase{"after_the_payment_the_next_start_unlocks", 1, true, 50},
                                           PurchaseKillCase{"after_the_unlock_before_the_note_goes", 2, true, 50},
                                           PurchaseKillCase{"after_all_three", 3, true, 50}),
                         [](const auto& info) { return std::string(info.param.label); });

// The parameter is the number of writes allowed to land after set-up, with 0 meaning no limit.
class CreateItemFirstSpawnKill : public CreateItemTest, public ::testing::WithParamInterface<int> {};

TEST_P(CreateItemFirstSpawnKill, TheTutorialFlagIsSavedWithTheSpawnNeverAfterItsCounter) {
  const int writesBeforeKill = GetParam();  // 0: no kill
  MakeStore({Rec(BlocksNames::GlBlockBig, true, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  CreateItem* b = MakeButton(BlocksNames::GlBlockBig, kCratePath);
  world->FlushSaves();
  if (writesBeforeKill > 0) world->saves().KillAfterWrites(writesBeforeKill);
  ASSERT_NE(SpawnOnce(b), nullptr);  // no frame runs: only the spawn's own save writes
  world->saves().Wait();
  EXPECT_EQ(eng::Preferences(dir.path() / "prefs.json").GetInt(kWasTutoKey, 0), 1)
      << "the tutorial must not come back once an item was spawned";
  // With one write allowed, the flag is on disk but the counter's file does not exist yet, which
  // proves the flag is not written after the counter.
  if (writesBeforeKill == 1) EXPECT_FALSE(fs::exists(dir.path() / "blocks.json"));
  else EXPECT_EQ(OnDisk(BlocksNames::GlBlockBig)->HowMuchWasSpawn, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CreateItemFirstSpawnKill, ::testing::Values(0, 1, 2));

TEST_F(CreateItemTest, PayingExactlyTheBalanceUnlocksToZeroAndRemovesTheBadgeWithoutSpawning) {
  MakeStore({Rec(BlocksNames::CameraMan, false, BlockWayToUnclock::crystals, 150, 0, 5)});
  CrystalCounter* wallet = MakeWallet(150);
  CreateItem* b = MakeButton(BlocksNames::CameraMan, kDollPath, true);
  ASSERT_TRUE(b->priceGo);
  eng::GameObject* badge = b->priceGo.Get();
  // Watches the badge object itself, because priceGo is emptied by the press while the object is
  // checked only after a frame has run.
  eng::Ref<eng::GameObject> badgeRef(badge);

  Press(b);
  EXPECT_EQ(wallet->CurrentCrystals(), 0);
  // The fallback of -1 tells a saved zero from a missing key.
  EXPECT_EQ(world->prefs().GetInt("currentCrystals", -1), 0);
  EXPECT_FALSE(b->_isLock);
  EXPECT_TRUE(log.Contains("после False", eng::LogLevel::Info));
  // The purchase stores its own record, with price 0, the rewardAds way and a counter of 1, not
  // the button's 5.
  Block unlocked = Rec(BlocksNames::CameraMan, true, BlockWayToUnclock::rewardAds, 0, 0, 1);
  EXPECT_EQ(Stored(BlocksNames::CameraMan), unlocked);
  EXPECT_EQ(OnDisk(BlocksNames::CameraMan), unlocked);
  EXPECT_FALSE(b->priceGo);
  EXPECT_FALSE(b->_startDragFirst);  // the same press never arms

  Drag(b, {500, 500});
  EXPECT_EQ(b->spawnedObject.Get(), nullptr);
  Release(b);
  Step();
  EXPECT_FALSE(badgeRef);

  // The button kept its own counter (5) and the way it had: the next spawn writes them back.
  eng::GameObject* item = SpawnOnce(b);
  ASSERT_NE(item, nullptr);
  // The button's counter goes from 5 to 6 and replaces the stored 1.
  EXPECT_EQ(Stored(BlocksNames::CameraMan), Rec(BlocksNames::CameraMan, true, BlockWayToUnclock::crystals, 0, 0, 6));
}

TEST_F(CreateItemTest, TooFewCrystalsChangesNothingAndSaysNothing) {
  MakeStore({Rec(BlocksNames::CameraMan, false, BlockWayToUnclock::crystals, 150, 0, 0)});
  // One crystal short of the price of 150.
  CrystalCounter* wallet = MakeWallet(149);
  CreateItem* b = MakeButton(BlocksNames::CameraMan, kDollPath, true);
  log.Clear();
  Press(b);
  Drag(b, {500, 500});
  Release(b);
  Step();
  EXPECT_EQ(wallet->CurrentCrystals(), 149);
  EXPECT_TRUE(b->_isLock);
  EXPECT_TRUE(b->priceGo);
  EXPECT_EQ(b->spawnedObject.Get(), nullptr);
  EXPECT_EQ(Stored(BlocksNames::CameraMan), Rec(BlocksNames::CameraMan, false, BlockWayToUnclock::crystals, 150, 0, 0));
  // A write still pending could create the file after the check, so wait first.
  world->saves().Wait();
  EXPECT_FALSE(fs::exists(dir.path() / "blocks.json"));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0);
  // A successful purchase logs this word, so its absence shows the press never got that far.
  EXPECT_FALSE(log.Contains("после"));
}

TEST_F(CreateItemTest, ANegativePriceUnlocksWithoutPayingThePlayer) {
  // A balance of 10 covers a price of -50, but plain subtraction would raise it to 60; it has to
  // stay at 10.
  MakeStore({Rec(BlocksNames::CameraMan, false, BlockWayToUnclock::crystals, -50, 0, 0)});
  CrystalCounter* wallet = MakeWallet(10);
  CreateItem* b = MakeButton(BlocksNames::CameraMan, kDollPath, true);
  Press(b);
  EXPECT_FALSE(b->_isLock);
  EXPECT_EQ(wallet->CurrentCrystals(), 10);
}

}  // namespace
