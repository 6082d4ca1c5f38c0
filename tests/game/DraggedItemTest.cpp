// An item held by the finger is no weapon: swept fast through a heap of ragdolls it hurts, cuts and
// flings no one, it is still there and ends where it is let go; let go in full swing it keeps the
// capped throw speed; and a hand torn off by a lethal hit does not take it away.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/catalogue/BlocksNames.h"
#include "game/health/PlayerHP.h"
#include "game/items/DragInput.h"
#include "game/ragdoll/PlayerHold.h"
#include "tests/game/ItemSceneFixture.h"

using namespace eng;
using game::BlocksNames;

namespace {

struct HeldCase {
  const char* name;
  const char* templatePath;
  /// How far from where it was let go it may come to rest (a car rolls on its wheels).
  float rest = 0.8f;
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

template <class Base>
class DragFixture : public test::SceneFixture<Base> {
 protected:
  using test::SceneFixture<Base>::world;
  using test::SceneFixture<Base>::Place;
  using test::SceneFixture<Base>::StepSeconds;

  GameObject* PlacePath(const char* path, glm::vec2 at) {
    auto t = world->resources().LoadTemplate(path);
    return t ? world->Instantiate(t, glm::vec3(at, 0.f)) : nullptr;
  }
  /// Eight ragdolls dropped on one another just right of the middle, left to settle into a heap.
  void Heap() {
    for (int i = 0; i < 8; ++i) dolls.emplace_back(Place(BlocksNames::Scientist, {-0.5f + 0.3f * float(i % 3), 1.f + 1.2f * float(i)}));
    StepSeconds(2.5f);
    for (Ref<GameObject>& d : dolls) ASSERT_TRUE(d);
    parts = Parts();
    hinges = Hinges();
    for (Ref<GameObject>& d : dolls)
      for (game::PlayerHP* hp : d->GetComponentsInChildren<game::PlayerHP>()) health[hp->gameObject().InstanceId()] = hp->hp();
  }
  int Parts() {
    int n = 0;
    for (Ref<GameObject>& d : dolls)
      if (GameObject* g = d.Get()) n += int(g->GetComponentsInChildren<game::PlayerHP>().size());
    return n;
  }
  int Hinges() {
    int n = 0;
    for (Ref<GameObject>& d : dolls)
      if (GameObject* g = d.Get())
        for (HingeJoint2D* h : g->GetComponentsInChildren<HingeJoint2D>()) n += !h->IsDestroying();
    return n;
  }
  /// The parts that lost health since the heap settled (landing on one another hurts a little), by name.
  std::string Hurt() {
    std::string hurt;
    for (Ref<GameObject>& d : dolls)
      if (GameObject* g = d.Get())
        for (game::PlayerHP* hp : g->GetComponentsInChildren<game::PlayerHP>())
          if (hp->hp() < health[hp->gameObject().InstanceId()]) hurt += hp->gameObject().name + " ";
    return hurt;
  }
  /// The fastest any part of the heap moves.
  float Fastest() {
    float v = 0;
    for (Ref<GameObject>& d : dolls)
      if (GameObject* g = d.Get())
        for (Rigidbody2D* rb : g->GetComponentsInChildren<Rigidbody2D>()) v = std::max(v, glm::length(rb->velocity()));
    return v;
  }
  /// The pointer is moved from `from` to `to` over `frames` frames, one move a frame.
  void Sweep(glm::vec2 from, glm::vec2 to, int frames) {
    for (int i = 1; i <= frames; ++i) {
      this->Queue(InputEvent::MouseMove(glm::mix(from, to, float(i) / float(frames))));
      this->Step();
    }
  }

  std::vector<Ref<GameObject>> dolls;
  int parts = 0;
  int hinges = 0;
  std::map<uint64_t, float> health;
};

class DraggedItem : public DragFixture<::testing::TestWithParam<HeldCase>> {};
class HeldItemScene : public DragFixture<::testing::Test> {};

}  // namespace

// Pressed where it lies left of the heap, swept through it and back three times at about eighty
// units a second (a finger flicked across the screen), then held still right of it and let go.
TEST_P(DraggedItem, SweptFastThroughAHeapOfRagdollsItHurtsNoOneAndEndsWhereLetGo) {
  Heap();
  GameObject* placed = PlacePath(GetParam().templatePath, {-8.f, 2.f});
  ASSERT_NE(placed, nullptr);
  Ref<GameObject> item(placed);
  StepSeconds(1.f);
  auto* body = item->GetComponent<Rigidbody2D>();
  const glm::vec2 start = ScreenOf(body->position());
  const glm::vec2 right = ScreenOf({6.f, 1.f});
  const glm::vec2 left = ScreenOf({-7.f, 1.f});
  Down(start);
  Sweep(start, left, 4);
  for (int k = 0; k < 3; ++k) {
    Sweep(left, right, 10);
    Sweep(right, left, 10);
  }
  const glm::vec2 letGo = ScreenOf({5.f, 2.f});
  Sweep(left, letGo, 10);
  Step(40);
  ASSERT_TRUE(item) << "the item is still there";
  EXPECT_LT(glm::distance(body->position(), WorldOf(letGo)), 0.3f) << "held still, it is under the finger";
  Up(letGo);
  StepSeconds(1.5f);
  Shot(std::string("DraggedThroughHeap_") + GetParam().name + ".png");
  ASSERT_TRUE(item) << "the item is still there";
  EXPECT_LT(std::fabs(body->position().x - 5.f), GetParam().rest) << "dropped where it was let go";
  EXPECT_GT(body->position().y, -0.1f) << "on the ground, not in it";
  EXPECT_EQ(Hurt(), "") << "no part loses health";
  EXPECT_EQ(Parts(), parts) << "no part is cut off";
  EXPECT_EQ(Hinges(), hinges) << "no hinge is lost";
  EXPECT_LT(Fastest(), 2.f) << "the heap lies where it was";
  EXPECT_EQ(body->ignoredLayers(), 0u) << "let go, it touches ragdolls again";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DraggedItem,
                         ::testing::Values(HeldCase{"RotaryGun", "Items/Guns/MINIGUN"}, HeldCase{"Machete", "Items/Blades/Machete"},
                                           HeldCase{"StoneBlock", "Items/Blocks/StoneBlockBig"},
                                           HeldCase{"FuelBarrel", "Items/Explosives/FuelBarrel"},
                                           HeldCase{"Car", "Items/Cars/CarCornette", 2.5f}),
                         [](const ::testing::TestParamInfo<HeldCase>& i) { return std::string(i.param.name); });

// The same sweep with the rotary gun as it comes out of its catalogue card.
TEST_F(HeldItemScene, AGunPulledOutOfItsCardThroughAHeapHurtsNoOne) {
  Heap();
  ShowPage(content::ItemKind::Gun);
  game::CreateItem* card = Card(BlocksNames::MINIGUN);
  ASSERT_NE(card, nullptr);
  const glm::vec2 from = Centre(card->gameObject());
  const glm::vec2 left = ScreenOf({-7.f, 1.f});
  const glm::vec2 right = ScreenOf({6.f, 1.f});
  Down(from);
  Sweep(from, left, 6);
  Ref<GameObject> gun(card->spawnedObject.Get());
  ASSERT_TRUE(gun);
  for (int k = 0; k < 3; ++k) {
    Sweep(left, right, 10);
    Sweep(right, left, 10);
  }
  Sweep(left, right, 10);
  Step(20);
  Up(right);
  StepSeconds(1.5f);
  ASSERT_TRUE(gun);
  EXPECT_LT(std::fabs(gun->GetComponent<Rigidbody2D>()->position().x - 6.f), 0.8f);
  EXPECT_EQ(Hurt(), "");
  EXPECT_EQ(Parts(), parts);
  EXPECT_EQ(Hinges(), hinges);
  EXPECT_EQ(gun->GetComponent<Rigidbody2D>()->ignoredLayers(), 0u);
}

// Let go in full swing, an item leaves at the capped throw speed the way the finger went, and what it
// then meets it hits as a thrown thing does.
TEST_F(HeldItemScene, LetGoInFullSwingItKeepsTheCappedThrowSpeed) {
  GameObject* gun = Place(BlocksNames::AK47, {-6.f, 3.f});
  ASSERT_NE(gun, nullptr);
  StepSeconds(1.f);
  auto* body = gun->GetComponent<Rigidbody2D>();
  const glm::vec2 from = ScreenOf(body->position());
  const glm::vec2 to = ScreenOf(body->position() + glm::vec2(6.f, 2.f));
  Down(from);
  Sweep(from, to, 8);  // 45 units a second, past the cap
  Up(to);
  const glm::vec2 v = body->velocity();
  EXPECT_NEAR(glm::length(v), game::DragInput::kMaxThrowSpeed, 0.5f);
  EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(glm::vec2(3.f, 1.f))), 0.99f) << "the way the finger went";
  EXPECT_EQ(body->ignoredLayers(), 0u);
}

// A finger pulling an item down into the ground drags it along the ground's top: it is stopped there,
// not put inside it.
TEST_F(HeldItemScene, AnItemPulledIntoTheGroundStaysOnIt) {
  GameObject* gun = Place(BlocksNames::MINIGUN, {0.f, 2.f});
  ASSERT_NE(gun, nullptr);
  StepSeconds(1.f);
  auto* body = gun->GetComponent<Rigidbody2D>();
  const glm::vec2 from = ScreenOf(body->position());
  const glm::vec2 under = ScreenOf({3.f, -1.5f});
  Down(from);
  Sweep(from, under, 10);
  Step(30);
  EXPECT_GT(body->position().y, 0.f) << "held on the ground's top";
  Up(under);
  StepSeconds(1.f);
  EXPECT_GT(body->position().y, 0.f) << "let go, it lies on the ground";
}

// Where the rotary gun went: let go in the heap it had cut apart, it was taken by the palm of a
// forearm torn off and flung, and left with it off the map. A dead hand takes nothing now; a live
// one in reach still does.
TEST_F(HeldItemScene, AHandTornOffByALethalHitTakesNoItemAndALiveOneStillDoes) {
  GameObject* doll = Place(BlocksNames::Scientist, {2.f, 1.f});
  ASSERT_NE(doll, nullptr);
  StepSeconds(2.f);
  std::vector<game::PlayerHold*> hands = doll->GetComponentsInChildren<game::PlayerHold>();
  ASSERT_EQ(hands.size(), 2u);
  GameObject* gun = Place(BlocksNames::SCAR, {-4.f, 1.f});
  ASSERT_NE(gun, nullptr);
  StepSeconds(1.f);
  auto* body = gun->GetComponent<Rigidbody2D>();
  auto joints = [&](game::PlayerHold* h) { return h->gameObject().GetComponents<FixedJoint2D>().size(); };
  game::PlayerHP* dead = hands[0]->gameObject().GetComponent<game::PlayerHP>();
  ASSERT_NE(dead, nullptr);
  dead->UpdateHP(-1000.f);
  ASSERT_TRUE(dead->dead());
  const glm::vec2 near = glm::vec2(hands[0]->transform().position()) + glm::vec2(0.f, 0.6f);
  Down(ScreenOf(body->position()));
  Sweep(ScreenOf(body->position()), ScreenOf(near), 10);
  Step(20);
  Up(ScreenOf(near));
  EXPECT_EQ(joints(hands[0]), 0u) << "the dead hand took it";
  EXPECT_EQ(joints(hands[1]), 1u) << "the live hand in reach takes it";
  // With both dead, nothing takes it.
  game::PlayerHold* live = hands[1];
  for (FixedJoint2D* j : live->gameObject().GetComponents<FixedJoint2D>()) j->Destroy();
  Step();
  live->gameObject().GetComponent<game::PlayerHP>()->UpdateHP(-1000.f);
  const glm::vec2 at = body->position();
  Down(ScreenOf(at));
  Sweep(ScreenOf(at), ScreenOf(near), 10);
  Step(20);
  Up(ScreenOf(near));
  EXPECT_EQ(joints(hands[0]), 0u);
  EXPECT_EQ(joints(live), 0u);
}

