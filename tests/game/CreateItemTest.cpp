/*
 * Follows a catalogue button through its life: it reads its record on activation, arms on press,
 * spawns on the first drag, carries the item and lets go on release. Most tests call the pointer
 * handlers directly and feed the carrying through queued input and Step. A press on a locked
 * button takes the crystal or advertisement path, whose results are checked on the button, in the
 * store and on disk. The last group builds buttons from the catalogue table, renders them and
 * sends one gesture through the event system.
 */
#include "tests/game/CreateItemFixture.h"

using namespace game;
using namespace buttontest;
namespace fs = std::filesystem;

namespace {

TEST_F(CreateItemTest, PressArmsAndTheFirstDragSpawnsAtTheFingersWorldPoint) {
  MakeStore({Rec(BlocksNames::GlBlockBig, true, BlockWayToUnclock::rewardAds, 0, 0, 4)});
  CreateItem* b = MakeButton(BlocksNames::GlBlockBig, kCratePath);
  EXPECT_EQ(b->_scrollRect.Get(), scroll);
  EXPECT_FALSE(b->_isLock);
  EXPECT_EQ(b->_howMuchWasSpawn, 4);

  // The press only arms the button and switches the camera controller off. Nothing is spawned
  // before the first drag, so a plain tap costs nothing.
  Press(b);
  EXPECT_TRUE(b->_startDragFirst);
  EXPECT_FALSE(camCtrl->enabled());
  EXPECT_EQ(b->camController.Get(), camCtrl);
  EXPECT_EQ(b->spawnedObject.Get(), nullptr);

  Drag(b, {900, 200});
  eng::GameObject* item = b->spawnedObject.Get();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->name, "Crate");
  glm::vec3 w = WorldAt({900, 200});
  EXPECT_FLOAT_EQ(item->transform().position().x, w.x);
  EXPECT_FLOAT_EQ(item->transform().position().y, w.y);
  // The depth must be exactly 0, the world plane, whatever depth the screen conversion gives.
  EXPECT_EQ(item->transform().position().z, 0.f);
  // This item is not a ragdoll, so it gets AnotherTag without MobTag. A ragdoll gets both.
  EXPECT_NE(item->GetComponent<AnotherTag>(), nullptr);
  EXPECT_EQ(item->GetComponent<MobTag>(), nullptr);
  EXPECT_FALSE(b->_startDragFirst);
  EXPECT_TRUE(b->isDragging);
  // The scroll view is off while the item is dragged, so the list does not move under the same
  // finger. The release turns it on again.
  EXPECT_FALSE(scroll->enabled());
  EXPECT_EQ(b->_howMuchWasSpawn, 5);
  Block expected = Rec(BlocksNames::GlBlockBig, true, BlockWayToUnclock::rewardAds, 0, 0, 5);
  EXPECT_EQ(Stored(BlocksNames::GlBlockBig), expected);
  // No frame has run since the drag, so the new count of 4 + 1 = 5 was saved by the spawn itself.
  EXPECT_EQ(OnDisk(BlocksNames::GlBlockBig), expected);

  Drag(b, {950, 250});  // later drags of the same gesture spawn nothing more
  EXPECT_EQ(CountOf("Crate"), 1u);
  EXPECT_EQ(b->_howMuchWasSpawn, 5);

  Release(b);
  EXPECT_TRUE(scroll->enabled());
  EXPECT_TRUE(camCtrl->enabled());
  EXPECT_FALSE(b->isDragging);
  EXPECT_EQ(b->spawnedObject.Get(), item);  // kept after release
}

TEST_F(CreateItemTest, SpawnedItemFollowsTheHeldPointerAndStopsOnRelease) {
  MakeStore({Rec(BlocksNames::GlBlockBig, true, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  CreateItem* b = MakeButton(BlocksNames::GlBlockBig, kCratePath);
  // The item is carried in the frame update, from the pointer held in the input system. Press and
  // Drag call the handlers only, so the mouse has to be pressed here as well.
  input->QueueEvent(eng::InputEvent::MouseDown({100, 100}));
  Step();
  Press(b);
  Drag(b, {300, 300});
  eng::GameObject* item = b->spawnedObject.Get();
  ASSERT_NE(item, nullptr);

  input->QueueEvent(eng::InputEvent::MouseMove({700, 500}));
  Step();
  glm::vec3 w = WorldAt({700, 500});
  EXPECT_FLOAT_EQ(item->transform().position().x, w.x);
  EXPECT_FLOAT_EQ(item->transform().position().y, w.y);
  EXPECT_EQ(item->transform().position().z, 0.f);

  // A finger wins over the mouse.
  input->QueueEvent(eng::InputEvent::FingerDown(0, {200, 600}));
  Step();
  EXPECT_FLOAT_EQ(item->transform().position().x, WorldAt({200, 600}).x);

  input->QueueEvent(eng::InputEvent::FingerUp(0, {200, 600}));
  input->QueueEvent(eng::InputEvent::MouseUp({200, 600}));
  // These frames run with no pointer down, so the position taken next is that of an item at rest.
  Step(3);
  glm::vec3 left = item->transform().position();
  // The button still refers to the item after the release, so it is the end of the drag that must
  // keep the next mouse press from pulling the item along.
  Release(b);
  input->QueueEvent(eng::InputEvent::MouseDown({1000, 100}));
  Step();
  input->QueueEvent(eng::InputEvent::MouseMove({1100, 150}));
  Step();
  EXPECT_EQ(item->transform().position(), left);  // a later press elsewhere does not move it
}

TEST_F(CreateItemTest, WhilePointerIsUpTheItemStaysWhereItWasSpawned) {
  MakeStore({Rec(BlocksNames::GlBlockBig, true, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  CreateItem* b = MakeButton(BlocksNames::GlBlockBig, kCratePath);
  // The mouse is moved to another point but not pressed. A carrying step that looked only at
  // isDragging would take the item there instead of leaving it at (300, 300).
  input->QueueEvent(eng::InputEvent::MouseMove({1000, 100}));
  Press(b);
  Drag(b, {300, 300});
  Step();
  ASSERT_TRUE(b->isDragging);
  EXPECT_FLOAT_EQ(b->spawnedObject->transform().position().x, WorldAt({300, 300}).x);
}

// One record setup and the mark expected on each spawn. The length of marked also sets how many
// spawns the test makes.
struct AdCase {
  const char* label;
  BlockWayToUnclock way;
  int howOftenAds;
  int startCount;
  std::vector<bool> marked;  // per spawn
};

class CreateItemAdMark : public CreateItemTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(CreateItemAdMark, SpawnsFromTheThresholdOnAreDueAnAdvertisement) {
  const AdCase& c = GetParam();
  MakeStore({Rec(BlocksNames::AWP, true, c.way, 0, c.howOftenAds, c.startCount)});
  CreateItem* b = MakeButton(BlocksNames::AWP, kGunPath);
  for (size_t i = 0; i < c.marked.size(); ++i) {
    eng::GameObject* item = SpawnOnce(b);
    ASSERT_NE(item, nullptr) << "spawn " << i;
    const AdMark& mark = item->GetComponent<MarkCarrier>()->mark;
    EXPECT_EQ(mark.NeedShowAds, c.marked[i]) << c.label << ", spawn " << i + 1;
    if (c.marked[i]) {
      EXPECT_EQ(mark.BlockName, BlocksNames::AWP);
      EXPECT_EQ(mark.CountMax, c.howOftenAds);
    } else {
      // An item that is not due keeps the values a fresh mark starts with.
      EXPECT_EQ(mark.BlockName, BlocksNames::unlockOnStart);
      EXPECT_EQ(mark.CountMax, 1);
    }
    // The counter goes up by one for each spawn, marked or not. Marking an item does not set it
    // back.
    EXPECT_EQ(Stored(BlocksNames::AWP)->HowMuchWasSpawn, c.startCount + int(i) + 1);
  }
  EXPECT_EQ(OnDisk(BlocksNames::AWP), Rec(BlocksNames::AWP, true, c.way, 0, c.howOftenAds, c.startCount + int(c.marked.size())));
}

// A spawn is due when the way is useForAds and the counter, with this spawn included, has reached
// the threshold. With 3 from 0 the counts 1, 2, 3, 4, 5 give no, no, yes, yes, yes. Starting at 2,
// the first spawn already makes 3. A threshold of 0 marks from the first spawn on, while the
// crystal item stays unmarked at 6 because of its way.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreateItemAdMark,
    ::testing::Values(AdCase{"every third", BlockWayToUnclock::useForAds, 3, 0, {false, false, true, true, true}},
                      AdCase{"every spawn", BlockWayToUnclock::useForAds, 0, 0, {true, true, true}},
                      AdCase{"counter carried over", BlockWayToUnclock::useForAds, 3, 2, {true, true}},
                      AdCase{"not an ad item", BlockWayToUnclock::rewardAds, 0, 0, {false, false}},
                      AdCase{"crystal item", BlockWayToUnclock::crystals, 1, 5, {false}}),
    [](const auto& info) {
      // GoogleTest does not accept spaces in parameter names, so they become underscores. The cast
      // matters because isalnum is undefined for negative char values.
      std::string s = info.param.label;
      for (char& ch : s)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

TEST_F(CreateItemTest, AdResetOfTheRecordReachesTheButtonAtItsNextPress) {
  MakeStore({Rec(BlocksNames::AWP, true, BlockWayToUnclock::useForAds, 0, 3, 0)});
  CreateItem* b = MakeButton(BlocksNames::AWP, kGunPath);
  // Three spawns bring the counter to the threshold of 3, so the last item is marked.
  for (int i = 0; i < 3; ++i) SpawnOnce(b);
  EXPECT_TRUE(b->spawnedObject->GetComponent<MarkCarrier>()->mark.NeedShowAds);
  // A watched advertisement resets the record while the button stays active.
  BlockHolder::Instance->ReplaceRecords(Rec(BlocksNames::AWP, true, BlockWayToUnclock::useForAds, 0, 3, 0));
  // The press takes the reset counter from the record, and this spawn makes it 1, below the
  // threshold. A button that went on with its own count would reach 4 and mark the item again.
  eng::GameObject* item = SpawnOnce(b);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->GetComponent<MarkCarrier>()->mark.NeedShowAds);
  EXPECT_EQ(Stored(BlocksNames::AWP)->HowMuchWasSpawn, 1);

  // Whatever the record now says, the press on an ad item arms.
  BlockHolder::Instance->ReplaceRecords(Rec(BlocksNames::AWP, false, BlockWayToUnclock::useForAds, 0, 3, 0));
  // One press does two things here: it takes the lock over from the record and still arms. A
  // button that was locked from its activation on is a different case, and its gesture spawns
  // nothing.
  Press(b);
  EXPECT_TRUE(b->_isLock);
  EXPECT_TRUE(b->_startDragFirst);
}

TEST_F(CreateItemTest, CarriersAreVisitedGrenadeCarGunWhateverTheirComponentOrder) {
  eng::GameObject* go = world->CreateObject("Combo");
  auto* gun = go->AddComponent<MarkCarrier>(AdMarkOrder::Gun);
  auto* car = go->AddComponent<MarkCarrier>(AdMarkOrder::Car);
  auto* gren = go->AddComponent<MarkCarrier>(AdMarkOrder::Grenede);
  // The carriers were added as gun, car, grenade, the reverse of the expected order, so a result
  // in component order would fail.
  std::vector<IAdMarkCarrier*> order = AdMarkCarriersOf(*go);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], gren);
  EXPECT_EQ(order[1], car);
  EXPECT_EQ(order[2], gun);
  // The return value is the number of carriers marked, here one for each of the three ranks.
  EXPECT_EQ(MarkDueAdvertisement(*go, BlocksNames::BombBig, 7), 3);
  for (MarkCarrier* c : {gun, car, gren}) {
    EXPECT_TRUE(c->mark.NeedShowAds);
    EXPECT_EQ(c->mark.BlockName, BlocksNames::BombBig);
    EXPECT_EQ(c->mark.CountMax, 7);
  }
  // Carriers on children belong to other items.
  world->CreateObject("Child", go)->AddComponent<MarkCarrier>();
  // Still 3 after a fourth carrier was added to a child, so the search stays on the object itself.
  EXPECT_EQ(AdMarkCarriersOf(*go).size(), 3u);
}

TEST_F(CreateItemTest, OnlyTheFirstGrenadeCarAndGunConnectionAreMarkedAndOtherKindsGetNothing) {
  eng::GameObject* go = world->CreateObject("Odd item");
  auto* other = go->AddComponent<MarkCarrier>(AdMarkOrder::Other);
  auto* gun = go->AddComponent<MarkCarrier>(AdMarkOrder::Gun);
  auto* secondGun = go->AddComponent<MarkCarrier>(AdMarkOrder::Gun);
  // Three carriers give a result of 1: the second gun is passed over because its rank has been
  // served, and the rank Other is not marked at all.
  EXPECT_EQ(MarkDueAdvertisement(*go, BlocksNames::AK47, 4), 1);
  EXPECT_TRUE(gun->mark.NeedShowAds);
  EXPECT_EQ(gun->mark.CountMax, 4);
  EXPECT_FALSE(secondGun->mark.NeedShowAds);
  EXPECT_FALSE(other->mark.NeedShowAds);
  EXPECT_EQ(other->mark.BlockName, BlocksNames::unlockOnStart);
}

TEST_F(CreateItemTest, TheSpawnCounterStopsAtItsLargestValueInsteadOfWrapping) {
  // Adding one to the largest int32_t would overflow, which is undefined for signed values. The
  // counter has to stay where it is, and since it is far above 3 the item is still due an
  // advertisement.
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  MakeStore({Rec(BlocksNames::AWP, true, BlockWayToUnclock::useForAds, 0, 3, kTop)});
  CreateItem* b = MakeButton(BlocksNames::AWP, kGunPath);
  eng::GameObject* item = SpawnOnce(b);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(b->_howMuchWasSpawn, kTop);
  EXPECT_TRUE(item->GetComponent<MarkCarrier>()->mark.NeedShowAds);
  EXPECT_EQ(OnDisk(BlocksNames::AWP)->HowMuchWasSpawn, kTop);
}

TEST_F(CreateItemTest, APressWhileTheCameraControllerIsAlreadyOffStillHandsItBackOnRelease) {
  MakeStore({Rec(BlocksNames::GlBlockBig, true, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  CreateItem* b = MakeButton(BlocksNames::GlBlockBig, kCratePath);
  camCtrl->SetEnabled(false);  // a press on another button still holds it off
  Press(b);
  // The button must remember the controller even when it finds it switched off. If it kept only
  // one that it had switched off itself, the release would have nothing to turn on and the camera
  // would stay off.
  EXPECT_EQ(b->camController.Get(), camCtrl);
  EXPECT_TRUE(b->_startDragFirst);
  Release(b);
  EXPECT_TRUE(camCtrl->enabled());
}

TEST_F(CreateItemTest, TapWithoutMovementSpawnsNothingAndStaysArmed) {
  MakeStore({Rec(BlocksNames::Scientist, true, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  CreateItem* b = MakeButton(BlocksNames::Scientist, kDollPath, true);
  // The release acts on the last spawned item, so the tap below needs an earlier ragdoll. It is
  // frozen by hand to make the thaw visible.
  eng::GameObject* first = SpawnOnce(b);
  ASSERT_NE(first, nullptr);
  first->GetComponent<FreezePlayer>()->Freze(true);

  Press(b);
  Release(b);
  EXPECT_EQ(CountOf("Doll"), 1u);
  // The first drag clears the arming, and a release does not. The drag at the end of the test can
  // therefore spawn without a press of its own.
  EXPECT_TRUE(b->_startDragFirst);
  EXPECT_TRUE(camCtrl->enabled());
  EXPECT_FALSE(first->GetComponent<FreezePlayer>()->isFreze);  // the last spawned ragdoll is let go again
  EXPECT_EQ(Stored(BlocksNames::Scientist)->HowMuchWasSpawn, 1);

  // The arming survives to the next gesture.
  Drag(b, {500, 500});
  EXPECT_EQ(CountOf("Doll"), 2u);
}

TEST_F(CreateItemTest, ReleaseAfterTheSpawnedItemWasDestroyedIsQuiet) {
  MakeStore({Rec(BlocksNames::Scientist, true, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  CreateItem* b = MakeButton(BlocksNames::Scientist, kDollPath, true);
  input->QueueEvent(eng::InputEvent::MouseDown({100, 100}));
  Step();
  log.Clear();
  Press(b);
  Drag(b, {400, 400});
  // The mouse is still held, so the carrying step runs with an item that no longer exists. That
  // step and the release both have to pass over the empty reference without a log entry.
  world->Destroy(b->spawnedObject.Get());
  Step(2);  // the item is gone while the pointer is still down
  Release(b);
  EXPECT_TRUE(camCtrl->enabled());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(CreateItemTest, RagdollFollowsFrozenAtTheButtonsDepthAndIsLetGoOnRelease) {
  // Moving the list to depth 3 sets the button apart from the world plane at 0, so the checks
  // below can tell which of the two depths was used.
  content->transform().SetLocalPosition({0.f, 0.f, 3.f});
  MakeStore({Rec(BlocksNames::Stive, true, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  CreateItem* b = MakeButton(BlocksNames::Stive, kDollPath, true);
  float buttonZ = b->transform().position().z;
  ASSERT_EQ(buttonZ, 3.f);
  input->QueueEvent(eng::InputEvent::MouseDown({100, 100}));
  Step();
  Press(b);
  Drag(b, {300, 300});
  eng::GameObject* doll = b->spawnedObject.Get();
  ASSERT_NE(doll, nullptr);
  EXPECT_NE(doll->GetComponent<MobTag>(), nullptr);
  EXPECT_NE(doll->GetComponent<AnotherTag>(), nullptr);
  EXPECT_EQ(doll->transform().position().z, 0.f);  // spawned on the world plane
  auto* freeze = doll->GetComponent<FreezePlayer>();
  EXPECT_TRUE(freeze->isFreze) << "held from its first physics step, before the first move";

  input->QueueEvent(eng::InputEvent::MouseMove({800, 450}));
  Step();
  EXPECT_TRUE(freeze->isFreze);
  glm::vec3 w = WorldAt({800, 450});
  EXPECT_FLOAT_EQ(doll->transform().position().x, w.x);
  EXPECT_FLOAT_EQ(doll->transform().position().y, w.y);
  // The ragdoll was spawned at depth 0 and takes the button's depth, 3, once it is carried. An
  // ordinary item stays at 0 while it is carried.
  EXPECT_EQ(doll->transform().position().z, buttonZ);

  input->QueueEvent(eng::InputEvent::MouseUp({800, 450}));
  Step();
  Release(b);
  // The release has to thaw the ragdoll, or it would hang in the air where it was let go.
  EXPECT_FALSE(freeze->isFreze);
  EXPECT_TRUE(log.Contains("Разморозка", eng::LogLevel::Info));
}

// A record and the badges it should give. In no case are price and ad both true, because a button
// has a single way of unlocking.
struct BadgeCase {
  const char* label;
  bool unlocked;
  BlockWayToUnclock way;
  int cost;
  bool price;
  bool ad;
};

class CreateItemBadges : public CreateItemTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(CreateItemBadges, LockedButtonsShowTheBadgeOfTheirWay) {
  const BadgeCase& c = GetParam();
  MakeStore({Rec(BlocksNames::TVhead, c.unlocked, c.way, c.cost, 0, 0)});
  CreateItem* b = MakeButton(BlocksNames::TVhead, kDollPath, true);
  EXPECT_EQ(bool(b->priceGo), c.price) << c.label;
  EXPECT_EQ(bool(b->rewGo), c.ad) << c.label;
  // The button made by the fixture has no children of its own, so the child count is the number of
  // badges: 1 for a locked crystal or reward item, otherwise 0.
  EXPECT_EQ(b->transform().childCount(), int(c.price) + int(c.ad));
  if (c.price) {
    EXPECT_EQ(b->priceGo->transform().parent(), &b->transform());
    auto* label = b->priceGo->transform().GetChild(0)->gameObject().GetComponent<eng::Text>();
    ASSERT_NE(label, nullptr);
    // The label holds the bare digits, so 1234567 is shown without separators.
    EXPECT_EQ(label->text, std::to_string(c.cost));
  }
  if (c.ad) {
    EXPECT_EQ(b->rewGo->transform().parent(), &b->transform());
  }
}

// Only a locked button gets a badge: the price for crystals, the ad sign for rewardAds. The way
// useForAds gives none even when locked, since a press cannot unlock it.
INSTANTIATE_TEST_SUITE_P(Cases, CreateItemBadges,
                         ::testing::Values(BadgeCase{"crystals", false, BlockWayToUnclock::crystals, 150, true, false},
                                           BadgeCase{"crystalsBig", false, BlockWayToUnclock::crystals, 1234567, true, false},
                                           BadgeCase{"rewardAds", false, BlockWayToUnclock::rewardAds, 0, false, true},
                                           BadgeCase{"useForAds", false, BlockWayToUnclock::useForAds, 0, false, false},
                                           BadgeCase{"unlockedCrystals", true, BlockWayToUnclock::crystals, 150, false, false},
                                           BadgeCase{"unlockedReward", true, BlockWayToUnclock::rewardAds, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// The game killed while a purchase is being saved, after this many of its file writes: the next
// run finds the item, the crystals, or both, but never the crystals taken without the item.
TEST_F(CreateItemTest, LockedAdItemPressDoesNothing) {
  MakeStore({Rec(BlocksNames::SCAR, false, BlockWayToUnclock::useForAds, 0, 3, 0)});
  // A full wallet makes sure that it is the item's way, not a lack of crystals, that stops the
  // press.
  MakeWallet(1000);
  CreateItem* b = MakeButton(BlocksNames::SCAR, kGunPath);
  Press(b);
  Drag(b, {500, 500});
  Release(b);
  EXPECT_TRUE(b->_isLock);
  EXPECT_EQ(b->spawnedObject.Get(), nullptr);
  // That text is logged when a press unlocks an item, so its absence shows that the unlock path
  // was not entered.
  EXPECT_FALSE(log.Contains("после"));
}

// Adds the ads service to the scene. Tests choose how the next advertisement ends by setting the
// mode before the press.
class CreateItemRewarded : public CreateItemTest {
 protected:
  CreateItemRewarded() {
    ads = world->CreateObject("Ads")->AddComponent<AdsService>();
    Step();  // the service's start-up
  }
  // The mode belongs to AdsSdk and not to the world, so it outlives the test. Setting it back
  // keeps a later test from inheriting Close or Complete.
  ~CreateItemRewarded() override { AdsSdk::SetMode(AdsMode::Interactive); }
  AdsService* ads = nullptr;
};

TEST_F(CreateItemRewarded, UnlocksOnlyWhenTheAdvertisementCompletes) {
  MakeStore({Rec(BlocksNames::Shrek, false, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  CreateItem* b = MakeButton(BlocksNames::Shrek, kDollPath, true);
  ASSERT_TRUE(b->rewGo);

  // The advertisement is closed before its end. Three frames leave time for a late answer, and the
  // item must still be locked, with its badge in place.
  AdsSdk::SetMode(AdsMode::Close);
  Press(b);
  Release(b);
  Step(3);
  EXPECT_TRUE(b->_isLock);
  EXPECT_TRUE(b->rewGo);
  EXPECT_FALSE(Stored(BlocksNames::Shrek)->IsUnlock);
  EXPECT_FALSE(b->_startDragFirst);

  AdsSdk::SetMode(AdsMode::Complete);
  // A second reference to the badge is kept because the button clears its own when it unlocks.
  // Through this one the test can see the object itself disappear.
  eng::Ref<eng::GameObject> badge = b->rewGo;
  Press(b);
  EXPECT_TRUE(b->_isLock);  // nothing before the advertisement has been watched
  Release(b);
  // The completion arrives in a frame after the press, so the unlock becomes visible only after
  // this step.
  Step();
  EXPECT_FALSE(b->_isLock);
  EXPECT_FALSE(b->_startDragFirst);
  EXPECT_FALSE(b->rewGo);
  Step();
  EXPECT_FALSE(badge);
  // The unlock sets the counter to 1 though nothing was spawned, just as a purchase with crystals
  // does.
  Block unlocked = Rec(BlocksNames::Shrek, true, BlockWayToUnclock::rewardAds, 0, 0, 1);
  EXPECT_EQ(OnDisk(BlocksNames::Shrek), unlocked);
  EXPECT_TRUE(log.Contains("после False", eng::LogLevel::Info));
}

TEST_F(CreateItemRewarded, AnAdvertisementWatchedAfterTheButtonWentStillUnlocks) {
  MakeStore({Rec(BlocksNames::Shrek, false, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  CreateItem* b = MakeButton(BlocksNames::Shrek, kDollPath, true);
  AdsSdk::SetMode(AdsMode::Complete);
  Press(b);
  world->Destroy(&b->gameObject());
  world->EndOfFrame();  // gone before the service delivers the completion in the next frame
  Step(2);
  // There is no button left to ask, so the result is read from the disk. The completion has to
  // reach the store without relying on the button that started the advertisement.
  EXPECT_EQ(OnDisk(BlocksNames::Shrek), Rec(BlocksNames::Shrek, true, BlockWayToUnclock::rewardAds, 0, 0, 1));
  EXPECT_TRUE(camCtrl->enabled());  // the button's gesture ended with it
}

TEST_F(CreateItemTest, PressOnAChildOfAnUnlockedButtonDoesNotArm) {
  MakeStore({Rec(BlocksNames::GlBlockBig, true, BlockWayToUnclock::rewardAds, 0, 0, 0),
             Rec(BlocksNames::StoneBlockBig, false, BlockWayToUnclock::crystals, 30, 0, 0)});
  // 30 crystals are exactly the price of the locked item pressed at the end.
  MakeWallet(30);
  CreateItem* free = MakeButton(BlocksNames::GlBlockBig, kCratePath);
  eng::GameObject* child = eng::CreateUIObject(*world, "Picture", &free->gameObject());
  // The hit is the child and not the button's own object, so the press switches the camera off but
  // does not arm.
  PressOn(free, child);
  EXPECT_FALSE(free->_startDragFirst);
  EXPECT_FALSE(camCtrl->enabled());  // the camera is off for every press
  Drag(free, {400, 400});
  Release(free);
  EXPECT_EQ(free->spawnedObject.Get(), nullptr);
  EXPECT_TRUE(camCtrl->enabled());

  // An earlier arming survives a press that does not arm.
  Press(free);
  Release(free);
  PressOn(free, child);
  EXPECT_TRUE(free->_startDragFirst);
  Release(free);

  CreateItem* locked = MakeButton(BlocksNames::StoneBlockBig, kCratePath);
  ASSERT_TRUE(locked->priceGo);
  // The rule about the hit applies to arming only. A press that lands on the price badge still
  // buys the item, otherwise the badge would cover part of the button.
  PressOn(locked, locked->priceGo.Get());
  EXPECT_FALSE(locked->_isLock);
}

TEST_F(CreateItemTest, FirstSpawnEverStopsTheTutorialAndLaterSpawnsLeaveItAlone) {
  MakeStore({Rec(BlocksNames::GlBlockBig, true, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  eng::GameObject* hand = world->CreateObject("Hand");
  auto* image = hand->AddComponent<eng::Image>();
  eng::GameObject* target = world->CreateObject("Target");
  target->transform().SetPosition({300.f, 0.f, 0.f});
  auto* tuto = world->CreateObject("Tuto")->AddComponent<TutoController>();
  tuto->_hand = hand;
  tuto->_arrowImg = image;
  tuto->_pointToMoveTo = target;
  CreateItem* b = MakeButton(BlocksNames::GlBlockBig, kCratePath);
  // The tutorial starts with its hand, arrow image and target set by the test, and it must be seen
  // playing before the press, or the checks that it stops would prove nothing.
  tuto->StartAnim();
  ASSERT_TRUE(tuto->IsPlayingAnimation());

  Press(b);
  EXPECT_TRUE(tuto->IsPlayingAnimation());  // arming alone does not stop it
  Drag(b, {500, 500});
  Release(b);
  EXPECT_FALSE(tuto->IsPlayingAnimation());
  EXPECT_EQ(world->prefs().GetInt(kWasTutoKey, 0), 1);

  // Once the tutorial is done, spawns never touch the hand again.
  tuto->StartAnim();
  // StartAnim does nothing while the saved flag is 1, so a player who has spawned an item does not
  // see the hand again.
  EXPECT_FALSE(tuto->IsPlayingAnimation());
  // With the flag at 0 the animation can start, and setting it to 1 while it plays gives a state
  // normal play does not reach: tutorial done, hand still moving. A spawn that stopped the
  // tutorial each time would end it here.
  world->prefs().SetInt(kWasTutoKey, 0);
  tuto->StartAnim();
  ASSERT_TRUE(tuto->IsPlayingAnimation());
  world->prefs().SetInt(kWasTutoKey, 1);
  SpawnOnce(b);
  EXPECT_TRUE(tuto->IsPlayingAnimation());
}

TEST_F(CreateItemTest, FirstSpawnSetsWasTutoWithoutATutorialInTheScene) {
  MakeStore({Rec(BlocksNames::GlBlockBig, true, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  // There is no TutoController in this scene, so the flag has to be set by the spawn and not by
  // the tutorial being stopped.
  CreateItem* b = MakeButton(BlocksNames::GlBlockBig, kCratePath);
  ASSERT_NE(SpawnOnce(b), nullptr);
  EXPECT_EQ(world->prefs().GetInt(kWasTutoKey, 0), 1);
}

TEST_F(CreateItemTest, ATemplatePathThatHoldsNothingLogsAnErrorAndSpawnsNothing) {
  MakeStore({Rec(BlocksNames::GlBlockBig, true, BlockWayToUnclock::rewardAds, 0, 0, 2)});
  for (std::string path : {std::string(), std::string("Items/Nothing/Here")}) {
    log.Clear();
    CreateItem* b = MakeButton(BlocksNames::GlBlockBig, path);
    // The bad path is reported when the button is set up, before it is touched. The log is cleared
    // afterwards so that only the errors of the gesture are counted.
    EXPECT_TRUE(log.Contains("no template is registered at \"" + path + "\"", eng::LogLevel::Error)) << path;
    size_t objects = world->ObjectCount();
    log.Clear();
    Press(b);
    Drag(b, {500, 500});
    // A second drag in the same gesture must not try again, or each pointer move would add another
    // error.
    Drag(b, {510, 510});
    EXPECT_EQ(b->spawnedObject.Get(), nullptr);
    EXPECT_EQ(world->ObjectCount(), objects);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << "one error per gesture, not one per move";
    EXPECT_TRUE(log.Contains("Cannot spawn GlBlockBig", eng::LogLevel::Error));
    // A failed spawn leaves no trace: the counter stays at 2 and the scroll view stays on. The
    // checks after the loop add that neither the tutorial flag nor the blocks file was written.
    EXPECT_EQ(b->_howMuchWasSpawn, 2);
    EXPECT_TRUE(scroll->enabled());
    Release(b);
    EXPECT_TRUE(camCtrl->enabled());
  }
  EXPECT_EQ(world->prefs().GetInt(kWasTutoKey, 0), 0);
  world->saves().Wait();
  EXPECT_FALSE(fs::exists(dir.path() / "blocks.json"));
}

TEST_F(CreateItemTest, ATemplateRegisteredAfterActivationIsFoundAtTheDrag) {
  MakeStore({Rec(BlocksNames::GlBlockBig, true, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  CreateItem* b = MakeButton(BlocksNames::GlBlockBig, "Late/Crate");
  // The button was set up while this path was still unknown. The drag has to look the template up
  // again and not rely on the earlier failure.
  world->resources().RegisterTemplate("Late/Crate", eng::MakeTemplate("Late", [](eng::GameObject&) {}));
  eng::GameObject* item = SpawnOnce(b);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->name, "Late");
}

TEST_F(CreateItemTest, WithoutACameraNothingSpawnsAndTheRecordIsUntouched) {
  MakeStore({Rec(BlocksNames::GlBlockBig, true, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  CreateItem* b = MakeButton(BlocksNames::GlBlockBig, kCratePath);
  // Switching off the scene's only camera leaves nothing to convert the pointer position with. The
  // spawn has to give up before it touches the counter.
  camera->SetEnabled(false);
  Press(b);
  Drag(b, {500, 500});
  Release(b);
  EXPECT_EQ(b->spawnedObject.Get(), nullptr);
  EXPECT_TRUE(log.Contains("the scene has no camera", eng::LogLevel::Error));
  EXPECT_EQ(Stored(BlocksNames::GlBlockBig)->HowMuchWasSpawn, 0);
}

TEST_F(CreateItemTest, ButtonOutsideAScrollViewWarnsAndStillSpawns) {
  MakeStore({Rec(BlocksNames::GlBlockBig, true, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  eng::GameObject* loose = eng::CreateUIObject(*world, "Loose", nullptr);
  // The parent here is a loose object at the top of the hierarchy, so there is no third level at
  // which a scroll view could be found.
  CreateItem* b = MakeButton(BlocksNames::GlBlockBig, kCratePath, false, loose);
  EXPECT_FALSE(b->_scrollRect);
  EXPECT_TRUE(log.Contains("has no scroll view three levels up", eng::LogLevel::Warning));
  EXPECT_NE(SpawnOnce(b), nullptr);
  EXPECT_TRUE(scroll->enabled());
}

TEST_F(CreateItemTest, WithoutAStoreRecordTheButtonKeepsItsSceneValues) {
  MakeStore({Rec(BlocksNames::AK47, true, BlockWayToUnclock::useForAds, 0, 1, 0)});
  // MakeButton is not used because lock, way and threshold must be set before activation as well.
  eng::GameObject* go = eng::CreateUIObject(*world, "Button", content);
  go->SetActive(false);
  auto* b = go->AddComponent<CreateItem>();
  b->_blockName = BlocksNames::KAR98K;
  b->_path = kGunPath;
  b->_isLock = false;
  b->_blockWayToUnlock = BlockWayToUnclock::useForAds;
  // With a threshold of 1 the first spawn is already due, which shows that the values set on the
  // button itself are in use.
  b->_howMuchSpawnToAds = 1;
  go->SetActive(true);
  Step();
  eng::GameObject* item = SpawnOnce(b);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->GetComponent<MarkCarrier>()->mark.NeedShowAds);
  // Saving replaces a record that exists and does not add one. The store also has to leave the
  // record of the other item as it was.
  EXPECT_FALSE(Stored(BlocksNames::KAR98K));  // no record to replace
  EXPECT_EQ(Stored(BlocksNames::AK47)->HowMuchWasSpawn, 0);
  world->saves().Wait();
  EXPECT_TRUE(fs::exists(dir.path() / "blocks.json"));  // the store is still saved
}

TEST_F(CreateItemTest, WithoutAStoreNoCrystalsAreTakenForAnUnlockThatCannotBeSaved) {
  CrystalCounter* wallet = MakeWallet(500);
  eng::GameObject* go = eng::CreateUIObject(*world, "Button", content);
  go->SetActive(false);
  auto* b = go->AddComponent<CreateItem>();
  b->_blockName = BlocksNames::TVhead;
  b->_path = kDollPath;
  b->_isLock = true;
  b->_blockWayToUnlock = BlockWayToUnclock::crystals;
  b->_costToUnclok = 100;
  go->SetActive(true);
  Step();
  Press(b);
  Release(b);
  // 500 crystals would easily pay the price of 100, so the refusal can come only from the absent
  // store. It has to be noticed before the crystals are taken.
  EXPECT_EQ(wallet->CurrentCrystals(), 500);
  EXPECT_TRUE(b->_isLock);
  EXPECT_TRUE(log.Contains("the item cannot be bought", eng::LogLevel::Warning));
}

TEST_F(CreateItemTest, WithoutStoreWalletOrAdsServiceAPressWarnsAndNothingBreaks) {
  eng::GameObject* go = eng::CreateUIObject(*world, "Button", content);
  go->SetActive(false);
  auto* crystalsButton = go->AddComponent<CreateItem>();
  crystalsButton->_blockName = BlocksNames::TVhead;
  crystalsButton->_path = kDollPath;
  crystalsButton->_isDoll = true;
  crystalsButton->_isLock = true;
  crystalsButton->_blockWayToUnlock = BlockWayToUnclock::crystals;
  crystalsButton->_costToUnclok = 10;
  go->SetActive(true);
  Step();
  EXPECT_TRUE(log.Contains("The catalogue store is missing", eng::LogLevel::Warning));
  Press(crystalsButton);
  Release(crystalsButton);
  EXPECT_TRUE(log.Contains("The crystal wallet is missing", eng::LogLevel::Warning));
  EXPECT_TRUE(crystalsButton->_isLock);
  EXPECT_TRUE(crystalsButton->priceGo);

  // Changing the way on the live button sends the next press down the advertisement path without
  // building a second button.
  crystalsButton->_blockWayToUnlock = BlockWayToUnclock::rewardAds;
  Press(crystalsButton);
  Release(crystalsButton);
  EXPECT_TRUE(log.Contains("The ads service is missing", eng::LogLevel::Warning));
  EXPECT_TRUE(crystalsButton->_isLock);

  // An unlocked button still spawns; only the record cannot be kept.
  crystalsButton->_isLock = false;
  log.Clear();
  // The spawn goes through although its record cannot be kept. This is logged as an error, while
  // the refused presses above give warnings.
  ASSERT_NE(SpawnOnce(crystalsButton), nullptr);
  EXPECT_TRUE(log.Contains("the record of TVhead was not saved", eng::LogLevel::Error));
  EXPECT_TRUE(camCtrl->enabled());
  world->saves().Wait();
  EXPECT_FALSE(fs::exists(dir.path() / "blocks.json"));
}

TEST_F(CreateItemTest, HidingTheButtonMidGestureEndsTheGesture) {
  MakeStore({Rec(BlocksNames::Scientist, true, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  CreateItem* b = MakeButton(BlocksNames::Scientist, kDollPath, true);
  input->QueueEvent(eng::InputEvent::MouseDown({100, 100}));
  Step();
  Press(b);
  Drag(b, {500, 500});
  Step();
  // These checks confirm that the gesture really holds the ragdoll, the camera and the scroll view
  // before the button is hidden.
  ASSERT_TRUE(b->spawnedObject->GetComponent<FreezePlayer>()->isFreze);
  ASSERT_FALSE(camCtrl->enabled());
  ASSERT_FALSE(scroll->enabled());
  // No release follows, so deactivation itself has to undo the gesture. Otherwise the camera and
  // the list would stay off and the ragdoll would stay frozen.
  b->gameObject().SetActive(false);
  EXPECT_TRUE(camCtrl->enabled());
  EXPECT_TRUE(scroll->enabled());
  EXPECT_FALSE(b->isDragging);
  EXPECT_FALSE(b->spawnedObject->GetComponent<FreezePlayer>()->isFreze);
}

TEST_F(CreateItemTest, ReactivationReadsTheRecordAgain) {
  MakeStore({Rec(BlocksNames::TVhead, false, BlockWayToUnclock::crystals, 100, 0, 0)});
  CreateItem* b = MakeButton(BlocksNames::TVhead, kDollPath, true);
  EXPECT_TRUE(b->_isLock);
  ASSERT_TRUE(b->priceGo);
  b->gameObject().SetActive(false);
  // The store unlocks the item while the button is inactive, so only the reading at the next
  // activation can bring the change to it.
  BlockHolder::Instance->OpenBlock(BlocksNames::TVhead);  // a prize from elsewhere
  EXPECT_TRUE(b->_isLock) << "a hidden button hears nothing";
  b->gameObject().SetActive(true);
  EXPECT_FALSE(b->_isLock);
  // The unlock changed the way in the record from crystals to rewardAds. Finding it on the button
  // shows that the record was read again as a whole, not just its lock.
  EXPECT_EQ(b->_blockWayToUnlock, BlockWayToUnclock::rewardAds);
  Step();
  EXPECT_FALSE(b->priceGo) << "the badge made while it was locked goes";
}

// An unlock made elsewhere (a popup offer, a prize) while the button is on screen: the button
// takes it at once and drops its badge, for either way of unlocking.
TEST_F(CreateItemTest, AnUnlockMadeElsewhereReachesAButtonOnScreenAtOnce) {
  MakeStore({Rec(BlocksNames::TVhead, false, BlockWayToUnclock::crystals, 100, 0, 0),
             Rec(BlocksNames::Shrek, false, BlockWayToUnclock::rewardAds, 0, 0, 0)});
  CreateItem* price = MakeButton(BlocksNames::TVhead, kDollPath, true);
  CreateItem* ad = MakeButton(BlocksNames::Shrek, kDollPath, true);
  ASSERT_TRUE(price->priceGo);
  ASSERT_TRUE(ad->rewGo);
  // Both buttons hear of this change, and each has to compare the identifier with its own. Without
  // that the TVhead button would unlock too.
  BlockHolder::Instance->OpenBlock(BlocksNames::Shrek);
  EXPECT_FALSE(ad->_isLock);
  EXPECT_TRUE(price->_isLock) << "only the item unlocked";
  Step();
  EXPECT_FALSE(ad->rewGo);
  EXPECT_TRUE(price->priceGo);
  BlockHolder::Instance->OpenBlock(BlocksNames::TVhead);
  Step();
  EXPECT_FALSE(price->_isLock);
  EXPECT_FALSE(price->priceGo);
  Press(price);
  Drag(price, {300, 300});
  Release(price);
  EXPECT_TRUE(price->spawnedObject) << "the next press spawns";
}

// Other saves (spawns of other items) leave a button's own values alone: only a lock lifted in the
// store reaches it.
TEST_F(CreateItemTest, OtherSavesLeaveAnActiveButtonsOwnValues) {
  MakeStore({Rec(BlocksNames::SCAR, true, BlockWayToUnclock::useForAds, 0, 3, 1),
             Rec(BlocksNames::TVhead, false, BlockWayToUnclock::crystals, 100, 0, 0)});
  CreateItem* gun = MakeButton(BlocksNames::SCAR, kGunPath);
  CreateItem* locked = MakeButton(BlocksNames::TVhead, kDollPath, true);
  // 7 occurs in neither version of the record, so it can survive only if the save leaves the
  // button alone. A refresh would give 0.
  gun->_howMuchWasSpawn = 7;
  BlockHolder::Instance->ReplaceRecords(Rec(BlocksNames::SCAR, true, BlockWayToUnclock::useForAds, 0, 3, 0));
  BlockHolder::Instance->Save();
  EXPECT_EQ(gun->_howMuchWasSpawn, 7);
  // The price drops from 100 to 80 while the item stays locked. The button keeps showing 100, the
  // price its badge was made with.
  BlockHolder::Instance->ReplaceRecords(Rec(BlocksNames::TVhead, false, BlockWayToUnclock::crystals, 80, 0, 0));
  BlockHolder::Instance->Save();
  EXPECT_EQ(locked->_costToUnclok, 100) << "a locked record that stays locked is read at the next activation";
  EXPECT_TRUE(locked->priceGo);
}

// The real badges and button look, as the game scene builds them from the catalogue table.
class CatalogueLookTest : public CreateItemTest {
 protected:
  CatalogueLookTest() {
    // Empties the registry that the base constructor filled. Registering keeps what is already
    // there, so the plain badge templates of the fixture would otherwise stay in use. The item
    // templates go too, and a test that spawns has to register its own.
    world->resources() = eng::Resources();  // only what the content registers
    content::RegisterUiTemplates(*world);
    MakeStore(content::InitialBlocks());
  }
  CreateItem* Build(BlocksNames name) {
    const content::CatalogueEntry* row = content::FindCatalogueEntry(name);
    EXPECT_NE(row, nullptr);
    CreateItem* b = content::BuildCatalogueButton(*world, *content, *row, content::RagdollCataloguePicture(*world, *row));
    // The badges are made before the button's first frame, so a step is needed before priceGo or
    // rewGo can be checked.
    Step();
    return b;
  }
  // Returns null when the button has no such child, so tests can assert that it exists.
  eng::GameObject* Lock(CreateItem* b) const { return b->transform().Find("Lock") ? &b->transform().Find("Lock")->gameObject() : nullptr; }
};

TEST_F(CatalogueLookTest, BadgeTemplatesHaveThePriceLabelFirstAndTheCrystalIcon) {
  auto& res = world->resources();
  ASSERT_TRUE(res.HasTemplate(kPriceBadgePath));
  ASSERT_TRUE(res.HasTemplate(kAdBadgePath));
  eng::GameObject* price = world->Instantiate(res.LoadTemplate(kPriceBadgePath), content);
  ASSERT_GE(price->transform().childCount(), 2);
  // The order of the children is a contract with the button, which writes the price into the label
  // it finds first.
  EXPECT_NE(price->transform().GetChild(0)->gameObject().GetComponent<eng::Text>(), nullptr);
  auto* icon = price->transform().GetChild(1)->gameObject().GetComponent<eng::Image>();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->sprite, content::UiSprite(*world, content::kCrystalSpritePath));
  eng::GameObject* ad = world->Instantiate(res.LoadTemplate(kAdBadgePath), content);
  ASSERT_NE(ad->GetComponent<eng::Image>(), nullptr);
  EXPECT_EQ(ad->GetComponent<eng::Image>()->sprite, content::UiSprite(*world, content::kAdBadgeSpritePath));

  auto before = content::UiSprite(*world, content::kLockSpritePath);
  content::RegisterUiTemplates(*world);  // a second call keeps what is there
  EXPECT_EQ(content::UiSprite(*world, content::kLockSpritePath), before);
}

TEST_F(CatalogueLookTest, ButtonIsSetUpFromItsRowAndShowsTheLockOnlyWhileLocked) {
  // 150 is exactly the price in this item's row, as the badge text below shows, so the press
  // further down can pay for it.
  MakeWallet(150);
  CreateItem* b = Build(BlocksNames::CameraMan);
  EXPECT_EQ(b->_scrollRect.Get(), scroll);
  EXPECT_EQ(b->_path, std::string(content::FindCatalogueEntry(BlocksNames::CameraMan)->templatePath));
  EXPECT_TRUE(b->_isDoll);
  EXPECT_TRUE(b->_isLock);
  ASSERT_TRUE(b->priceGo);
  EXPECT_EQ(b->priceGo->transform().GetChild(0)->gameObject().GetComponent<eng::Text>()->text, "150");
  ASSERT_NE(Lock(b), nullptr);
  EXPECT_TRUE(Lock(b)->activeSelf());
  auto* picture = b->transform().Find("Picture")->gameObject().GetComponent<eng::Image>();
  EXPECT_NE(picture->sprite, nullptr);
  // Only the frame takes the pointer: a press on the picture or the lock reaches the button.
  EXPECT_TRUE(b->gameObject().GetComponent<eng::Image>()->raycastTarget);
  // An unlocked button arms only when the hit is its own object. If the picture or the lock took
  // the pointer, a press in the middle of the tile would not arm it.
  EXPECT_FALSE(picture->raycastTarget);
  EXPECT_FALSE(Lock(b)->GetComponent<eng::Image>()->raycastTarget);

  Press(b);
  Release(b);
  Step();
  EXPECT_FALSE(b->_isLock);
  // The lock is hidden and not destroyed, so the child can still be found, while the price badge
  // is removed.
  EXPECT_FALSE(Lock(b)->activeSelf());
  EXPECT_FALSE(b->priceGo);
}

TEST_F(CatalogueLookTest, ACardUnlockedElsewhereDropsItsLockAndBadge) {
  CreateItem* b = Build(BlocksNames::Shrek);
  ASSERT_TRUE(Lock(b)->activeSelf());
  ASSERT_TRUE(b->rewGo);
  BlockHolder::Instance->OpenBlock(BlocksNames::Shrek);  // a popup offer paid for
  Step();
  EXPECT_FALSE(Lock(b)->activeSelf());
  EXPECT_FALSE(b->rewGo);
  // Of the three children the reward badge is gone, which leaves 3 - 1 = 2.
  EXPECT_EQ(b->transform().childCount(), 2) << "the picture and the hidden lock";
}

TEST_F(CatalogueLookTest, FreeAndAdItemsShowNoLock) {
  // Both rows start unlocked, one a free ragdoll and the other a gun with the ad mark. The locked
  // reward item after the loop shows the opposite case.
  for (BlocksNames n : {BlocksNames::Scientist, BlocksNames::SCAR}) {
    CreateItem* b = Build(n);
    EXPECT_FALSE(b->_isLock) << int(n);
    EXPECT_FALSE(Lock(b)->activeSelf()) << int(n);
    EXPECT_FALSE(b->priceGo);
    EXPECT_FALSE(b->rewGo);
  }
  CreateItem* ad = Build(BlocksNames::Shrek);
  EXPECT_TRUE(ad->rewGo);
  EXPECT_TRUE(Lock(ad)->activeSelf());
}

TEST_F(CatalogueLookTest, RenderedTilesShowFrameBadgesAndLock) {
  // The screen and the renderer get the same size, so a rectangle from the layout can be used
  // directly to read pixels.
  eng::Screen::SetSize(*world, {640, 240});
  auto renderer = eng::Renderer::CreateHeadless(640, 240);
  ASSERT_NE(renderer, nullptr);
  auto& canvas = *content->transform().root()->gameObject().GetComponent<eng::Canvas>();
  // With a constant pixel size one canvas unit is one pixel, so the tiles placed at -200, 0 and
  // 200 stay 200 pixels apart.
  canvas.scaleMode = eng::CanvasScaleMode::ConstantPixelSize;
  const BlocksNames names[] = {BlocksNames::Scientist, BlocksNames::TVhead, BlocksNames::Shrek};
  std::vector<CreateItem*> buttons;
  for (int i = 0; i < 3; ++i) {
    CreateItem* b = Build(names[i]);
    eng::RectTransform::Of(b->gameObject()).anchoredPosition = {-200.f + 200.f * float(i), 0.f};
    buttons.push_back(b);
  }
  renderer->Render(*world);
  // Setting the environment variable saves the picture for viewing. The checks are the same with
  // or without it.
  if (const char* out = std::getenv("RP_SHOP_PNG")) renderer->SaveScreenshot(out);
  auto opaque = [&](glm::vec2 p) { return renderer->ReadPixel(int(p.x), int(p.y)).a > 0; };
  // A pixel near the corner, away from the tiles, gives the background colour to compare with.
  auto background = renderer->ReadPixel(5, 5);
  for (CreateItem* b : buttons) {
    eng::Rect r = eng::RectTransform::Of(b->gameObject()).GetScreenRect();
    // The point lies 4 pixels inside the left edge at half height, where the frame shows and the
    // picture does not cover it.
    glm::vec2 edge{r.x + 4.f, r.y + r.height * 0.5f};
    EXPECT_TRUE(opaque(edge));
    EXPECT_NE(renderer->ReadPixel(int(edge.x), int(edge.y)), background) << "frame drawn at the tile's edge";
  }
  // The price badge sits along the bottom of the locked crystal tile.
  eng::Rect badge = eng::RectTransform::Of(*buttons[1]->priceGo).GetScreenRect();
  eng::Rect tile = eng::RectTransform::Of(buttons[1]->gameObject()).GetScreenRect();
  // The badge must be centred to within a pixel. Its lower edge may lie less than 12 pixels above
  // the tile's and less than 1 pixel below it.
  EXPECT_NEAR(badge.x + badge.width * 0.5f, tile.x + tile.width * 0.5f, 1.f);
  EXPECT_LT(badge.y - tile.y, 12.f);
  EXPECT_GT(badge.y, tile.y - 1.f);
}

TEST_F(CatalogueLookTest, AMouseGestureThroughTheEventSystemSpawnsCarriesAndDropsTheRagdoll) {
  // From here on the event system calls the button's handlers, so this test queues input only and
  // does not use Press, Drag or Release.
  world->AddSystem<eng::EventSystem>(*world);
  const content::CatalogueEntry* row = content::FindCatalogueEntry(BlocksNames::Scientist);
  // The row's own template path gets a bare ragdoll, because the fixture emptied the registry.
  // FreezePlayer is all that the checks below need.
  world->resources().RegisterTemplate(std::string(row->templatePath),
                                      eng::MakeTemplate("Doll", [](eng::GameObject& g) { g.AddComponent<FreezePlayer>(); }));
  CreateItem* b = Build(BlocksNames::Scientist);
  // The layout is brought up to date before the rectangle is read, so that the press lands on the
  // tile's final position.
  content->transform().root()->gameObject().GetComponent<eng::Canvas>()->UpdateLayoutTree();
  eng::Rect r = eng::RectTransform::Of(b->gameObject()).GetScreenRect();
  glm::vec2 onPicture{r.x + r.width * 0.5f, r.y + r.height * 0.5f};  // over the picture, which lets the press through

  input->QueueEvent(eng::InputEvent::MouseDown(onPicture));
  Step();
  EXPECT_TRUE(b->_startDragFirst);
  EXPECT_FALSE(camCtrl->enabled());
  input->QueueEvent(eng::InputEvent::MouseMove(onPicture + glm::vec2(3, 0)));  // under the drag threshold
  Step();
  EXPECT_EQ(b->spawnedObject.Get(), nullptr);

  glm::vec2 out{900, 500};
  // This move goes past the threshold, so the same frame starts the drag, spawns the ragdoll and
  // places it at the pointer.
  input->QueueEvent(eng::InputEvent::MouseMove(out));
  Step();
  eng::GameObject* doll = b->spawnedObject.Get();
  ASSERT_NE(doll, nullptr);
  EXPECT_NE(doll->GetComponent<MobTag>(), nullptr);
  EXPECT_FLOAT_EQ(doll->transform().position().x, WorldAt(out).x);
  EXPECT_TRUE(doll->GetComponent<FreezePlayer>()->isFreze);
  EXPECT_FALSE(scroll->enabled());

  // The ragdoll already exists, so this move only carries it along, and the final count of one
  // item confirms that.
  input->QueueEvent(eng::InputEvent::MouseMove({1000, 300}));
  Step();
  EXPECT_FLOAT_EQ(doll->transform().position().y, WorldAt({1000, 300}).y);

  // A single frame with the mouse up has to end everything: the ragdoll is thawed, and camera and
  // scroll view are on again.
  input->QueueEvent(eng::InputEvent::MouseUp({1000, 300}));
  Step();
  EXPECT_FALSE(doll->GetComponent<FreezePlayer>()->isFreze);
  EXPECT_TRUE(camCtrl->enabled());
  EXPECT_TRUE(scroll->enabled());
  EXPECT_EQ(CountOf("Doll"), 1u);
  EXPECT_EQ(Stored(BlocksNames::Scientist)->HowMuchWasSpawn, 1);
}

}  // namespace
