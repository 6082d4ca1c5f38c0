// Aiming a gun or a blade from its panel: the turn buttons turn it 15 degrees a press, and the
// mirror button turns it to face the other way as seen on the screen, so a gun dropped pointing
// right fires to the left; in a ragdoll's hand both happen about the grip and the hand goes on
// holding it the new way. Blocks keep their 30-degree turns.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/camera/CameraController.h"
#include "game/items/BlockConnection.h"
#include "game/items/BlockController.h"
#include "game/items/BulletCollisions.h"
#include "game/items/GripPoint.h"
#include "game/items/GunConnection.h"
#include "game/items/GunsController.h"
#include "game/items/ItemAim.h"
#include "game/items/KnifeConnection.h"
#include "game/items/KnifeController.h"
#include "game/ragdoll/PlayerConnection.h"
#include "game/ragdoll/PlayerHold.h"
#include "tests/game/ItemSceneFixture.h"

using namespace eng;
using game::BlocksNames;

namespace {

class Aim : public test::ItemScene {
 protected:
  void SetUp() override {
    ItemScene::SetUp();
    world->FindObjectOfType<game::CameraController>()->SetEnabled(false);
    guns = world->FindObjectOfType<game::GunsController>();
    blades = world->FindObjectOfType<game::KnifeController>();
    ASSERT_TRUE(guns && blades);
  }
  // A gun hanging still in the air, level and pointing right, selected in its panel.
  GameObject* FrozenGun(glm::vec2 at) {
    GameObject* gun = Place(BlocksNames::AWP, at);
    Step(2);
    auto* con = gun->GetComponent<game::GunConnection>();
    con->SetIsFreeze(true);
    con->Connect();
    Step();
    return gun;
  }
  // The velocity of the one bullet the next shot makes.
  glm::vec2 ShotVelocity(game::GunConnection& con) {
    con.MakeShot();
    glm::vec2 v(0.f);
    int bullets = 0;
    for (GameObject* go : world->RootObjects())
      if (go->GetComponent<game::BulletCollisions>() && !go->IsDestroying()) {
        v = go->GetComponent<Rigidbody2D>()->velocity();
        go->Destroy();
        ++bullets;
      }
    EXPECT_EQ(bullets, 1);
    Step();
    return v;
  }
  static glm::vec2 Muzzle(GameObject& gun) { return glm::vec2(gun.transform().children().front()->position()); }
  static glm::vec2 Grip(GameObject& item) {
    return glm::vec2(item.transform().TransformPoint(glm::vec3(item.GetComponent<game::GripPoint>()->point, 0.f)));
  }
  static glm::vec2 Palm(const game::PlayerHold& hand) {
    return glm::vec2(hand.transform().TransformPoint(glm::vec3(hand.holdPoint, 0.f)));
  }
  static int JointsTo(const game::PlayerHold& hand, const Rigidbody2D* item) {
    int n = 0;
    for (FixedJoint2D* j : hand.gameObject().GetComponents<FixedJoint2D>()) n += j->connectedBody() == item && !j->isBroken();
    return n;
  }

  game::GunsController* guns = nullptr;
  game::KnifeController* blades = nullptr;
};

TEST_F(Aim, AMirroredGunPointsAndFiresToTheLeftAndMirroredAgainToTheRight) {
  GameObject* gun = FrozenGun({0.f, 3.f});
  auto& con = *gun->GetComponent<game::GunConnection>();
  const glm::vec2 origin(gun->transform().position());
  const Bounds2D before = gun->GetComponent<Collider2D>()->bounds();
  ASSERT_GT(Muzzle(*gun).x, origin.x + 0.5f) << "out of the catalogue it points right";
  const float muzzleHeight = Muzzle(*gun).y;
  EXPECT_GT(ShotVelocity(con).x, 100.f);
  ASSERT_NE(guns->_mirrorBtn.Get(), nullptr);
  PressButton(guns->_mirrorBtn->gameObject());
  Step(2);
  EXPECT_TRUE(game::IsMirrored(*gun));
  EXPECT_LT(Muzzle(*gun).x, origin.x - 0.5f) << "the muzzle is on the left";
  EXPECT_NEAR(Muzzle(*gun).y, muzzleHeight, 0.005f) << "and at the same height: up stays up";
  const glm::vec2 v = ShotVelocity(con);
  EXPECT_LT(v.x, -100.f) << "it fires to the left";
  EXPECT_NEAR(v.y, 0.f, 1.f);
  // The collider mirrored with the picture: its box is the first one reflected about the origin.
  const Bounds2D after = gun->GetComponent<Collider2D>()->bounds();
  EXPECT_NEAR(after.min.x, 2.f * origin.x - before.max.x, 0.01f);
  EXPECT_NEAR(after.max.x, 2.f * origin.x - before.min.x, 0.01f);
  EXPECT_NEAR(after.min.y, before.min.y, 0.01f);
  // Turned up 15 degrees while mirrored, it aims up and to the left.
  PressButton(guns->_rotateRight->gameObject());
  Step(2);
  const glm::vec2 up = ShotVelocity(con);
  EXPECT_NEAR(glm::degrees(std::atan2(up.y, -up.x)), 15.f, 0.5f) << "the right button lifts a gun facing left";
  PressButton(guns->_rotateLeft->gameObject());
  PressButton(guns->_mirrorBtn->gameObject());
  Step(2);
  EXPECT_FALSE(game::IsMirrored(*gun));
  EXPECT_GT(ShotVelocity(con).x, 100.f) << "twice is back to the right";
  EXPECT_NEAR(gun->GetComponent<Collider2D>()->bounds().min.x, before.min.x, 0.01f);
  Shot("Aim_GunMirrored.png");
}

// One press turns a gun or a blade 15 degrees; twenty-four bring it round; a block still turns 30.
TEST_F(Aim, GunsAndBladesTurnFifteenDegreesAPressAndBlocksThirty) {
  struct Row {
    BlocksNames item;
    float step;
  };
  float x = -4.f;
  for (const Row& r : {Row{BlocksNames::SCAR, 15.f}, Row{BlocksNames::unlockOnStart, 15.f}, Row{BlocksNames::StoneBlockBig, 30.f}}) {
    SCOPED_TRACE(std::string(game::BlocksNamesName(r.item)));
    GameObject* item = Place(r.item, {x, 3.f});
    x += 4.f;
    Step(2);
    Ref<Button> left, right;
    if (auto* c = item->GetComponent<game::GunConnection>()) {
      c->SetIsFreeze(true);
      c->Connect();
      left = guns->_rotateLeft;
      right = guns->_rotateRight;
    } else if (auto* k = item->GetComponent<game::KnifeConnection>()) {
      k->SetIsFreeze(true);
      k->Connect();
      left = blades->_rotateLeft;
      right = blades->_rotateRight;
    } else {
      auto* b = item->GetComponent<game::BlockConnection>();
      b->SetIsFreeze(true);
      b->Connect();
      auto* panel = world->FindObjectOfType<game::BlockController>();
      left = panel->_rotateLeft;
      right = panel->_rotateRight;
    }
    Step();
    const float start = Angle(*item);
    PressButton(left->gameObject());
    EXPECT_NEAR(AngleApart(Angle(*item), start + r.step), 0.f, 0.05f);
    PressButton(right->gameObject());
    PressButton(right->gameObject());
    EXPECT_NEAR(AngleApart(Angle(*item), start - r.step), 0.f, 0.05f);
    for (int i = 1; i < int(360.f / r.step); ++i) PressButton(right->gameObject());
    EXPECT_NEAR(AngleApart(Angle(*item), start), 0.f, 0.05f) << "a whole turn";
  }
}

// In a hand: turned and mirrored about the grip, and held that way, the gun fires where it was aimed.
TEST_F(Aim, AGunInAHandTurnsAndMirrorsAboutItsGripAndTheHandHoldsItThatWay) {
  GameObject* doll = Place(BlocksNames::Scientist, {0.f, 3.f});
  Step();
  doll->GetComponent<game::PlayerConnection>()->SetIsFreeze(true);  // standing still, arms and all
  Step(10);
  game::PlayerHold* hand = doll->GetComponentInChildren<game::PlayerHold>();
  GameObject* gun = Place(BlocksNames::SCAR, Palm(*hand) + glm::vec2(0.2f, 0.1f));
  Step(2);
  auto* rb = gun->GetComponent<Rigidbody2D>();
  ASSERT_NE(hand->SetNewJoint(rb), nullptr);
  Step(30);
  auto& con = *gun->GetComponent<game::GunConnection>();
  con.Connect();
  Step();
  const auto* handBody = hand->gameObject().GetComponent<Rigidbody2D>();
  const float held = Angle(*gun) - handBody->rotation();
  ASSERT_LT(glm::distance(Grip(*gun), Palm(*hand)), 0.05f);

  glm::vec2 grip = Grip(*gun);
  PressButton(guns->_rotateLeft->gameObject());
  EXPECT_LT(glm::distance(Grip(*gun), grip), 0.02f) << "turned about the grip (about its origin it would move 0.05)";
  Step(60);
  EXPECT_EQ(JointsTo(*hand, rb), 1);
  EXPECT_LT(glm::distance(Grip(*gun), Palm(*hand)), 0.05f) << "still in the fist";
  EXPECT_NEAR(AngleApart(Angle(*gun) - handBody->rotation(), held + 15.f), 0.f, 2.f) << "held at the new angle, not pulled back";

  const bool faced = game::IsMirrored(*gun);
  const float muzzleSide = Muzzle(*gun).x - Grip(*gun).x;
  grip = Grip(*gun);
  PressButton(guns->_mirrorBtn->gameObject());
  EXPECT_LT(glm::distance(Grip(*gun), grip), 0.02f) << "mirrored about the grip (about its origin it would move 0.3)";
  Step(60);
  EXPECT_NE(game::IsMirrored(*gun), faced);
  EXPECT_EQ(JointsTo(*hand, rb), 1) << "the hand still holds it";
  EXPECT_LT(glm::distance(Grip(*gun), Palm(*hand)), 0.05f) << "by its grip";
  EXPECT_LT((Muzzle(*gun).x - Grip(*gun).x) * muzzleSide, 0.f) << "the muzzle is on the other side of the hand now";
  const glm::vec2 v = ShotVelocity(con);
  EXPECT_LT(v.x * muzzleSide, 0.f) << "and it fires that way";
  Shot("Aim_HeldGunMirrored.png");
}

}  // namespace
