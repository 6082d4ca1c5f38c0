/*
 * Runs a crystal balance and the labels that show it through a world built by the fixture,
 * checking the wallet in memory, the text on screen and the preferences file. A test usually
 * stores a starting balance, adds a wallet, changes the balance and reads the result back. Order
 * matters throughout: a stored value has to be in place before the wallet is added, and a label
 * reacts differently depending on what exists when its controller is added.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Preferences.h"
#include "game/crystals/CrystalCounter.h"
#include "game/crystals/CrystalTextController.h"
#include "tests/support/WorldFixture.h"

using game::CrystalCounter;
using game::CrystalLabel;
using game::CrystalTextController;

namespace {

class CrystalCounterTest : public test::WorldFixture {
 protected:
  // The balance is readable as soon as this returns, with no Step needed, so a test that wants a
  // stored balance sets it first.
  CrystalCounter* MakeWallet(const char* name = "Wallet") { return world->CreateObject(name)->AddComponent<CrystalCounter>(); }
  // A label object as a scene builds it: the text label, then the crystal label beside it.
  CrystalLabel* MakeLabel(eng::GameObject* parent = nullptr) {
    eng::GameObject* go = world->CreateObject("Crystals", parent);
    auto* text = go->AddComponent<CrystalLabel>();
    // Added after the text label so that the controller finds it and fills in the text at once; in
    // the reverse order the text stays empty until a Step.
    go->AddComponent<CrystalTextController>();
    return text;
  }
  // What another run of the game would read from disk once the writer has written what it was given.
  int OnDisk() const {
    world->saves().Wait();
    // A separate Preferences object reads the file, so a value held only in the world's memory
    // does not count. The odd default keeps a missing key from passing as a balance of 0.
    return eng::Preferences(dir.path() / "prefs.json").GetInt("currentCrystals", -12345);
  }
};

TEST_F(CrystalCounterTest, StartsAtZeroWithoutAStoredBalanceAndReadsTheStoredOneNextRun) {
  CrystalCounter* wallet = MakeWallet();
  EXPECT_EQ(wallet->CurrentCrystals(), 0);
  wallet->UpdateCrystals(40);
  // Replaces the world and ends the first wallet, so its pointer is not used past here; the 40 can
  // come back only from storage.
  MakeWorld();
  EXPECT_FALSE(CrystalCounter::Instance);
  EXPECT_EQ(MakeWallet()->CurrentCrystals(), 40);
}

// One case: the stored balance, the amount added to it, and the result expected in memory, on the
// label and on disk alike.
struct Change {
  int start;
  int value;
  int expected;
};

class CrystalCounterChange : public CrystalCounterTest, public ::testing::WithParamInterface<Change> {};

TEST_P(CrystalCounterChange, AddsRefreshesLabelsAndSavesAtOnce) {
  world->prefs().SetInt("currentCrystals", GetParam().start);
  CrystalCounter* wallet = MakeWallet();
  CrystalLabel* label = MakeLabel();
  wallet->UpdateCrystals(GetParam().value);
  EXPECT_EQ(wallet->CurrentCrystals(), GetParam().expected);
  EXPECT_EQ(label->text, std::to_string(GetParam().expected));
  EXPECT_EQ(OnDisk(), GetParam().expected);
}

constexpr int kMax = std::numeric_limits<int32_t>::max();
constexpr int kMin = std::numeric_limits<int32_t>::min();

// The last two cases pin the sum to the int range: kMax - 5 plus 100 would pass the limit by 95,
// so the balance stops at kMax, and kMin + 5 minus 100 stops at kMin.
INSTANTIATE_TEST_SUITE_P(Cases, CrystalCounterChange,
                         ::testing::Values(Change{0, 25, 25}, Change{100, -40, 60}, Change{60, -60, 0},  // whole balance
                                           Change{10, -30, -20},   // no lower bound: callers check first
                                           Change{5, 0, 5},        // a zero change still saves
                                           Change{kMax - 5, 100, kMax}, Change{kMin + 5, -100, kMin}));

TEST_F(CrystalCounterTest, EveryChangeIsFlushedNotOnlyTheLast) {
  CrystalCounter* wallet = MakeWallet();
  for (int i = 1; i <= 3; ++i) {
    wallet->UpdateCrystals(10);
    // Checked inside the loop, expecting 10, 20 and 30 in turn; a single check afterwards would
    // also pass if only the final balance were written.
    EXPECT_EQ(OnDisk(), 10 * i);
  }
}

TEST_F(CrystalCounterTest, LabelsShowPlainDecimalsAndZeroWithoutAWallet) {
  CrystalLabel* label = MakeLabel();
  EXPECT_EQ(label->text, "0");
  CrystalCounter* wallet = MakeWallet();
  wallet->UpdateCrystals(-7);
  EXPECT_EQ(label->text, "-7");
  // -7 + 1234567 = 1234560, long enough to show that no digit separators are inserted.
  wallet->UpdateCrystals(1234567);
  EXPECT_EQ(label->text, "1234560");
}

TEST_F(CrystalCounterTest, InactiveLabelIsNotRefreshedUntilItIsActiveAgain) {
  CrystalCounter* wallet = MakeWallet();
  eng::GameObject* panel = world->CreateObject("Panel");
  CrystalLabel* shown = MakeLabel();
  CrystalLabel* hidden = MakeLabel(panel);
  // Runs a frame while both labels are active, so the later refresh of the hidden one comes from
  // reactivation and not from its first frame.
  Step();
  panel->SetActive(false);
  wallet->UpdateCrystals(30);
  EXPECT_EQ(shown->text, "30");
  EXPECT_EQ(hidden->text, "0");
  panel->SetActive(true);
  // No Step in between: switching the panel back on refreshes the label within the call.
  EXPECT_EQ(hidden->text, "30");
}

TEST_F(CrystalCounterTest, LabelRefreshesBeforeItsFirstFrame) {
  world->prefs().SetInt("currentCrystals", 9);
  MakeWallet();
  eng::GameObject* go = world->CreateObject("Crystals");
  go->AddComponent<CrystalTextController>();  // the controller comes first, the text label later
  auto* text = go->AddComponent<CrystalLabel>();
  EXPECT_EQ(text->text, "");
  Step();
  EXPECT_EQ(text->text, "9");
}

TEST_F(CrystalCounterTest, LabelWritesToTheLabelItWasGivenElseTheOneOnItsObject) {
  MakeWallet()->UpdateCrystals(3);
  eng::GameObject* other = world->CreateObject("Other");
  auto* elsewhere = other->AddComponent<CrystalLabel>();
  eng::GameObject* go = world->CreateObject("Crystals");
  auto* own = go->AddComponent<CrystalLabel>();
  auto* controller = go->AddComponent<CrystalTextController>();
  EXPECT_EQ(own->text, "3");
  // An assigned label takes precedence over the one on the controller's own object, so 3 + 2 = 5
  // appears there and the old text stays at 3.
  controller->m_Text.Reset(elsewhere);
  CrystalCounter::Instance->UpdateCrystals(2);
  EXPECT_EQ(elsewhere->text, "5");
  EXPECT_EQ(own->text, "3");
}

TEST_F(CrystalCounterTest, LabelWithoutATextLabelWarnsAndGoesOn) {
  CrystalCounter* wallet = MakeWallet();
  world->CreateObject("Bare")->AddComponent<CrystalTextController>();
  EXPECT_TRUE(log.Contains("no text label", eng::LogLevel::Warning));
  CrystalLabel* label = MakeLabel();
  // The controller without a label is still in the world during this change and must not keep the
  // other label from updating.
  wallet->UpdateCrystals(1);
  EXPECT_EQ(label->text, "1");
}

TEST_F(CrystalCounterTest, SecondWalletLosesOnlyItsComponent) {
  world->prefs().SetInt("currentCrystals", 50);
  CrystalCounter* first = MakeWallet();
  eng::GameObject* secondObject = world->CreateObject("Second");
  world->prefs().SetInt("currentCrystals", 999);  // the second must not load this
  secondObject->AddComponent<CrystalCounter>();
  EXPECT_EQ(CrystalCounter::Instance.Get(), first);
  // Taken before the Step because a raw pointer could not tell whether the object was destroyed;
  // the assertion then guards the GetComponent call.
  eng::Ref<eng::GameObject> secondRef(secondObject);
  Step();
  ASSERT_TRUE(secondRef);
  EXPECT_EQ(secondObject->GetComponent<CrystalCounter>(), nullptr);
  EXPECT_EQ(first->CurrentCrystals(), 50);
}

TEST_F(CrystalCounterTest, WalletSurvivesSceneLoadsAndTheNextScenesWalletGoes) {
  // Both scenes use this builder, so loading the second one brings in a competing wallet and a
  // fresh label.
  auto scene = [](eng::World& w) {
    eng::GameObject* go = w.CreateObject("Wallet");
    go->AddComponent<CrystalCounter>();
    eng::GameObject* label = w.CreateObject("Label");
    label->AddComponent<CrystalLabel>();
    label->AddComponent<CrystalTextController>();
  };
  world->RegisterScene(0, "Menu", scene);
  world->RegisterScene(1, "Game", scene);
  world->LoadSceneNow(0);
  CrystalCounter* first = CrystalCounter::Instance.Get();
  ASSERT_NE(first, nullptr);
  first->UpdateCrystals(12);
  world->LoadScene(1);
  Step(2);
  EXPECT_EQ(CrystalCounter::Instance.Get(), first);
  EXPECT_EQ(first->CurrentCrystals(), 12);
  size_t wallets = 0;
  // Each match adds 1, so a total of 1 proves that the second scene's wallet is gone, not merely
  // ignored by Instance.
  for (eng::Component* c : world->AllComponents()) wallets += dynamic_cast<CrystalCounter*>(c) != nullptr;
  EXPECT_EQ(wallets, 1u);
  auto labels = world->FindObjectsOfType<CrystalLabel>();
  ASSERT_EQ(labels.size(), 1u);  // the menu's label went with the menu
  // Nothing changes the balance after the load, so the new label must have taken 12 from the
  // surviving wallet by itself.
  EXPECT_EQ(labels[0]->text, "12");
}

TEST_F(CrystalCounterTest, InstanceReadsEmptyOnceItsWorldIsGone) {
  MakeWallet();
  // Instance is static and outlives the world, so it has to read as empty here and not keep
  // pointing at the destroyed wallet.
  world.reset();
  EXPECT_FALSE(CrystalCounter::Instance);
}

}  // namespace
