// The ad button the gun, grenade and car panels share: the catalogue rewrite after a watched
// advertisement, and a request that rewards at most once whatever the service reports.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/ads/AdsService.h"
#include "game/ads/sdk/AdsManager.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/catalogue/BlockHolder.h"
#include "game/items/AdMarkActions.h"
#include "game/shop/AdMarkCarrier.h"
#include "tests/game/BlocksOnDisk.h"
#include "tests/support/WorldFixture.h"

using namespace game;

namespace {

// A marked item and a panel, as a kind builds them.
class MarkedItem : public eng::Component, public IAdMarkCarrier {
 public:
  AdMark mark;
  bool IsFreeze() const { return false; }
  AdMark& GetAdMark() override { return mark; }
  AdMarkOrder AdMarkRank() const override { return AdMarkOrder::Gun; }
  void UpdateBlock() { UpdateBlockFromMark(mark); }
};

// The path of a reward: a press calls ShowAds, which files a request with adButton; its completion
// calls OnRewarded, which hands the current selection to RewardSelected.
class MarkedPanel : public eng::Component {
 public:
  eng::Ref<eng::Button> AdsBtn;
  // Read when the reward arrives and not when it is requested, so it may by then name another item
  // or one that was destroyed.
  eng::Ref<MarkedItem> selected;
  PanelAdButton adButton;
  int rewards = 0;
  void OnStart() override {
    // The callback holds a plain this, so it must not run after the panel is gone.
    adButton.Wire(AdsBtn, [this] { ShowAds(); });
  }
  void Select(MarkedItem* item) {
    selected = item;
    PanelAdButton::ShowFor(AdsBtn, item);
  }
  void ShowAds() {
    adButton.Request([this] { OnRewarded(); });
  }
  void OnRewarded() {
    // Counted before the selection is looked at, so a reward with no item left still counts as
    // one.
    ++rewards;
    RewardSelected(AdsBtn, selected, kNoWeaponWarning);
  }
};

class AdMarkActionsTest : public test::WorldFixture {
 protected:
  AdMarkActionsTest() {
    // The mode is static and outlives the fixture, so the destructor sets it back to Interactive
    // for the tests that follow.
    AdsSdk::SetMode(AdsMode::Complete);
    world->CreateObject("Ads")->AddComponent<AdsService>();
    // SCAR appears twice, with different unlock data, so a rewrite that stopped at the first match
    // would show. AWP is there to prove that other items stay as they are.
    store = world->CreateObject("Store")->AddComponent<BlockHolder>(std::vector<Block>{
        Block{BlocksNames::SCAR, true, BlockWayToUnclock::useForAds, 0, 4, 9},
        Block{BlocksNames::AWP, true, BlockWayToUnclock::useForAds, 0, 3, 7},
        Block{BlocksNames::SCAR, false, BlockWayToUnclock::crystals, 50, 2, 5},
    });
    eng::GameObject* canvas = eng::CreateUIObject(*world, "Canvas", nullptr);
    button = eng::CreateUIObject(*world, "AdsBtn", canvas)->AddComponent<eng::Button>();
    panel = world->CreateObject("Panel")->AddComponent<MarkedPanel>();
    panel->AdsBtn = button;
    item = world->CreateObject("Gun")->AddComponent<MarkedItem>();
    item->mark = AdMark{true, BlocksNames::SCAR, 6};
    // Runs the panel's OnStart, which wires the button; AdsBtn therefore has to be assigned before
    // this step.
    Step();
  }
  ~AdMarkActionsTest() override { AdsSdk::SetMode(AdsMode::Interactive); }

  // Reads the catalogue back from the fixture's directory, so a change that stayed in memory would
  // be noticed.
  std::vector<Block> OnDisk() { return test::BlocksOnDisk(*world, dir.path()); }
  bool Shown() const { return button->gameObject().activeSelf(); }

  BlockHolder* store = nullptr;
  eng::Button* button = nullptr;
  MarkedPanel* panel = nullptr;
  MarkedItem* item = nullptr;
};

TEST_F(AdMarkActionsTest, AWatchedAdvertisementClearsTheMarkAndResetsEveryRecordOfTheItem) {
  EXPECT_FALSE(Shown());  // hidden until a marked item is selected
  panel->Select(item);
  EXPECT_TRUE(Shown());
  button->onClick.Emit();
  Step(2);
  EXPECT_EQ(panel->rewards, 1);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(item->mark.NeedShowAds);
  // The mark's 6 replaces the fifth value and the spawn count returns to 0. Both SCAR records,
  // {true, useForAds, 0, 4, 9} and {false, crystals, 50, 2, 5}, end up identical.
  Block reset{BlocksNames::SCAR, true, BlockWayToUnclock::useForAds, 0, 6, 0};
  std::vector<Block> expected{reset, Block{BlocksNames::AWP, true, BlockWayToUnclock::useForAds, 0, 3, 7}, reset};
  EXPECT_EQ(store->_blocks, expected);
  EXPECT_EQ(OnDisk(), expected);
}

TEST_F(AdMarkActionsTest, AnItemWithoutTheMarkNeverShowsTheButton) {
  item->mark.NeedShowAds = false;
  panel->Select(item);
  EXPECT_FALSE(Shown());
  // Having no selection is valid input and hides the button as an unmarked item does.
  panel->Select(nullptr);
  EXPECT_FALSE(Shown());
}

TEST_F(AdMarkActionsTest, AClosedAdvertisementChangesNothing) {
  AdsSdk::SetMode(AdsMode::Close);
  panel->Select(item);
  button->onClick.Emit();
  Step(3);
  EXPECT_EQ(panel->rewards, 0);
  // The button and the mark both stay, so the player can try again.
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(item->mark.NeedShowAds);
  EXPECT_EQ(store->_blocks[0].HowMuchWasSpawn, 9);
}

TEST_F(AdMarkActionsTest, ACompletionReportedTwiceOrTwoPressesRewardOnce) {
  panel->Select(item);
  // In this mode the advertisement stays open until the test emits the completion itself, which
  // gives control over what happens in between.
  AdsSdk::SetMode(AdsMode::Interactive);
  button->onClick.Emit();
  button->onClick.Emit();  // asked for twice while the first is open
  // Stops the test before the manager is dereferenced if the service has not created one.
  ASSERT_TRUE(AdsService::_manager);
  AdsService::_manager->RewardedCompleted.Emit();
  AdsService::_manager->RewardedCompleted.Emit();  // the service reports it once more
  Step(2);
  EXPECT_EQ(panel->rewards, 1);
  EXPECT_FALSE(panel->adButton.Pending());
}

// The request does not remember an item. AWP's record goes from {3, 7} to {5, 0} in its last two
// values, taken from the second item's mark, while SCAR keeps its spawn count of 9.
TEST_F(AdMarkActionsTest, ACompletionActsOnTheItemSelectedWhenItArrives) {
  MarkedItem* other = world->CreateObject("Gun 2")->AddComponent<MarkedItem>();
  other->mark = AdMark{true, BlocksNames::AWP, 5};
  AdsSdk::SetMode(AdsMode::Interactive);
  panel->Select(item);
  button->onClick.Emit();
  panel->Select(other);  // selected while the advertisement runs
  AdsService::_manager->RewardedCompleted.Emit();
  Step();
  EXPECT_TRUE(item->mark.NeedShowAds);
  EXPECT_FALSE(other->mark.NeedShowAds);
  EXPECT_EQ(store->_blocks[1], (Block{BlocksNames::AWP, true, BlockWayToUnclock::useForAds, 0, 5, 0}));
  EXPECT_EQ(store->_blocks[0].HowMuchWasSpawn, 9);
}

TEST_F(AdMarkActionsTest, ACompletionAfterTheSelectionWasDestroyedOnlyWarns) {
  AdsSdk::SetMode(AdsMode::Interactive);
  panel->Select(item);
  button->onClick.Emit();
  item->gameObject().Destroy();
  // The destruction is carried out in this step, before the completion is reported.
  Step();
  AdsService::_manager->RewardedCompleted.Emit();
  Step();
  EXPECT_EQ(panel->rewards, 1);
  EXPECT_TRUE(log.Contains(kNoWeaponWarning, eng::LogLevel::Warning));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(store->_blocks[0].HowMuchWasSpawn, 9);
}

// The reward callback captures the panel by pointer, so the request must end with the panel;
// running it later would touch a destroyed object. The item still exists here, and its unchanged
// mark shows that nothing ran.
TEST_F(AdMarkActionsTest, ACompletionAfterThePanelWentRunsNothing) {
  AdsSdk::SetMode(AdsMode::Interactive);
  panel->Select(item);
  button->onClick.Emit();
  panel->gameObject().Destroy();
  Step();
  AdsService::_manager->RewardedCompleted.Emit();
  Step();
  EXPECT_TRUE(item->mark.NeedShowAds);
  EXPECT_EQ(store->_blocks[0].HowMuchWasSpawn, 9);
}

TEST_F(AdMarkActionsTest, WithoutACatalogueStoreTheRewriteOnlyWarns) {
  store->gameObject().Destroy();
  Step();
  // Called directly, because the missing store concerns only the rewrite and needs neither panel
  // nor advertisement.
  UpdateBlockFromMark(item->mark);
  EXPECT_TRUE(log.Contains("No catalogue store", eng::LogLevel::Warning));
}

}  // namespace
