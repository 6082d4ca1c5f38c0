// A gun or blade taken by a ragdoll's hand sits in the fist: its grip at the palm, at the angle it
// was let go at, following the hand wherever the ragdoll is dragged; let go again it stays in the
// grip, and a second item never lands inside the first.
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueTable.h"
#include "content/ragdolls/RagdollBuild.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "game/camera/CameraController.h"
#include "game/items/GripPoint.h"
#include "game/items/HandCheck.h"
#include "game/ragdoll/PlayerHold.h"
#include "tests/game/ItemSceneFixture.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using game::BlocksNames;
using game::GripPoint;
using game::PlayerHold;

namespace {

float AngleApart(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.f);
  return std::min(d, 360.f - d);
}

glm::vec2 Palm(const PlayerHold& hand) { return glm::vec2(hand.transform().TransformPoint(glm::vec3(hand.holdPoint, 0.f))); }
glm::vec2 GripAt(const GameObject& item) {
  const GripPoint* g = item.GetComponent<GripPoint>();
  return glm::vec2(item.transform().TransformPoint(glm::vec3(g ? g->point : glm::vec2(0.f), 0.f)));
}
int JointsTo(const PlayerHold& hand, const Rigidbody2D* item) {
  int n = 0;
  for (FixedJoint2D* j : hand.gameObject().GetComponents<FixedJoint2D>()) n += j->connectedBody() == item && !j->isBroken();
  return n;
}
// The hand of this ragdoll that holds the item, or nullptr; fails the test when two do.
PlayerHold* HolderOf(GameObject& doll, const Rigidbody2D* item) {
  PlayerHold* found = nullptr;
  for (PlayerHold* h : doll.GetComponentsInChildren<PlayerHold>())
    if (JointsTo(*h, item) > 0) {
      EXPECT_EQ(found, nullptr) << "held by one hand only";
      found = h;
    }
  return found;
}
// Whether the bounding boxes of a's and b's colliders overlap: enough to tell an item lying in
// another from two items side by side.
bool BoxesOverlap(GameObject& a, GameObject& b) {
  for (Collider2D* ca : a.GetComponentsInChildren<Collider2D>())
    for (Collider2D* cb : b.GetComponentsInChildren<Collider2D>()) {
      Bounds2D x = ca->bounds(), y = cb->bounds();
      if (x.min.x < y.max.x && y.min.x < x.max.x && x.min.y < y.max.y && y.min.y < x.max.y) return true;
    }
  return false;
}

// ---------------------------------------------------------------------------------------------
// The hold itself, on a bare world: a hand with a palm and an item with a grip.

class GripHold : public test::WorldFixture {
 protected:
  void SetUp() override { physics = &world->AddSystem<PhysicsWorld>(); }
  PlayerHold* Hand(glm::vec2 at, float angle, glm::vec2 scale = {1.f, 1.f}) {
    GameObject* go = world->CreateObject("Hand");
    go->transform().SetPosition({at, 0.f});
    go->transform().SetRotation(QuatFromZ(angle));
    go->transform().SetLocalScale({scale, 1.f});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    go->AddComponent<BoxCollider2D>()->SetSize({0.12f, 0.36f});
    auto* hold = go->AddComponent<PlayerHold>();
    hold->holdPoint = content::kHandHoldPoint;
    return hold;
  }
  GameObject* Item(const char* name, glm::vec2 at, float angle, const glm::vec2* grip) {
    GameObject* go = world->CreateObject(name);
    go->transform().SetPosition({at, 0.f});
    go->transform().SetRotation(QuatFromZ(angle));
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>()->SetSize({1.f, 0.2f});
    if (grip) go->AddComponent<GripPoint>()->point = *grip;
    return go;
  }
  PhysicsWorld* physics = nullptr;
};

TEST_F(GripHold, AnItemWithAGripIsPutInTheStretchedTurnedHandsPalmAtTheAngleItWasLetGoAt) {
  PlayerHold* hand = Hand({1.f, 2.f}, 30.f, {1.5f, 1.5f});
  const glm::vec2 grip(-0.3f, -0.05f);
  GameObject* item = Item("Gun", {2.2f, 3.1f}, 170.f, &grip);
  Step();
  auto* rb = item->GetComponent<Rigidbody2D>();
  ASSERT_NE(hand->SetNewJoint(rb), nullptr);
  // The palm of a forearm stretched by half as much again is half as far again from its middle.
  const glm::vec2 palm = Palm(*hand);
  EXPECT_NEAR(glm::distance(palm, glm::vec2(1.f, 2.f)), 0.12f * 1.5f, 1e-3f);
  EXPECT_LT(glm::distance(GripAt(*item), palm), 1e-3f);
  EXPECT_LT(AngleApart(rb->rotation(), 170.f), 0.01f) << "not turned";
  // The joint keeps it there while the hand swings it round.
  hand->gameObject().GetComponent<Rigidbody2D>()->SetAngularVelocity(90.f);
  StepSeconds(1.0);
  EXPECT_LT(glm::distance(GripAt(*item), Palm(*hand)), 0.03f);
  EXPECT_LT(AngleApart(rb->rotation(), 170.f + hand->gameObject().GetComponent<Rigidbody2D>()->rotation() - 30.f), 1.f);
}

TEST_F(GripHold, AnItemWithoutAGripIsJoinedWhereItIs) {
  PlayerHold* hand = Hand({0.f, 0.f}, 0.f);
  GameObject* item = Item("Box", {1.2f, 0.5f}, 20.f, nullptr);
  Step();
  auto* rb = item->GetComponent<Rigidbody2D>();
  hand->SetNewJoint(rb);
  EXPECT_LT(glm::distance(rb->position(), glm::vec2(1.2f, 0.5f)), 1e-4f);
  EXPECT_NEAR(rb->rotation(), 20.f, 1e-3f);
}

TEST_F(GripHold, ASecondItemForABusyHandIsJoinedWhereItIsAndTheSameItemGoesBackIntoTheGrip) {
  PlayerHold* hand = Hand({0.f, 0.f}, 0.f);
  const glm::vec2 grip(-0.2f, -0.08f);
  GameObject* first = Item("First", {0.8f, 0.4f}, 0.f, &grip);
  GameObject* second = Item("Second", {1.5f, 1.f}, 45.f, &grip);
  Step();
  auto* a = first->GetComponent<Rigidbody2D>();
  auto* b = second->GetComponent<Rigidbody2D>();
  hand->SetNewJoint(a);
  ASSERT_LT(glm::distance(GripAt(*first), Palm(*hand)), 1e-3f);
  EXPECT_EQ(hand->InPalm(), a);
  EXPECT_TRUE(hand->CanGrip(*a));
  EXPECT_FALSE(hand->CanGrip(*b));
  const glm::vec2 firstAt = a->position();
  hand->SetNewJoint(b);
  EXPECT_LT(glm::distance(b->position(), glm::vec2(1.5f, 1.f)), 1e-4f) << "the palm is taken: joined where it is";
  EXPECT_NEAR(b->rotation(), 45.f, 1e-3f);
  EXPECT_LT(glm::distance(a->position(), firstAt), 1e-4f) << "the first is not moved";
  EXPECT_FALSE(BoxesOverlap(*first, *second));

  // The first dragged a little out of the fist and let go by the hand again: back into the grip,
  // on a second joint, so the two joints agree.
  a->SetPosition(firstAt + glm::vec2(0.3f, 0.2f));
  hand->SetNewJoint(a);
  EXPECT_EQ(JointsTo(*hand, a), 2);
  EXPECT_LT(glm::distance(GripAt(*first), Palm(*hand)), 1e-3f);

  EXPECT_EQ(hand->InPalm(), a);

  // Once the first is gone the palm is free again, and the second goes into it when let go again.
  first->Destroy();
  Step();
  EXPECT_EQ(hand->InPalm(), nullptr);
  EXPECT_TRUE(hand->CanGrip(*b));
  hand->SetNewJoint(b);
  EXPECT_LT(glm::distance(GripAt(*second), Palm(*hand)), 1e-3f);
  EXPECT_EQ(hand->InPalm(), b);
}

// ---------------------------------------------------------------------------------------------
// Every gun and blade of the catalogue in a ragdoll's hand in the game scene.

std::vector<std::string> HeldItemPaths() {
  std::vector<std::string> paths;
  for (const content::CatalogueEntry& e : content::CatalogueTable())
    if (e.kind == content::ItemKind::Gun || e.kind == content::ItemKind::Blade) paths.emplace_back(e.templatePath);
  return paths;
}

class GripScene : public test::ItemScene, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    ItemScene::SetUp();
    world->FindObjectOfType<game::CameraController>()->SetEnabled(false);
    cam().transform().SetPosition({0.f, 1.5f, -10.f});
    Step();
  }
  GameObject* PlacePath(const std::string& path, glm::vec2 at) {
    auto t = world->resources().LoadTemplate(path);
    return t ? world->Instantiate(t, glm::vec3(at, 0.f)) : nullptr;
  }
  // A ragdoll lying on the ground near x.
  GameObject* Ragdoll(float x) {
    GameObject* doll = Place(BlocksNames::Scientist, {x, 2.5f});
    if (doll) Step(150);
    return doll;
  }
  GameObject* Under(glm::vec2 at) { return world->GetSystem<EventSystem>()->Raycast(ScreenOf(at)).object.Get(); }
  // A close look at the hand, saved for the eye.
  void Shoot(const std::string& name, glm::vec2 at) {
    const glm::vec3 was = cam().transform().position();
    const float size = cam().orthographicSize;
    cam().transform().SetPosition({at, -10.f});
    cam().orthographicSize = 1.2f;
    Step();
    EXPECT_TRUE(app->renderer().SaveScreenshot(name));
    cam().transform().SetPosition(was);
    cam().orthographicSize = size;
  }
};

TEST(GripRows, TheTableCoversSevenGunsAndThreeBlades) { EXPECT_EQ(HeldItemPaths().size(), 10u); }

// A grip point off the item's picture would leave the fist closed on air beside it.
TEST_F(GripScene, EveryGripPointIsOnItsItemsOwnPicture) {
  float x = -4.f;
  for (const std::string& path : HeldItemPaths()) {
    SCOPED_TRACE(path);
    GameObject* item = PlacePath(path, {x += 1.f, 3.f});
    ASSERT_NE(item, nullptr);
    const GripPoint* grip = item->GetComponent<GripPoint>();
    const auto* sr = item->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(grip && sr && sr->sprite);
    const Sprite& s = *sr->sprite;
    const Rect& r = s.rect();
    const glm::vec2 px = glm::vec2(r.x, r.y) + s.pivot() * glm::vec2(r.width, r.height) + grip->point * s.pixelsPerUnit();
    ASSERT_TRUE(px.x >= r.x && px.y >= r.y && px.x < r.x + r.width && px.y < r.y + r.height) << px.x << "," << px.y;
    EXPECT_GT(s.texture()->GetPixel(int(px.x), int(px.y)).a, 0.9f) << "at pixel " << px.x << "," << px.y;
    EXPECT_LT(grip->point.x, 0.f) << "behind the middle, away from the muzzle or the tip";
  }
}

TEST_P(GripScene, TheItemSitsInTheFistFollowsTheDraggedRagdollAndStaysThereWhenLetGoAgain) {
  const std::string path = GetParam();
  GameObject* doll = Ragdoll(0.f);
  ASSERT_NE(doll, nullptr);
  PlayerHold* near = doll->GetComponentInChildren<PlayerHold>();
  ASSERT_NE(near, nullptr);
  // Let go a unit and a bit above the hand (a press and release without moving runs the check).
  GameObject* item = PlacePath(path, Palm(*near) + glm::vec2(0.3f, 1.1f));
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->GetComponent<GripPoint>(), nullptr);
  auto* rb = item->GetComponent<Rigidbody2D>();
  Step();
  ASSERT_EQ(Under(rb->position()), item) << "the press reaches the item";
  Tap(ScreenOf(rb->position()));
  PlayerHold* hand = HolderOf(*doll, rb);
  ASSERT_NE(hand, nullptr) << "a hand took it";
  ASSERT_EQ(JointsTo(*hand, rb), 1);
  EXPECT_LT(glm::distance(GripAt(*item), Palm(*hand)), 0.05f) << "the grip is in the palm";
  const auto* handBody = hand->gameObject().GetComponent<Rigidbody2D>();
  const float turn = rb->rotation() - handBody->rotation();

  // A second of physics on the ground: the joint holds it in the fist at the angle it took it.
  Step(60);
  EXPECT_EQ(JointsTo(*hand, rb), 1) << "the joint holds";
  EXPECT_LT(glm::distance(GripAt(*item), Palm(*hand)), 0.05f) << "the grip is in the palm";
  EXPECT_LT(AngleApart(rb->rotation() - handBody->rotation(), turn), 6.f) << "turned with the hand";
  Shoot("Grip_" + std::string(item->name) + ".png", Palm(*hand));

  // The ragdoll dragged by its body up and across: the item goes with the hand.
  const glm::vec2 before = rb->position();
  const glm::vec2 body(doll->transform().position());
  float worst = 0.f, sum = 0.f;
  Down(ScreenOf(body));
  for (int i = 1; i <= 40; ++i) {
    Queue(eng::InputEvent::MouseMove(ScreenOf(body + glm::vec2(2.5f, 2.f) * (float(i) / 40.f))));
    Step();
    const float off = glm::distance(GripAt(*item), Palm(*hand));
    worst = std::max(worst, off);
    sum += off;
  }
  Step(20);
  EXPECT_GT(glm::distance(rb->position(), before), 1.5f) << "it moved with the ragdoll";
  // Dragged at five units a second the joints give a little (a frame with no physics step
  // doubles the next jolt), but the grip stays on the fist, not a unit behind it.
  EXPECT_LT(sum / 40.f, 0.25f) << "it stays in the fist while dragged";
  EXPECT_LT(worst, 0.4f);
  Shoot("Grip_" + std::string(item->name) + "_lifted.png", Palm(*hand));
  Up(ScreenOf(body + glm::vec2(2.5f, 2.f)));
  Step(90);
  ASSERT_EQ(JointsTo(*hand, rb), 1) << "still held after the drag";
  EXPECT_LT(glm::distance(GripAt(*item), Palm(*hand)), 0.05f);

  // Pressed on its forward end and let go again by the hand: one more joint, still in the fist.
  glm::vec2 onItem = rb->position();
  for (float x = 0.45f; x > -0.05f && Under(onItem) != item; x -= 0.05f) onItem = rb->GetRelativePoint({x, 0.f});
  // (Where the holder lies over the whole item no press reaches it; its release runs the same check.)
  if (Under(onItem) == item) Tap(ScreenOf(onItem));
  else game::GiveToHandInReach(*rb);
  EXPECT_EQ(JointsTo(*hand, rb), 2) << "a second release adds a joint";
  Step(30);
  EXPECT_LT(glm::distance(GripAt(*item), Palm(*hand)), 0.05f) << "and does not move it out of the fist";
}

INSTANTIATE_TEST_SUITE_P(GunsAndBlades, GripScene, ::testing::ValuesIn(HeldItemPaths()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param.substr(info.param.rfind('/') + 1);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// A ragdoll with a gun in one fist takes a knife into the other; a third item, with both fists
// full, hangs where it was let go and lands in neither item.
TEST_F(GripScene, ASecondItemGoesToTheFreeHandAndAThirdNeverLandsInsideTheFirstTwo) {
  GameObject* doll = Ragdoll(0.f);
  ASSERT_NE(doll, nullptr);
  std::vector<PlayerHold*> hands = doll->GetComponentsInChildren<PlayerHold>();
  ASSERT_EQ(hands.size(), 2u);
  GameObject* gun = Place(BlocksNames::AK47, Palm(*hands[0]) + glm::vec2(0.2f, 1.1f));
  ASSERT_NE(gun, nullptr);
  auto* gunBody = gun->GetComponent<Rigidbody2D>();
  ASSERT_NE(game::GiveToHandInReach(*gunBody), nullptr);
  PlayerHold* gunHand = HolderOf(*doll, gunBody);
  ASSERT_NE(gunHand, nullptr);
  PlayerHold* other = gunHand == hands[0] ? hands[1] : hands[0];
  Step(30);
  const glm::vec2 gunAt = gunBody->position();

  GameObject* knife = PlacePath("Items/Blades/Knife", Palm(*gunHand) + glm::vec2(0.3f, 1.0f));
  ASSERT_NE(knife, nullptr);
  auto* knifeBody = knife->GetComponent<Rigidbody2D>();
  ASSERT_LT(glm::distance(knifeBody->position(), Palm(*other)), game::kHandReach) << "both hands are in reach";
  ASSERT_NE(game::GiveToHandInReach(*knifeBody), nullptr);
  EXPECT_EQ(JointsTo(*other, knifeBody), 1) << "the free hand took the knife";
  EXPECT_EQ(JointsTo(*gunHand, knifeBody), 0);
  EXPECT_LT(glm::distance(GripAt(*knife), Palm(*other)), 0.05f);
  EXPECT_LT(glm::distance(gunBody->position(), gunAt), 0.05f) << "the gun stays in its fist";

  // Both fists are full: a rifle let go above them is joined where it is.
  GameObject* rifle = Place(BlocksNames::SCAR, Palm(*gunHand) + glm::vec2(0.f, 1.4f));
  ASSERT_NE(rifle, nullptr);
  auto* rifleBody = rifle->GetComponent<Rigidbody2D>();
  const glm::vec2 rifleAt = rifleBody->position();
  ASSERT_FALSE(BoxesOverlap(*rifle, *gun) || BoxesOverlap(*rifle, *knife)) << "let go clear of both";
  ASSERT_NE(game::GiveToHandInReach(*rifleBody), nullptr);
  EXPECT_EQ(JointsTo(*gunHand, rifleBody) + JointsTo(*other, rifleBody), 1);
  EXPECT_LT(glm::distance(rifleBody->position(), rifleAt), 1e-4f) << "not pulled into a full fist";
  EXPECT_FALSE(BoxesOverlap(*rifle, *gun));
  EXPECT_FALSE(BoxesOverlap(*rifle, *knife));
  EXPECT_LT(glm::distance(GripAt(*gun), Palm(*gunHand)), 0.05f) << "the first two stay in their fists";
  EXPECT_LT(glm::distance(GripAt(*knife), Palm(*other)), 0.05f);
  Step(30);
  EXPECT_LT(glm::distance(GripAt(*gun), Palm(*gunHand)), 0.06f);
  EXPECT_LT(glm::distance(GripAt(*knife), Palm(*other)), 0.06f);
  EXPECT_FALSE(BoxesOverlap(*rifle, *gun));
}

}  // namespace
