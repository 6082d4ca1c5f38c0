// The knife in the game scene as a player meets it: dragged out of the catalogue, pressed to open
// the edged-weapon panel, held still while the finger is down, taken into a ragdoll's hand when let
// go near one, and cutting the ragdolls it hits.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/camera/CameraController.h"
#include "game/health/DropBlodInstanse.h"
#include "game/health/PlayerHP.h"
#include "game/items/KnifeConnection.h"
#include "game/items/KnifeController.h"
#include "game/items/KnifeDamage.h"
#include "game/items/KnifeInput.h"
#include "game/ragdoll/PlayerHold.h"
#include "tests/game/ItemSceneFixture.h"

using namespace eng;
using game::BlocksNames;
using game::KnifeConnection;
using game::PlayerHP;

namespace {

constexpr BlocksNames kKnife = BlocksNames::unlockOnStart;

class KnifeScene : public test::ItemScene {
 protected:
  // The view held still with the ground across the middle of the screen, clear of the catalogue
  // along the bottom and the panels on the left.
  void SetUp() override {
    ItemScene::SetUp();
    world->FindObjectOfType<game::CameraController>()->SetEnabled(false);
    cam().transform().SetPosition({0.f, 1.5f, -10.f});
    Step();
  }
  game::KnifeController& panel() { return *world->FindObjectOfType<game::KnifeController>(); }
  GameObject& knifePanel() { return *switcher()._edgedWeaponsController.Get(); }
  static KnifeConnection& Con(GameObject& k) { return *k.GetComponent<KnifeConnection>(); }
  static Rigidbody2D& Body(GameObject& k) { return *k.GetComponent<Rigidbody2D>(); }
  static glm::vec2 At(GameObject& go) { return glm::vec2(go.transform().position()); }
  static bool Locked(GameObject& k) { return Body(k).constraints() == RigidbodyConstraints2D::FreezeAll; }
  // Where on the screen a press takes the knife: its grip.
  glm::vec2 GripOf(GameObject& k) { return ScreenOf(glm::vec2(k.transform().TransformPoint({-0.3f, 0.f, 0.f}))); }

  GameObject* Knife(glm::vec2 at, int settle = 60) {
    GameObject* k = Place(kKnife, at);
    if (k) Step(settle);
    return k;
  }
  // A ragdoll lying on the ground near x, and its first hand.
  GameObject* Ragdoll(float x, GameObject** hand) {
    GameObject* doll = Place(BlocksNames::Scientist, {x, 2.5f});
    if (!doll) return nullptr;
    Step(150);
    *hand = nullptr;
    if (auto* h = doll->GetComponentInChildren<game::PlayerHold>()) *hand = &h->gameObject();
    return doll;
  }
  static int JointsTo(GameObject& hand, Rigidbody2D& item) {
    int n = 0;
    for (FixedJoint2D* j : hand.GetComponents<FixedJoint2D>()) n += j->connectedBody() == &item;
    return n;
  }
};

}  // namespace

TEST_F(KnifeScene, EveryBladeCardSpawnsItsBladeWhichOpensTheEdgedWeaponPanel) {
  ShowPage(content::ItemKind::Blade);
  std::vector<GameObject*> blades;
  float x = -3.f;
  for (const content::CatalogueEntry& row : content::CatalogueTable()) {
    if (row.kind != content::ItemKind::Blade) continue;
    SCOPED_TRACE(std::string(row.displayName));
    game::CreateItem* card = nullptr;
    for (game::CreateItem* c : world->FindObjectsOfType<game::CreateItem>())
      if (c->_path == row.templatePath) card = c;
    ASSERT_NE(card, nullptr) << "a card of its own";
    Drag(Centre(card->gameObject()), ScreenOf({x, 3.f}));
    GameObject* blade = card->spawnedObject.Get();
    ASSERT_NE(blade, nullptr) << "the card's drag spawns it";
    Step(90);
    EXPECT_NE(blade->GetComponent<game::KnifeInput>(), nullptr);
    EXPECT_NE(blade->GetComponent<game::KnifeDamage>(), nullptr);
    EXPECT_EQ(blade->layer, world->layers().NameToLayer("Gun"));
    EXPECT_LT(At(*blade).y, 0.5f) << "lies on the ground";
    EXPECT_GT(At(*blade).y, -0.2f);
    Tap(GripOf(*blade));
    EXPECT_TRUE(knifePanel().activeInHierarchy());
    EXPECT_EQ(panel()._knifeConnection.Get(), &Con(*blade));
    const float angle = Angle(*blade);
    PressButton(panel()._freezeToggle->gameObject());
    EXPECT_TRUE(Con(*blade).IsFreeze());
    PressButton(panel()._rotateRight->gameObject());
    EXPECT_NEAR(AngleApart(Angle(*blade), angle - 15.f), 0.f, 0.5f);
    PressButton(panel()._rotateLeft->gameObject());
    PressButton(panel()._rotateLeft->gameObject());
    EXPECT_NEAR(AngleApart(Angle(*blade), angle + 15.f), 0.f, 0.5f);
    blades.push_back(blade);
    x += 2.5f;
  }
  ASSERT_EQ(blades.size(), 3u);
  // Each its own thing: its own weight and its own cut.
  for (size_t i = 0; i < blades.size(); ++i)
    for (size_t j = i + 1; j < blades.size(); ++j) {
      EXPECT_NE(Body(*blades[i]).mass(), Body(*blades[j]).mass());
      EXPECT_NE(blades[i]->GetComponent<game::KnifeDamage>()->_damageScale,
                blades[j]->GetComponent<game::KnifeDamage>()->_damageScale);
    }
  // A close look at them.
  cam().orthographicSize = 2.f;
  cam().transform().SetPosition({-0.5f, 0.8f, -10.f});
  Step();
  EXPECT_TRUE(app->renderer().SaveScreenshot("Blades.png"));
}

TEST_F(KnifeScene, AnUnfrozenKnifeIsHeldStillWhileTheFingerIsDownAndAFrozenOneStaysLocked) {
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    GameObject* knife = Knife({frozen ? 4.f : -4.f, 1.f});
    ASSERT_NE(knife, nullptr);
    if (frozen) Con(*knife).SetIsFreeze(true);
    const glm::vec2 grip = GripOf(*knife);
    Down(grip);
    EXPECT_TRUE(Locked(*knife)) << "held while the finger is down";
    // Held above the ground: it does not fall, the drag still moves it.
    Drag(grip, grip + glm::vec2(0.f, 200.f), 6, false);
    const float heldAt = At(*knife).y;
    EXPECT_GT(heldAt, 2.f);
    Step(30);
    EXPECT_NEAR(At(*knife).y, heldAt, 0.01f) << "physics does not move it while held";
    EXPECT_TRUE(Locked(*knife));
    Up(grip + glm::vec2(0.f, 200.f));
    EXPECT_EQ(Locked(*knife), frozen) << "let go: free again unless frozen";
    Step(60);
    if (frozen) {
      EXPECT_NEAR(At(*knife).y, heldAt, 0.01f);
    } else {
      EXPECT_LT(At(*knife).y, 0.5f) << "fell";
    }
  }
}

TEST_F(KnifeScene, SelectingAFreeKnifeAfterAFrozenOneStillHoldsItWhileTheFingerIsDown) {
  GameObject* frozen = Knife({-4.f, 1.f});
  GameObject* free = Knife({4.f, 1.f});
  ASSERT_TRUE(frozen && free);
  Tap(GripOf(*frozen));
  PressButton(panel()._freezeToggle->gameObject());
  ASSERT_TRUE(Con(*frozen).IsFreeze());
  ASSERT_TRUE(panel()._freezeToggle->isOn());
  // The panel turns its toggle off for the free knife and writes that back into it.
  Down(GripOf(*free));
  EXPECT_FALSE(panel()._freezeToggle->isOn());
  EXPECT_FALSE(Con(*free).IsFreeze());
  EXPECT_TRUE(Locked(*free)) << "the hold outlasts the panel's write-back";
  Up(GripOf(*free));
  EXPECT_FALSE(Locked(*free));
  EXPECT_TRUE(Locked(*frozen));
}

TEST_F(KnifeScene, AKnifeLetGoWithinReachOfARagdollsHandIsTakenIntoIt) {
  GameObject* hand = nullptr;
  GameObject* doll = Ragdoll(0.f, &hand);
  ASSERT_TRUE(doll && hand);
  GameObject* knife = Knife({6.f, 1.f});
  ASSERT_NE(knife, nullptr);
  // Dragged to just over a unit and a half from the hand and let go.
  const glm::vec2 handAt = At(*hand);
  Drag(GripOf(*knife), ScreenOf(handAt + glm::vec2(1.2f, 1.3f) + glm::vec2(0.3f, 0.f)), 10);
  ASSERT_LT(glm::distance(At(*knife), handAt), 2.f) << At(*knife).x << "," << At(*knife).y << " hand " << handAt.x << "," << handAt.y;
  EXPECT_EQ(JointsTo(*hand, Body(*knife)), 1) << "the hand holds it";
  const float held = glm::distance(At(*knife), At(*hand));
  Step(120);
  EXPECT_NEAR(glm::distance(At(*knife), At(*hand)), held, 0.25f) << "and keeps it where it took it";
  // A press and release without moving runs the check again: one more joint. (The grip is in the
  // fist now, so the press goes on the blade.)
  Tap(ScreenOf(glm::vec2(knife->transform().TransformPoint({0.25f, 0.f, 0.f}))));
  EXPECT_EQ(JointsTo(*hand, Body(*knife)), 2);
  EXPECT_TRUE(app->renderer().SaveScreenshot("KnifeInHand.png"));
}

TEST_F(KnifeScene, AKnifeDraggedOutOfItsCardOntoAHandIsTakenIntoIt) {
  GameObject* hand = nullptr;
  GameObject* doll = Ragdoll(0.f, &hand);
  ASSERT_TRUE(doll && hand);
  ShowPage(content::ItemKind::Blade);
  game::CreateItem* card = Card(kKnife);
  ASSERT_NE(card, nullptr);
  Drag(Centre(card->gameObject()), ScreenOf(At(*hand) + glm::vec2(0.5f, 0.5f)), 10);
  GameObject* knife = card->spawnedObject.Get();
  ASSERT_NE(knife, nullptr);
  // Lying on its side the ragdoll has both hands in one place: either may be first to take it.
  int joints = 0;
  for (auto* h : doll->GetComponentsInChildren<game::PlayerHold>()) joints += JointsTo(h->gameObject(), Body(*knife));
  EXPECT_EQ(joints, 1) << "a hand took it at the card's release";
}

TEST_F(KnifeScene, AKnifeLetGoOutOfReachOfEveryHandStaysFree) {
  GameObject* hand = nullptr;
  GameObject* doll = Ragdoll(0.f, &hand);
  ASSERT_TRUE(doll && hand);
  GameObject* knife = Knife({8.f, 1.f});
  ASSERT_NE(knife, nullptr);
  const glm::vec2 target = At(*hand) + glm::vec2(3.f, 2.5f);
  Drag(GripOf(*knife), ScreenOf(target), 10);
  ASSERT_LT(glm::distance(At(*knife), target), 0.3f) << "it was dragged there";
  ASSERT_GT(glm::distance(At(*knife), At(*hand)), 2.5f);
  for (game::PlayerHold* h : doll->GetComponentsInChildren<game::PlayerHold>())
    EXPECT_EQ(JointsTo(h->gameObject(), Body(*knife)), 0);
}

TEST_F(KnifeScene, AKnifeDroppedOnARagdollCutsTheStruckPartAndItBleeds) {
  GameObject* hand = nullptr;
  GameObject* doll = Ragdoll(0.f, &hand);
  ASSERT_NE(doll, nullptr);
  GameObject* body = doll;  // the ragdoll's top object is its torso
  GameObject* knife = Place(kKnife, At(*body) + glm::vec2(0.f, 1.2f));
  ASSERT_NE(knife, nullptr);
  Step();
  Body(*knife).SetVelocity({0.f, -15.f});
  log.Clear();
  Step(20);
  EXPECT_TRUE(log.Contains("Нанесен урон игроку: ", LogLevel::Info));
  bool bleeding = false, hurt = false;
  for (PlayerHP* hp : doll->GetComponentsInChildren<PlayerHP>()) {
    hurt |= hp->hp() < hp->_maxHp;
    bleeding |= hp->gameObject().GetComponentInChildren<game::DropBlodInstanse>() != nullptr;
  }
  EXPECT_TRUE(hurt);
  EXPECT_TRUE(bleeding) << "a blood emitter on the struck part";
}

// A knife in a ragdoll's hand swung into that ragdoll's own body cuts nothing and meets nothing;
// the same knife swung into another ragdoll still cuts it.
TEST_F(KnifeScene, AHeldKnifeNeverCutsItsHolderButStillCutsOthers) {
  GameObject* hand = nullptr;
  GameObject* holder = Ragdoll(0.f, &hand);
  GameObject* otherHand = nullptr;
  GameObject* other = Ragdoll(5.f, &otherHand);
  ASSERT_TRUE(holder && hand && other);
  GameObject* knife = Knife({0.f, 4.f}, 1);
  ASSERT_NE(knife, nullptr);
  hand->GetComponent<game::PlayerHold>()->SetNewJoint(&Body(*knife));
  auto hurt = [](GameObject& doll) {
    float lost = 0.f;
    for (PlayerHP* hp : doll.GetComponentsInChildren<PlayerHP>()) lost += hp->_maxHp - hp->hp();
    return lost;
  };
  auto* physics = world->GetSystem<PhysicsWorld>();
  Collider2D* blade = knife->GetComponent<Collider2D>();
  ASSERT_TRUE(physics && blade);
  for (Collider2D* part : holder->GetComponentsInChildren<Collider2D>())
    EXPECT_TRUE(physics->GetIgnoreCollision(*blade, *part)) << part->gameObject().name;
  for (Collider2D* part : other->GetComponentsInChildren<Collider2D>())
    EXPECT_FALSE(physics->GetIgnoreCollision(*blade, *part)) << part->gameObject().name;

  Step(30);
  // The holder lifted by its hand and shaken up and down: the knife swings through its body
  // (shaking hurts the ragdoll by its own impacts; only a cut is the knife's). Each swing down
  // stops short of the ground, so the next press on the hand is on the world, not the catalogue.
  log.Clear();
  for (int i = 0; i < 3; ++i) {
    Drag(ScreenOf(At(*hand)), ScreenOf(At(*hand) + glm::vec2(-2.f, 4.f)), 2);
    Drag(ScreenOf(At(*hand)), ScreenOf(At(*hand) + glm::vec2(2.f, -2.f)), 2);
  }
  EXPECT_FALSE(log.Contains("Нанесен урон игроку: ")) << "the holder is not cut by its own knife";

  // The knife, still in the hand, dropped onto the other ragdoll: that one is cut.
  Step(60);
  log.Clear();
  const float otherBefore = hurt(*other);
  Body(*knife).SetPosition(At(*other) + glm::vec2(0.f, 1.2f));
  Body(*knife).SetVelocity({0.f, -15.f});
  Step(20);
  EXPECT_TRUE(log.Contains("Нанесен урон игроку: ")) << "another ragdoll is cut";
  EXPECT_GT(hurt(*other), otherBefore);
}

TEST_F(KnifeScene, PanelOperationsWithNoLiveKnifeWarnAndDestroyStillClosesThePanels) {
  GameObject* knife = Knife({0.f, 1.f});
  ASSERT_NE(knife, nullptr);
  struct Case {
    const char* name;
    void (*op)(game::KnifeController&);
  };
  const Case cases[] = {{"rotate right", [](game::KnifeController& p) { p.Rotate(-1); }},
                        {"rotate left", [](game::KnifeController& p) { p.Rotate(1); }},
                        {"freeze", [](game::KnifeController& p) { p.Freeze(true); }}};
  for (bool destroyedSelection : {false, true}) {
    if (destroyedSelection) {
      GameObject* gone = Knife({4.f, 1.f}, 2);
      ASSERT_NE(gone, nullptr);
      Tap(GripOf(*gone));
      gone->Destroy();
      Step();
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (destroyedSelection ? " after destroy" : ""));
      log.Clear();
      const glm::vec2 at = At(*knife);
      const float angle = Angle(*knife);
      c.op(panel());
      Step();
      EXPECT_TRUE(log.Contains("Не выбрано Оружие", LogLevel::Warning));
      EXPECT_FALSE(Con(*knife).IsFreeze());
      EXPECT_LT(glm::length(At(*knife) - at), 0.01f);
      EXPECT_LT(AngleApart(Angle(*knife), angle), 0.1f);
    }
    knifePanel().SetActive(true);
    panel().DestroyKnife();
    EXPECT_FALSE(knifePanel().activeSelf());
    EXPECT_NE(knife->GetComponent<KnifeConnection>(), nullptr);
  }
  // With a live selection, destroy closes the panels and removes it.
  Tap(GripOf(*knife));
  ASSERT_TRUE(knifePanel().activeInHierarchy());
  Ref<GameObject> ref(knife);
  PressButton(panel()._destroyGunBtn->gameObject());
  Step();
  EXPECT_FALSE(ref.Get());
  EXPECT_FALSE(knifePanel().activeSelf());
}
