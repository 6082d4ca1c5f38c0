// Blocks in the game scene as a player meets them: dragged out of the catalogue, pressed to open
// the block panel, turned, frozen against a falling ragdoll and destroyed.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueTable.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/catalogue/BlocksNames.h"
#include "game/items/BlockConnection.h"
#include "game/items/BlockController.h"
#include "game/items/BlockInput.h"
#include "game/panels/OpenController.h"
#include "game/shop/CreateItem.h"
#include "game/shop/PageController.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using game::BlocksNames;

namespace {

constexpr BlocksNames kBlocks[] = {BlocksNames::GlBlockBig, BlocksNames::GlassBlockBig, BlocksNames::StBlockBig,
                                   BlocksNames::StoneBlockBig, BlocksNames::PFVillagePropsStairsX40};

class BlockScene : public ::testing::Test {
 protected:
  void SetUp() override {
    auto parsed = ParseCommandLine(std::vector<std::string>{"--headless", "--scene", "1", "--frames", "100000", "--data-dir",
                                                            dir.path().string(), "--size", "1280x720"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    app = std::make_unique<App>(parsed.config);
    ASSERT_TRUE(app->Init(RegisterGame));
    world = &app->world();
    Step();
    panel = world->FindObjectOfType<game::BlockController>();
    ASSERT_NE(panel, nullptr);
  }
  void TearDown() override {
    if (app) app->Shutdown();
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app->Step());
  }
  void Queue(const InputEvent& e) { app->input().QueueEvent(e); }
  Camera& cam() { return *Camera::main(*world); }
  glm::vec2 ScreenOf(glm::vec2 w) { return glm::vec2(cam().WorldToScreenPoint(glm::vec3(w, 0.f))); }
  static glm::vec2 Centre(GameObject& go) {
    Rect r = RectTransform::Of(go).GetScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  void Tap(glm::vec2 p) {
    Queue(InputEvent::MouseMove(p));
    Queue(InputEvent::MouseDown(p));
    Step();
    Queue(InputEvent::MouseUp(p));
    Step();
  }
  void Drag(glm::vec2 from, glm::vec2 to) {
    Queue(InputEvent::MouseMove(from));
    Queue(InputEvent::MouseDown(from));
    Step();
    for (int i = 1; i <= 8; ++i) {
      Queue(InputEvent::MouseMove(glm::mix(from, to, float(i) / 8.f)));
      Step();
    }
    Queue(InputEvent::MouseUp(to));
    Step();
  }
  game::CreateItem* Card(BlocksNames name) {
    for (game::CreateItem* b : world->FindObjectsOfType<game::CreateItem>())
      if (b->_blockName == name) return b;
    return nullptr;
  }
  // Shows the catalogue page whose cards are blocks.
  void ShowBlockPage() {
    auto* pages = world->FindObjectOfType<game::PageController>();
    ASSERT_NE(pages, nullptr);
    for (size_t i = 0; i < pages->_pages.size(); ++i) {
      GameObject* page = pages->_pages[i].Get();
      game::CreateItem* card = page ? page->GetComponentInChildren<game::CreateItem>(true) : nullptr;
      if (card && content::FindCatalogueEntry(card->_blockName)->kind == content::ItemKind::Block) {
        Tap(Centre(pages->_pageButtons[i]->gameObject()));
        return;
      }
    }
    FAIL() << "no page of blocks";
  }
  // A block straight from its template, resting after a fall.
  GameObject* Place(BlocksNames name, glm::vec2 at) {
    auto t = world->resources().LoadTemplate(std::string(content::FindCatalogueEntry(name)->templatePath));
    if (!t) return nullptr;
    GameObject* go = world->Instantiate(t, glm::vec3(at, 0.f));
    Step(120);
    return go;
  }
  GameObject& blockPanel() { return *world->FindObjectOfType<game::OpenController>()->_blocksController.Get(); }
  void PressPanelButton(const Ref<Button>& b) { Tap(Centre(b->gameObject())); }

  test::TempDir dir;
  LogCapture log;
  std::unique_ptr<App> app;
  World* world = nullptr;
  game::BlockController* panel = nullptr;
};

// The turn the player sees (the body follows it at the next physics step).
float Angle(GameObject& go) { return EulerFromQuat(go.transform().rotation()).z; }
// The difference of two angles in degrees, folded into [0, 180].
float AngleApart(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.f);
  return std::min(d, 360.f - d);
}

}  // namespace

TEST_F(BlockScene, EachUnlockedBlockCardSpawnsItsBlockByADragAndEveryBlockIsItsOwnThing) {
  ShowBlockPage();
  float x = -6.f;
  std::vector<GameObject*> spawned;
  for (BlocksNames name : kBlocks) {
    const content::CatalogueEntry* row = content::FindCatalogueEntry(name);
    ASSERT_NE(row, nullptr);
    game::CreateItem* card = Card(name);
    ASSERT_NE(card, nullptr) << row->displayName;
    GameObject* go = nullptr;
    if (row->unlocked) {
      Drag(Centre(card->gameObject()), ScreenOf({x, 3.f}));
      Step(60);
      go = card->spawnedObject.Get();
      ASSERT_NE(go, nullptr) << row->displayName << ": the card's drag spawns it";
    } else {
      go = Place(name, {x, 3.f});  // locked cards ask for crystals or an advertisement first
      ASSERT_NE(go, nullptr);
    }
    EXPECT_NE(go->GetComponent<game::BlockConnection>(), nullptr);
    EXPECT_NE(go->GetComponent<game::BlockInput>(), nullptr);
    EXPECT_NE(go->GetComponent<Rigidbody2D>(), nullptr);
    spawned.push_back(go);
    x += 3.f;
  }
  Step(120);
  // Distinct masses, each at rest on the ground rather than fallen through it.
  for (size_t i = 0; i < spawned.size(); ++i) {
    for (size_t j = i + 1; j < spawned.size(); ++j)
      EXPECT_NE(spawned[i]->GetComponent<Rigidbody2D>()->mass(), spawned[j]->GetComponent<Rigidbody2D>()->mass());
    EXPECT_LT(glm::length(spawned[i]->GetComponent<Rigidbody2D>()->velocity()), 0.5f) << i;
    EXPECT_GT(spawned[i]->transform().position().y, -10.f) << i;
  }
  EXPECT_TRUE(app->renderer().SaveScreenshot("Blocks.png"));
}

TEST_F(BlockScene, TwelvePressesOfARotateButtonBringAFrozenBlockBackToItsAngle) {
  GameObject* block = Place(BlocksNames::StoneBlockBig, {0.f, 2.f});
  ASSERT_NE(block, nullptr);
  Tap(ScreenOf(glm::vec2(block->transform().position())));
  ASSERT_TRUE(blockPanel().activeInHierarchy()) << "a press on the block opens its panel";
  EXPECT_TRUE(log.Contains("Клик", LogLevel::Info));
  EXPECT_EQ(panel->_blockConnection.Get(), block->GetComponent<game::BlockConnection>());
  Tap(Centre(panel->_freezeToggle->gameObject()));
  ASSERT_TRUE(block->GetComponent<game::BlockConnection>()->IsFreeze());
  const float start = Angle(*block);
  for (const Ref<Button>* button : {&panel->_rotateRight, &panel->_rotateLeft}) {
    const float sign = button == &panel->_rotateRight ? -1.f : 1.f;
    for (int i = 1; i <= 12; ++i) {
      PressPanelButton(*button);
      if (i < 12) {
        EXPECT_NEAR(AngleApart(Angle(*block), start + sign * 30.f * float(i)), 0.f, 0.5f) << i;
      }
    }
    EXPECT_NEAR(AngleApart(Angle(*block), start), 0.f, 0.5f);
  }
}

TEST_F(BlockScene, AFrozenBlockHitByAFallingRagdollNeitherMovesNorTurns) {
  GameObject* block = Place(BlocksNames::GlBlockBig, {0.f, 3.f});
  ASSERT_NE(block, nullptr);
  auto* con = block->GetComponent<game::BlockConnection>();
  con->Rotate(60);  // tilted, so a free block would surely fall over
  con->SetIsFreeze(true);
  Step();
  const glm::vec2 pos(block->transform().position());
  const float angle = Angle(*block);
  auto t = world->resources().LoadTemplate(std::string(content::FindCatalogueEntry(BlocksNames::Scientist)->templatePath));
  ASSERT_TRUE(t);
  world->Instantiate(t, glm::vec3(pos + glm::vec2(0.2f, 6.f), 0.f));
  Step(240);
  EXPECT_LT(glm::length(glm::vec2(block->transform().position()) - pos), 1e-3f);
  EXPECT_LT(AngleApart(Angle(*block), angle), 0.05f);
}

TEST_F(BlockScene, DestroyingTheSelectedBlockClosesAllPanelsAndTheNextPressOpensAnother) {
  GameObject* first = Place(BlocksNames::StoneBlockBig, {-3.f, 2.f});
  GameObject* second = Place(BlocksNames::GlassBlockBig, {3.f, 2.f});
  ASSERT_TRUE(first && second);
  Ref<GameObject> firstRef(first);
  Tap(ScreenOf(glm::vec2(first->transform().position())));
  ASSERT_TRUE(blockPanel().activeInHierarchy());
  PressPanelButton(panel->_destroyBlockBtn);
  Step();
  EXPECT_FALSE(firstRef.Get()) << "the block is gone";
  auto* sw = world->FindObjectOfType<game::OpenController>();
  for (GameObject* p : {sw->_playerController.Get(), sw->_gunsController.Get(), sw->_edgedWeaponsController.Get(),
                        sw->_grenadeController.Get(), sw->_blocksController.Get(), sw->_carController.Get()})
    if (p) {
      EXPECT_FALSE(p->activeSelf()) << p->name;
    }
  Tap(ScreenOf(glm::vec2(second->transform().position())));
  EXPECT_TRUE(blockPanel().activeInHierarchy());
  EXPECT_EQ(panel->_blockConnection.Get(), second->GetComponent<game::BlockConnection>());
}

TEST_F(BlockScene, OperationsWithNoLiveSelectionWarnAndChangeNothing) {
  GameObject* block = Place(BlocksNames::StBlockBig, {0.f, 2.f});
  ASSERT_NE(block, nullptr);
  struct Case {
    const char* name;
    void (*op)(game::BlockController&);
  };
  const Case cases[] = {{"rotate right", [](game::BlockController& p) { p.Rotate(-1); }},
                        {"rotate left", [](game::BlockController& p) { p.Rotate(1); }},
                        {"freeze", [](game::BlockController& p) { p.Freeze(true); }}};
  for (bool destroyedSelection : {false, true}) {
    if (destroyedSelection) {
      GameObject* gone = Place(BlocksNames::GlassBlockBig, {4.f, 2.f});
      ASSERT_NE(gone, nullptr);
      panel->GunConnection(gone->GetComponent<game::BlockConnection>());
      gone->Destroy();
      Step();
    }
    for (const Case& c : cases) {
      log.Clear();
      const glm::vec2 pos(block->transform().position());
      const float angle = Angle(*block);
      c.op(*panel);
      Step();
      EXPECT_TRUE(log.Contains("Не выбрано Оружие", LogLevel::Warning)) << c.name << (destroyedSelection ? " after destroy" : "");
      EXPECT_FALSE(block->GetComponent<game::BlockConnection>()->IsFreeze()) << c.name;
      EXPECT_LT(glm::length(glm::vec2(block->transform().position()) - pos), 0.01f) << c.name;
      EXPECT_LT(AngleApart(Angle(*block), angle), 0.1f) << c.name;
    }
    // Destroy still closes every panel, with nothing to destroy.
    blockPanel().SetActive(true);
    panel->DestroyBlock();
    EXPECT_FALSE(blockPanel().activeSelf());
    EXPECT_NE(block->GetComponent<game::BlockConnection>(), nullptr);
  }
}
