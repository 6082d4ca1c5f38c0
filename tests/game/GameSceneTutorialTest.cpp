// The first-run tutorial hand in the game scene: its gesture starts on a card the player can use
// (the first unlocked one, whatever the catalogue store says), it points a finger on the way out
// and shows an open hand on the way back, and it stays on its card when the screen changes.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/TutorialPlacement.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Render.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/catalogue/Block.h"
#include "game/shop/CreateItem.h"
#include "game/tutorial/TutoController.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {

AppConfig Headless(const std::filesystem::path& dataDir, glm::ivec2 size) {
  AppConfig c;
  c.headless = true;
  c.startScene = 1;  // the game scene, not the menu
  c.frames = 1'000'000;  // the test steps the frames itself
  c.size = size;
  c.dataDir = dataDir;
  return c;
}

struct Tutorial {
  game::TutoController* tuto = nullptr;
  content::TutorialPlacement* placement = nullptr;
  game::CreateItem* card = nullptr;
};

Rect ScreenRectOf(Component* c) { return c->gameObject().GetComponent<RectTransform>()->GetScreenRect(); }

// The card is the one under the hand's resting place.
Tutorial Find(World& world) {
  Tutorial t;
  t.tuto = world.FindObjectOfType<game::TutoController>();
  t.placement = world.FindObjectOfType<content::TutorialPlacement>();
  if (!t.tuto) return t;
  for (auto* card : world.FindObjectsOfType<game::CreateItem>())
    if (ScreenRectOf(card).Contains(glm::vec2(t.tuto->StartPos()))) t.card = card;
  return t;
}

struct StartCase {
  const char* store;  // "" for a first run, else the blocks.json the run finds
  game::BlocksNames expected;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << (c.store[0] ? "with a store" : "first run"); }

class TutorialStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(TutorialStart, TheGestureStartsOnTheFirstUnlockedCardAndShowsTwoPictures) {
  test::TempDir dir;
  LogCapture log;
  if (GetParam().store[0]) std::ofstream(dir.path() / "blocks.json") << GetParam().store;
  App app(Headless(dir.path(), {1280, 592}));
  ASSERT_TRUE(app.Init(RegisterGame));
  app.Step();
  Tutorial t = Find(app.world());
  ASSERT_TRUE(t.tuto);
  ASSERT_TRUE(t.card) << "the hand rests on a card";
  EXPECT_EQ(t.card->_blockName, GetParam().expected);
  EXPECT_FALSE(t.card->_isLock) << "the player can drag from it";
  Rect card = ScreenRectOf(t.card);
  ASSERT_NE(t.tuto->_arrowFinger, nullptr);
  ASSERT_NE(t.tuto->_arrowHand, nullptr);
  EXPECT_NE(t.tuto->_arrowFinger, t.tuto->_arrowHand) << "a picture for each way";

  // Out with the finger, to a point above the catalogue row, back with the open hand.
  Rect row = ScreenRectOf(app.world().FindObjectOfType<ScrollRect>());
  auto* image = t.tuto->_arrowImg.Get();
  ASSERT_NE(image, nullptr);
  bool pointedOut = false, openedBack = false;
  float highest = 0.f;
  for (int frame = 0; frame < 900 && !openedBack; ++frame) {
    app.Step();
    if (!t.tuto->IsPlayingAnimation()) continue;
    glm::vec2 at(t.tuto->_hand->transform().position());
    highest = std::max(highest, at.y);
    if (image->sprite == t.tuto->_arrowFinger && at.y > card.y + card.height) pointedOut = true;
    if (pointedOut && image->sprite == t.tuto->_arrowHand) openedBack = true;
  }
  EXPECT_TRUE(pointedOut);
  EXPECT_TRUE(openedBack);
  EXPECT_GT(highest, row.y + row.height + 100.f) << "the gesture leaves the row for the world";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

std::string StoreWithScientistLocked() {
  game::Block locked;
  locked.BlockName = game::BlocksNames::Scientist;
  locked.IsUnlock = false;
  locked.HowUnclock = game::BlockWayToUnclock::crystals;
  locked.CostToUnlock = 50;
  return game::BlockDataToJson(game::BlockData{{locked}});
}

const std::string kScientistLocked = StoreWithScientistLocked();

INSTANTIATE_TEST_SUITE_P(Stores, TutorialStart,
                         ::testing::Values(StartCase{"", game::BlocksNames::Scientist},
                                           StartCase{kScientistLocked.c_str(), game::BlocksNames::Stive}),
                         [](const auto& info) { return std::string(info.param.store[0] ? "ScientistLocked" : "FirstRun"); });

TEST(TutorialPlacementTest, TheHandStaysOnItsCardWhenTheScreenChanges) {
  test::TempDir dir;
  LogCapture log;
  App app(Headless(dir.path(), {1280, 592}));
  ASSERT_TRUE(app.Init(RegisterGame));
  for (int i = 0; i < 3; ++i) app.Step();
  app.renderer().Resize(400, 800);
  app.Step();
  Tutorial t = Find(app.world());
  ASSERT_TRUE(t.tuto);
  ASSERT_TRUE(t.card) << "the hand still rests on a card";
  EXPECT_EQ(t.card->_blockName, game::BlocksNames::Scientist);
  EXPECT_TRUE(ScreenRectOf(t.card).Contains(glm::vec2(t.tuto->_hand->transform().position()))) << "a resting hand moves along";
}

}  // namespace
