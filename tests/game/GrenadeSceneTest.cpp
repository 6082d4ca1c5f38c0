// Grenades in the game scene as a player meets them: dragged out of the catalogue beside a ragdoll,
// pressed to open the grenade panel and set off from it; a smoke grenade that no press reaches
// once it smokes, and the flash of a stun grenade. The frames are kept as pictures to look at.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueTable.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/catalogue/BlocksNames.h"
#include "game/effects/VfxHolder.h"
#include "game/health/PlayerHP.h"
#include "game/items/ExploseTime.h"
#include "game/items/GrenedeConnection.h"
#include "game/items/GrenedeController.h"
#include "tests/game/ItemSceneFixture.h"

using namespace eng;
using game::BlocksNames;

namespace {

// Adds a handle on the grenade panel and a few player-like moves to the item scene. DragOut and
// Ragdoll run the world for many frames, so positions have to be read after they return.
class GrenadeScene : public test::ItemScene {
 protected:
  void SetUp() override {
    ItemScene::SetUp();
    panel = world->FindObjectOfType<game::GrenedeController>();
    ASSERT_NE(panel, nullptr);
  }
  // Drags the item out of its card to a world point and lets it land.
  GameObject* DragOut(BlocksNames name, glm::vec2 to) {
    // DragOut returns null when the page has no such card, so callers check the result before they
    // use the item.
    game::CreateItem* card = Card(name);
    if (!card) return nullptr;
    Drag(Centre(card->gameObject()), ScreenOf(to));
    Step(90);
    return card->spawnedObject.Get();
  }
  GameObject* Ragdoll(glm::vec2 at) {
    GameObject* go = Place(BlocksNames::Scientist, at);
    Step(150);
    return go;
  }
  // Adds up the hit points of the body parts under the doll, so a blast shows in the total
  // whichever limbs it reached.
  static float Health(GameObject& ragdoll) {
    float sum = 0;
    for (game::PlayerHP* hp : ragdoll.GetComponentsInChildren<game::PlayerHP>(true)) sum += hp->hp();
    return sum;
  }
  GameObject& grenadePanel() { return *switcher()._grenadeController.Get(); }

  game::GrenedeController* panel = nullptr;
};

}  // namespace

TEST_F(GrenadeScene, AGrenadeDraggedOutBesideARagdollAndSetOffFromThePanelHurtsAndThrowsIt) {
  GameObject* doll = Ragdoll({1.5f, 2.f});
  ASSERT_NE(doll, nullptr);
  ShowPage(content::ItemKind::Explosive);
  GameObject* grenade = DragOut(BlocksNames::GRENADE, {0.f, 1.5f});
  ASSERT_NE(grenade, nullptr) << "the card's drag spawns it";
  // The grenade is destroyed during the test, so its end is read through this Ref, which then
  // gives null; the raw pointer must not be used after that.
  Ref<GameObject> ref(grenade);
  const float health = Health(*doll);
  const glm::vec2 dollAt(doll->transform().position());
  const glm::vec2 grenadeAt(grenade->transform().position());
  // The doll has to stand to the right of the grenade, since the push is checked further down as a
  // gain in x.
  ASSERT_GT(dollAt.x, grenadeAt.x);
  Shot("Grenade_before.png");

  Tap(ScreenOf(grenadeAt));
  ASSERT_TRUE(grenadePanel().activeInHierarchy()) << "a press on the grenade opens its panel";
  EXPECT_EQ(panel->_grenadeConnection.Get(), grenade->GetComponent<game::GrenedeConnection>());
  Shot("Grenade_panel.png");
  Tap(Centre(panel->_useBtn->gameObject()));
  EXPECT_FALSE(grenadePanel().activeInHierarchy()) << "the panel closes at the press";
  // The two waits bracket the 1.5 s delay: at about 1.2 s the grenade must still be there, at
  // about 1.6 s it must be gone.
  StepSeconds(1.2f);
  ASSERT_TRUE(ref.Get()) << "not yet";
  StepSeconds(0.4f);
  EXPECT_FALSE(ref.Get()) << "gone off 1.5 s after the press";
  Step(6);
  Shot("Grenade_blast.png");
  EXPECT_LT(Health(*doll), health - 20.f) << "the ragdoll is hurt";
  StepSeconds(0.4f);
  Shot("Grenade_after.png");
  const glm::vec2 now(doll->transform().position());
  EXPECT_GT(now.x - dollAt.x, 0.3f) << "thrown away from the grenade";
  EXPECT_TRUE(log.Contains("Explosion wave applied.", LogLevel::Info));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GrenadeScene, ASmokeGrenadeSmokesForFiveSecondsAndNoPressReachesItMeanwhile) {
  ShowPage(content::ItemKind::Explosive);
  GameObject* can = DragOut(BlocksNames::SMOKEGRENADE, {0.f, 1.5f});
  ASSERT_NE(can, nullptr);
  Ref<GameObject> ref(can);
  Tap(ScreenOf(glm::vec2(can->transform().position())));
  ASSERT_TRUE(grenadePanel().activeInHierarchy());
  // The smoke starts 1.5 s after this press and lasts 5 s, so the can should go at about 6.5 s.
  // The waits below add up to 1.6 + 1.5 + 3.4 = 6.5 s, and the frames spent on the second tap
  // carry the clock past the end.
  Tap(Centre(panel->_useBtn->gameObject()));
  StepSeconds(1.6f);
  ASSERT_TRUE(ref.Get()) << "a smoke grenade stays while it smokes";
  StepSeconds(1.5f);
  Shot("Grenade_smoke.png");
  // The panel closed at the first press, so if it were open after this tap, the tap itself would
  // have selected the can again.
  Tap(ScreenOf(glm::vec2(can->transform().position())));
  EXPECT_FALSE(grenadePanel().activeInHierarchy()) << "no longer selected by a press";
  StepSeconds(3.4f);
  EXPECT_FALSE(ref.Get()) << "gone with its smoke 5 s after it went off";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GrenadeScene, AStunGrenadeBlindsTheScreenWithItsFlash) {
  ShowPage(content::ItemKind::Explosive);
  GameObject* can = DragOut(BlocksNames::STUNGRENADE, {0.f, 1.5f});
  ASSERT_NE(can, nullptr);
  Tap(ScreenOf(glm::vec2(can->transform().position())));
  Tap(Centre(panel->_useBtn->gameObject()));
  // Just past the 1.5 s delay, so the picture is read while the flash is still fresh.
  StepSeconds(1.55f);
  GameObject* flash = game::VfxHolder::Inctance->_flashUI.Get();
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->activeInHierarchy());
  Step(2);
  Shot("Grenade_flash.png");
  // The middle of the screen is near white.
  const Color32 c = app->renderer().ReadPixel(640, 360);
  // Three channels of at most 255 add up to 765, so a sum above 600 needs an average above 200 in
  // each.
  EXPECT_GT(int(c.r) + int(c.g) + int(c.b), 600);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GrenadeScene, EachExplosiveCardShowsItsOwnItem) {
  ShowPage(content::ItemKind::Explosive);
  // Holds the sprites met so far. They are compared by address, so two cards that share one sprite
  // object fail.
  std::vector<const Sprite*> seen;
  int cards = 0;
  for (const content::CatalogueEntry& row : content::CatalogueTable()) {
    if (row.kind != content::ItemKind::Explosive) continue;
    ++cards;
    game::CreateItem* card = Card(row.name);
    ASSERT_NE(card, nullptr) << row.displayName;
    GameObject* picture = nullptr;
    for (Transform* t : card->transform().children())
      if (t->gameObject().name == "Picture") picture = &t->gameObject();
    ASSERT_NE(picture, nullptr);
    const Image* image = picture->GetComponent<Image>();
    ASSERT_TRUE(image && image->sprite) << row.displayName;
    EXPECT_TRUE(picture->activeInHierarchy()) << row.displayName;
    EXPECT_EQ(std::find(seen.begin(), seen.end(), image->sprite.get()), seen.end()) << row.displayName << ": a picture of its own";
    seen.push_back(image->sprite.get());
  }
  EXPECT_EQ(cards, 5);
  // Each dragged out lies on the ground, none sunk into it.
  float x = -4.f;
  for (const content::CatalogueEntry& row : content::CatalogueTable()) {
    // The four remaining items are dropped at x = -4, -2, 0 and 2, far enough apart to come to
    // rest side by side.
    if (row.kind != content::ItemKind::Explosive || row.name == BlocksNames::BombBig) continue;  // the bomb hangs a while
    GameObject* item = DragOut(row.name, {x, 2.f});
    ASSERT_NE(item, nullptr) << row.displayName;
    x += 2.f;
    Step(60);
    const glm::vec2 at(item->transform().position());
    EXPECT_GT(at.y, 0.f) << row.displayName;
    EXPECT_LT(at.y, 0.8f) << row.displayName << ": down on the ground";
  }
  Shot("Grenade_items.png");
}

TEST_F(GrenadeScene, ABigBombHangsWhereItIsDroppedCanBeMovedMeanwhileThenFallsAndBlowsUp) {
  ShowPage(content::ItemKind::Explosive);
  game::CreateItem* card = Card(BlocksNames::BombBig);
  ASSERT_NE(card, nullptr);
  // Dragged directly and not through DragOut, whose 90 frames of waiting would use up much of the
  // bomb's short hang.
  Drag(Centre(card->gameObject()), ScreenOf({-2.f, 5.f}));
  GameObject* bomb = card->spawnedObject.Get();
  ASSERT_NE(bomb, nullptr);
  auto* fuse = bomb->GetComponent<game::ExploseTime>();
  ASSERT_NE(fuse, nullptr);
  // The waits below are counted from the fuse's own start, so the time spent on drags and pictures
  // doesn't shift the checks.
  const double spawned = fuse->StartedAt();
  Ref<GameObject> ref(bomb);
  Step(5);
  const glm::vec2 hung(bomb->transform().position());
  EXPECT_NEAR(hung.y, 5.f, 0.3f) << "it hangs where the finger let it go";
  ASSERT_TRUE(fuse->parachute.Get()) << "under its parachute";
  EXPECT_TRUE(fuse->parachute->activeInHierarchy());
  // The fuse lets go of its parachute when the bomb falls, so a separate Ref is needed to follow
  // the parachute afterwards.
  Ref<GameObject> chute(fuse->parachute.Get());
  Shot("BigBomb_parachute.png");
  // Dragged to another spot while it hangs: it stays there.
  Drag(ScreenOf(hung), ScreenOf({1.f, 4.f}), 4);
  Step(3);
  const glm::vec2 moved(bomb->transform().position());
  EXPECT_NEAR(moved.x, 1.f, 0.3f);
  EXPECT_NEAR(moved.y, 4.f, 0.3f);
  // Runs up to 0.6 s after the end of the fuse, whatever time has already gone by: the target time
  // minus the present one.
  StepSeconds(float(spawned + fuse->time + 0.6 - world->time().time));
  ASSERT_TRUE(ref.Get());
  EXPECT_LT(bomb->transform().position().y, moved.y - 0.5f) << "falling once its time ran out";
  EXPECT_FALSE(fuse->parachute.Get()) << "the parachute is cut away";
  ASSERT_TRUE(chute.Get()) << "and drifts off";
  EXPECT_EQ(chute->transform().parent(), nullptr);
  Shot("BigBomb_falls.png");
  // The bomb blows up 3 s after it starts to fall; the extra 0.1 s puts the check safely behind
  // that moment.
  StepSeconds(float(spawned + fuse->time + 3.0 + 0.1 - world->time().time));
  EXPECT_FALSE(ref.Get()) << "blown up 3 s after it fell";
  EXPECT_FALSE(chute.Get()) << "the parachute is gone too";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
