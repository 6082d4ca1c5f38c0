// Blocks in the game scene as a player meets them: dragged out of the catalogue, pressed to open
// the block panel, turned, frozen against a falling ragdoll and destroyed.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueTable.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/catalogue/BlocksNames.h"
#include "game/items/BlockConnection.h"
#include "game/items/BlockController.h"
#include "game/items/BlockInput.h"
#include "tests/game/ItemSceneFixture.h"

using namespace eng;
using game::BlocksNames;

namespace {

// The tests that walk this table need a catalogue row and a card for every entry. A new entry must
// also differ from the rest in mass and in picture texture, since both are compared pair by pair.
constexpr BlocksNames kBlocks[] = {BlocksNames::GlBlockBig, BlocksNames::GlassBlockBig, BlocksNames::StBlockBig,
                                   BlocksNames::StoneBlockBig, BlocksNames::PFVillagePropsStairsX40};

class BlockScene : public test::ItemScene {
 protected:
  void SetUp() override {
    // The lookup below finds only what is already in the world, so the base set-up has to come
    // first.
    ItemScene::SetUp();
    panel = world->FindObjectOfType<game::BlockController>();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use panel without
    // checking it again.
    ASSERT_NE(panel, nullptr);
  }
  // A block straight from its template, resting after a fall.
  GameObject* PlaceResting(BlocksNames name, glm::vec2 at) {
    GameObject* go = Place(name, at);
    // A failed placement comes back as null without stepping the world, so callers assert on the
    // result before using it.
    if (go) Step(120);
    return go;
  }
  GameObject& blockPanel() { return *switcher()._blocksController.Get(); }
  // Presses go through a screen tap at the button's centre, not a direct call, so the button must
  // be reachable on screen for a test to pass.
  void PressPanelButton(const Ref<Button>& b) { Tap(Centre(b->gameObject())); }

  game::BlockController* panel = nullptr;
};

}  // namespace

TEST_F(BlockScene, EachUnlockedBlockCardSpawnsItsBlockByADragAndEveryBlockIsItsOwnThing) {
  ShowPage(content::ItemKind::Block);
  float x = -6.f;
  std::vector<GameObject*> spawned;
  for (BlocksNames name : kBlocks) {
    const content::CatalogueEntry* row = content::FindCatalogueEntry(name);
    ASSERT_NE(row, nullptr);
    game::CreateItem* card = Card(name);
    ASSERT_NE(card, nullptr) << row->displayName;
    GameObject* go = nullptr;
    if (row->unlocked) {
      // The drop point is given in world units and turned into a screen position, because the drag
      // works in screen space. The card's spawnedObject is read only after the steps that follow.
      Drag(Centre(card->gameObject()), ScreenOf({x, 3.f}));
      Step(60);
      go = card->spawnedObject.Get();
      ASSERT_NE(go, nullptr) << row->displayName << ": the card's drag spawns it";
    } else {
      go = PlaceResting(name, {x, 3.f});  // locked cards ask for crystals or an advertisement first
      ASSERT_NE(go, nullptr);
    }
    EXPECT_NE(go->GetComponent<game::BlockConnection>(), nullptr);
    EXPECT_NE(go->GetComponent<game::BlockInput>(), nullptr);
    EXPECT_NE(go->GetComponent<Rigidbody2D>(), nullptr);
    spawned.push_back(go);
    // Three units apart from -6, the five blocks land at x = -6, -3, 0, 3 and 6.
    x += 3.f;
  }
  // Dragged blocks have had as few as 60 steps so far, so all get more time to settle before their
  // speeds are judged.
  Step(120);
  // Distinct masses, each at rest on the ground rather than fallen through it.
  for (size_t i = 0; i < spawned.size(); ++i) {
    // Starting j at i + 1 compares each pair once and never a block with itself: five blocks give
    // ten pairs.
    for (size_t j = i + 1; j < spawned.size(); ++j)
      EXPECT_NE(spawned[i]->GetComponent<Rigidbody2D>()->mass(), spawned[j]->GetComponent<Rigidbody2D>()->mass());
    // The limit is above zero so that slight jitter in a resting body does not fail the test.
    EXPECT_LT(glm::length(spawned[i]->GetComponent<Rigidbody2D>()->velocity()), 0.5f) << i;
    EXPECT_GT(spawned[i]->transform().position().y, -10.f) << i;
  }
  EXPECT_TRUE(app->renderer().SaveScreenshot("Blocks.png"));
}

// Each card on the block page shows its own block, painted by the block rows' own painter: no two
// cards share a picture, none is the page's kind icon, and each is the picture the block itself
// wears in the map.
TEST_F(BlockScene, EachBlockCardShowsItsOwnBlock) {
  ShowPage(content::ItemKind::Block);
  std::vector<const eng::Sprite*> seen;
  for (BlocksNames name : kBlocks) {
    game::CreateItem* card = Card(name);
    ASSERT_NE(card, nullptr);
    auto* picture = card->transform().Find("Picture")->gameObject().GetComponent<Image>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->sprite, nullptr);
    const Texture* texture = picture->sprite->texture().get();
    // Textures are compared, not sprites, so two different sprites cut from one texture would
    // still count as a shared picture.
    for (const eng::Sprite* earlier : seen) EXPECT_NE(earlier->texture().get(), texture) << game::BlocksNamesName(name);
    seen.push_back(picture->sprite.get());
    GameObject* block = Place(name, {0.f, 3.f});
    ASSERT_NE(block, nullptr);
    const Texture* own = block->GetComponent<SpriteRenderer>()->sprite->texture().get();
    EXPECT_EQ(texture->width(), own->width()) << game::BlocksNamesName(name) << ": the block's own picture";
    EXPECT_EQ(texture->height(), own->height()) << game::BlocksNamesName(name);
    // Contents are compared, not pointers, so card and block may hold separate textures. The sizes
    // are checked as well because a 4 by 4 and a 2 by 8 picture have equally many pixels.
    EXPECT_EQ(texture->GetPixels32(), own->GetPixels32())
        << game::BlocksNamesName(name);
    // Every block is placed at the same point, so each is destroyed before the next one is made.
    world->Destroy(block);
  }
}

TEST_F(BlockScene, TwelvePressesOfARotateButtonBringAFrozenBlockBackToItsAngle) {
  GameObject* block = PlaceResting(BlocksNames::StoneBlockBig, {0.f, 2.f});
  ASSERT_NE(block, nullptr);
  Tap(ScreenOf(glm::vec2(block->transform().position())));
  ASSERT_TRUE(blockPanel().activeInHierarchy()) << "a press on the block opens its panel";
  EXPECT_TRUE(log.Contains("Клик", LogLevel::Info));
  EXPECT_EQ(panel->_blockConnection.Get(), block->GetComponent<game::BlockConnection>());
  // Freezing keeps gravity and contacts from turning the block between presses, so any change of
  // angle comes from the buttons.
  Tap(Centre(panel->_freezeToggle->gameObject()));
  ASSERT_TRUE(block->GetComponent<game::BlockConnection>()->IsFreeze());
  const float start = Angle(*block);
  for (const Ref<Button>* button : {&panel->_rotateRight, &panel->_rotateLeft}) {
    // The table holds the addresses of the panel's own fields, so comparing addresses tells which
    // button is being pressed. Right lowers the angle and left raises it.
    const float sign = button == &panel->_rotateRight ? -1.f : 1.f;
    for (int i = 1; i <= 12; ++i) {
      PressPanelButton(*button);
      if (i < 12) {
        // After three right presses the block should stand at start - 90, after eleven at start -
        // 330. The difference has to be taken round the circle, as a full turn counts as no turn.
        EXPECT_NEAR(AngleApart(Angle(*block), start + sign * 30.f * float(i)), 0.f, 0.5f) << i;
      }
    }
    // The twelfth press completes 12 x 30 = 360 degrees. The left-hand round relies on this, as it
    // measures from the same start.
    EXPECT_NEAR(AngleApart(Angle(*block), start), 0.f, 0.5f);
  }
}

TEST_F(BlockScene, AFrozenBlockHitByAFallingRagdollNeitherMovesNorTurns) {
  GameObject* block = PlaceResting(BlocksNames::GlBlockBig, {0.f, 3.f});
  ASSERT_NE(block, nullptr);
  auto* con = block->GetComponent<game::BlockConnection>();
  con->Rotate(60);  // tilted, so a free block would surely fall over
  con->SetIsFreeze(true);
  // The baseline is read after a step with the freeze in force, so the tilt itself is not counted
  // as movement.
  Step();
  const glm::vec2 pos(block->transform().position());
  const float angle = Angle(*block);
  auto t = world->resources().LoadTemplate(std::string(content::FindCatalogueEntry(BlocksNames::Scientist)->templatePath));
  ASSERT_TRUE(t);
  // The ragdoll starts six units above the block and slightly to one side, so its push would be
  // off centre.
  world->Instantiate(t, glm::vec3(pos + glm::vec2(0.2f, 6.f), 0.f));
  Step(240);
  EXPECT_LT(glm::length(glm::vec2(block->transform().position()) - pos), 1e-3f);
  EXPECT_LT(AngleApart(Angle(*block), angle), 0.05f);
}

TEST_F(BlockScene, DestroyingTheSelectedBlockClosesAllPanelsAndTheNextPressOpensAnother) {
  GameObject* first = PlaceResting(BlocksNames::StoneBlockBig, {-3.f, 2.f});
  GameObject* second = PlaceResting(BlocksNames::GlassBlockBig, {3.f, 2.f});
  ASSERT_TRUE(first && second);
  // The raw pointer must not be used once the block is destroyed, whereas this reference then
  // reads as null, which is what the check below relies on.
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
  // The selection must have moved to the second block, not merely the panel reopened.
  EXPECT_EQ(panel->_blockConnection.Get(), second->GetComponent<game::BlockConnection>());
}

TEST_F(BlockScene, OperationsWithNoLiveSelectionWarnAndChangeNothing) {
  // This block is never selected. It stands by as a witness that an operation without a selection
  // touches nothing else.
  GameObject* block = PlaceResting(BlocksNames::StBlockBig, {0.f, 2.f});
  ASSERT_NE(block, nullptr);
  struct Case {
    const char* name;
    void (*op)(game::BlockController&);
  };
  const Case cases[] = {{"rotate right", [](game::BlockController& p) { p.Rotate(-1); }},
                        {"rotate left", [](game::BlockController& p) { p.Rotate(1); }},
                        {"freeze", [](game::BlockController& p) { p.Freeze(true); }}};
  // The first pass has had no selection at all, the second has one whose block was destroyed. Both
  // must end in the same warning.
  for (bool destroyedSelection : {false, true}) {
    if (destroyedSelection) {
      GameObject* gone = PlaceResting(BlocksNames::GlassBlockBig, {4.f, 2.f});
      ASSERT_NE(gone, nullptr);
      panel->GunConnection(gone->GetComponent<game::BlockConnection>());
      gone->Destroy();
      // The step lets the destruction take effect before the operations run.
      Step();
    }
    for (const Case& c : cases) {
      // Without clearing, a warning left by the previous case would satisfy the check for this
      // one.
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
    // The panel was switched on just before, so finding it off afterwards shows that this call
    // closed it.
    panel->DestroyBlock();
    EXPECT_FALSE(blockPanel().activeSelf());
    EXPECT_NE(block->GetComponent<game::BlockConnection>(), nullptr);
  }
}
