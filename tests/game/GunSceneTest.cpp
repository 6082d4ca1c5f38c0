// Guns in the game scene as a player meets them: dragged out of the catalogue, pressed to open the
// gun panel, fired from the panel at a ragdoll, dropped into a ragdoll's hand.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueTable.h"
#include "content/ragdolls/RagdollTemplates.h"
#include "content/scenes/FireButtonLight.h"
#include "engine/audio/Audio.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/catalogue/BlocksNames.h"
#include "game/effects/AudioManager.h"
#include "game/health/PlayerHP.h"
#include "game/items/BulletCollisions.h"
#include "game/items/GunConnection.h"
#include "game/items/GunsController.h"
#include "game/ragdoll/PlayerHold.h"
#include "tests/game/ItemSceneFixture.h"

using namespace eng;
using game::BlocksNames;

namespace {

// Fixture that drives guns through drags and presses in the game scene and then reads the outcome
// from component state: the panel's selected connection, the health of a ragdoll's parts, the
// bullets among the world's root objects and the audio system's record of plays.
class GunScene : public test::ItemScene {
 protected:
  void SetUp() override {
    // The base goes first because the lookup below needs the world it sets up. If no
    // GunsController is found, the fatal assertion keeps the test body from running, so the tests
    // can use panel unchecked.
    ItemScene::SetUp();
    panel = world->FindObjectOfType<game::GunsController>();
    ASSERT_NE(panel, nullptr);
  }
  // A drag that is held still a moment at its end before it lets go: the item is dropped, not thrown.
  void DragAndHold(glm::vec2 from, glm::vec2 to) {
    Drag(from, to, 8, false);
    Step(20);
    Up(to);
  }
  GameObject* Ragdoll(glm::vec2 at) { return Place(BlocksNames::Scientist, at); }
  // Sums over the whole body, so a test can see that a bullet hurt the ragdoll without knowing
  // which part it struck.
  float TotalHealth(GameObject& ragdoll) {
    float sum = 0;
    for (game::PlayerHP* hp : ragdoll.GetComponentsInChildren<game::PlayerHP>()) sum += hp->hp();
    return sum;
  }
  // Looks at root objects only, and skips those already marked for destruction, which stay listed
  // until the engine removes them.
  int LiveBullets() {
    int n = 0;
    for (GameObject* go : world->RootObjects())
      if (go->GetComponent<game::BulletCollisions>() && !go->IsDestroying()) ++n;
    return n;
  }
  // Plays of one of the sound manager's clips.
  int Plays(AudioClipRef game::AudioManager::*clip) {
    // The clip is given as a pointer to a member of the manager, but plays are matched by the
    // clip's name. A missing manager or unset clip gives -1, so it can't pass for zero plays.
    game::AudioManager* manager = game::AudioManager::Instance.Get();
    if (!manager || !(manager->*clip)) return -1;
    int n = 0;
    for (const AudioPlay& p : world->GetSystem<AudioSystem>()->Plays()) n += p.clip == (manager->*clip)->name();
    return n;
  }
  GameObject& gunPanel() { return *switcher()._gunsController.Get(); }

  game::GunsController* panel = nullptr;
};

}  // namespace

TEST_F(GunScene, EveryGunCardShowsItsGunAndSpawnsItByADrag) {
  ShowPage(content::ItemKind::Gun);
  // Drop points start at -7 and move 2.3 to the right per gun, so seven guns end at 6.8 and lie
  // side by side in the screenshot.
  float x = -7.f;
  for (const content::CatalogueEntry& row : content::CatalogueTable()) {
    if (row.kind != content::ItemKind::Gun) continue;
    game::CreateItem* card = Card(row.name);
    ASSERT_NE(card, nullptr) << row.displayName;
    ASSERT_TRUE(card->_isLock == false) << row.displayName << " is free to spawn";
    DragAndHold(Centre(card->gameObject()), ScreenOf({x, 2.f}));
    GameObject* gun = card->spawnedObject.Get();
    ASSERT_NE(gun, nullptr) << row.displayName;
    EXPECT_NE(gun->GetComponent<game::GunConnection>(), nullptr);
    x += 2.3f;
  }
  // One and a half seconds for the dropped guns to settle before the picture is taken.
  Step(90);
  EXPECT_TRUE(app->renderer().SaveScreenshot("Guns.png"));
}

TEST_F(GunScene, AGunDraggedFromItsCardIsSelectedAndFiresFromThePanelIntoARagdoll) {
  ShowPage(content::ItemKind::Gun);
  game::CreateItem* card = Card(BlocksNames::AK47);
  ASSERT_NE(card, nullptr);
  DragAndHold(Centre(card->gameObject()), ScreenOf({-3.f, 1.f}));
  GameObject* gun = card->spawnedObject.Get();
  ASSERT_NE(gun, nullptr);
  GameObject* ragdoll = Ragdoll({0.5f, 1.f});
  ASSERT_NE(ragdoll, nullptr);
  Step(120);  // both come to rest on the ground
  // Frozen in the air up to the ragdoll's left, aimed at its torso.
  auto* con = gun->GetComponent<game::GunConnection>();
  const glm::vec2 torso(ragdoll->transform().position());
  // The gun sits 2.5 left of and 1.2 above the torso, so aim is (2.5, -1.2) and the angle about
  // -25.6 degrees. An unturned gun fires towards +x, so this angle alone points it at the torso.
  const glm::vec2 from = torso + glm::vec2(-2.5f, 1.2f);
  const glm::vec2 aim = torso - from;
  gun->transform().SetPosition(glm::vec3(from, 0.f));
  gun->transform().SetRotation(QuatFromZ(glm::degrees(std::atan2(aim.y, aim.x))));
  // Without the freeze, gravity would pull the gun off its aim during the steps that follow. It is
  // set on the connection and not by the toggle, so the toggle check below shows that the panel
  // reads the gun's state when it is selected.
  con->SetIsFreeze(true);
  Step(2);
  Tap(ScreenOf(glm::vec2(gun->transform().position())));
  ASSERT_TRUE(gunPanel().activeInHierarchy()) << "a press on the gun opens the gun panel";
  EXPECT_EQ(panel->_gunConnection.Get(), con);
  EXPECT_TRUE(panel->_freezeToggle->isOn()) << "the toggle shows the gun's freeze";
  ASSERT_TRUE(con->IsFreeze());
  // Taken after the ragdoll has come to rest, so harm from its fall doesn't count as bullet
  // damage.
  const float health = TotalHealth(*ragdoll);
  // Twenty-four presses of a turn button (15 degrees each) bring it back round to its aim.
  const float aimed = EulerFromQuat(gun->transform().rotation()).z;
  Tap(Centre(panel->_rotateLeft->gameObject()));
  // The remainder by 360 makes equal headings compare equal: 349.4 and -10.6 differ by 360, which
  // comes out as 0.
  EXPECT_NEAR(std::remainder(EulerFromQuat(gun->transform().rotation()).z - aimed - 15.f, 360.f), 0.f, 0.5f);
  // With the press above this makes 24 turns of 15 degrees, a full 360, so the shot below flies
  // along the original aim.
  for (int i = 0; i < 23; ++i) Tap(Centre(panel->_rotateLeft->gameObject()));
  EXPECT_NEAR(std::remainder(EulerFromQuat(gun->transform().rotation()).z - aimed, 360.f), 0.f, 0.5f);
  Tap(Centre(panel->_oneShotBtn->gameObject()));
  EXPECT_EQ(Plays(&game::AudioManager::ShootGun), 1) << "a single shot from the panel";
  Step(10);
  EXPECT_LT(TotalHealth(*ragdoll), health) << "the bullet hit the ragdoll";
  auto* light = panel->_shotsBtn->gameObject().GetComponent<content::FireButtonLight>();
  ASSERT_NE(light, nullptr);
  auto* fireImage = panel->_shotsBtn->gameObject().GetComponent<Image>();
  // The plain sprite is checked before the press, so the lit one found later is a real change.
  EXPECT_EQ(fireImage->sprite, light->plain);
  Tap(Centre(panel->_shotsBtn->gameObject()));
  EXPECT_TRUE(con->IsShooting());
  Step(20);
  EXPECT_EQ(fireImage->sprite, light->lit) << "the button is lit while the gun fires";
  EXPECT_TRUE(app->renderer().SaveScreenshot("GunFiring.png"));
  Step(40);
  Tap(Centre(panel->_shotsBtn->gameObject()));
  EXPECT_FALSE(con->IsShooting());
  // The firing flag is checked straight after the tap, the sprite after one more step.
  Step();
  EXPECT_EQ(fireImage->sprite, light->plain);
  // The single shot played this clip too, so more than 8 plays means at least eight shots from
  // about a second of continuous fire.
  EXPECT_GT(Plays(&game::AudioManager::shootRifle), 8);
  EXPECT_LT(TotalHealth(*ragdoll), health - 20.f);
  Step(60);
  EXPECT_EQ(LiveBullets(), 0) << "every bullet hit something";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GunScene, AGunDroppedNearARagdollsHandIsTakenIntoIt) {
  GameObject* ragdoll = Ragdoll({2.f, 1.f});
  ASSERT_NE(ragdoll, nullptr);
  Step(120);
  game::PlayerHold* hand = ragdoll->GetComponentInChildren<game::PlayerHold>();
  ASSERT_NE(hand, nullptr);
  ShowPage(content::ItemKind::Gun);
  game::CreateItem* card = Card(BlocksNames::SCAR);
  ASSERT_NE(card, nullptr);
  // Dropped six units from the ragdoll, so that this first release leaves the gun on the ground
  // and the joint found later comes from the second drag.
  DragAndHold(Centre(card->gameObject()), ScreenOf({-4.f, 2.f}));
  GameObject* gun = card->spawnedObject.Get();
  ASSERT_NE(gun, nullptr);
  Step(60);
  // Picked up off the ground and let go just beside the hand.
  const glm::vec2 near = glm::vec2(hand->transform().position()) + glm::vec2(-0.8f, 0.4f);
  DragAndHold(ScreenOf(glm::vec2(gun->transform().position())), ScreenOf(near));
  std::vector<FixedJoint2D*> joints;
  // Joints are gathered from all the ragdoll's hands, since the one that takes the gun need not be
  // the one it was dropped beside. Exactly one joint means a single hand took it, once.
  for (game::PlayerHold* h : ragdoll->GetComponentsInChildren<game::PlayerHold>())
    for (FixedJoint2D* j : h->gameObject().GetComponents<FixedJoint2D>()) joints.push_back(j);
  ASSERT_EQ(joints.size(), 1u);
  EXPECT_EQ(joints[0]->connectedBody(), gun->GetComponent<Rigidbody2D>());
  Step(120);
  EXPECT_TRUE(app->renderer().SaveScreenshot("GunInHand.png"));
  // The hand still holds it after two seconds of physics.
  EXPECT_LT(glm::length(glm::vec2(gun->transform().position() - joints[0]->transform().position())), 1.5f);
}

TEST_F(GunScene, FromTheCardsSpawnThatIsDueAnAdvertisementTheGunPanelShowsTheAdButton) {
  ShowPage(content::ItemKind::Gun);
  game::CreateItem* card = Card(BlocksNames::MINIGUN);
  ASSERT_NE(card, nullptr);
  // Pins the content value that the i == 1 checks rest on: with an advertisement due every second
  // spawn, the first gun is unmarked and the second is marked.
  ASSERT_EQ(content::FindCatalogueEntry(BlocksNames::MINIGUN)->howOftenAds, 2);
  std::vector<GameObject*> guns;
  for (float x : {-4.f, 0.f}) {
    DragAndHold(Centre(card->gameObject()), ScreenOf({x, 2.f}));
    // The card's reference is read after each drag because the next spawn replaces it.
    guns.push_back(card->spawnedObject.Get());
    ASSERT_NE(guns.back(), nullptr);
  }
  Step(90);
  for (size_t i = 0; i < guns.size(); ++i) {
    auto* con = guns[i]->GetComponent<game::GunConnection>();
    // Freezing holds the gun where the tap is aimed.
    con->SetIsFreeze(true);
    Step();
    Tap(ScreenOf(glm::vec2(guns[i]->transform().position())));
    // Confirms which gun is selected first, so the advertisement button is judged for the right
    // one.
    ASSERT_EQ(panel->_gunConnection.Get(), con) << i;
    EXPECT_EQ(con->adMark.NeedShowAds, i == 1) << "the second spawn is due an advertisement";
    EXPECT_EQ(panel->AdsBtn->gameObject().activeInHierarchy(), i == 1) << i;
  }
  EXPECT_TRUE(app->renderer().SaveScreenshot("GunPanelAd.png"));
  // Firing leaves the mark as it was.
  Tap(Centre(panel->_oneShotBtn->gameObject()));
  EXPECT_TRUE(guns[1]->GetComponent<game::GunConnection>()->adMark.NeedShowAds);
}
