// Blood held to a budget: drops never touch ragdoll parts, and however much is hurt at once only so
// many wounds start dripping in one step, so many drip at once and so many drops are in the air.
#include <vector>

#include <gtest/gtest.h>

#include "content/ragdolls/RagdollHurt.h"
#include "engine/physics/Physics.h"
#include "game/effects/VfxHolder.h"
#include "game/health/DropBlodInstanse.h"
#include "game/health/DropBloodTriggers.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using namespace game;

namespace {

class BloodBudget : public test::WorldFixture {
 protected:
  PhysicsWorld* physics = nullptr;
  void SetUp() override {
    physics = &world->AddSystem<PhysicsWorld>();
    content::SetUpBloodLayer(*world);
    // Drops that hang where they are made (no body): they stay in the air until counted.
    world->resources().RegisterTemplate(VfxHolder::kBloodDropPath, MakeTemplate("BloodDrop", [](GameObject& go) {
      go.AddComponent<DropBloodTriggers>();
    }));
    world->CreateObject("VFX")->AddComponent<VfxHolder>();
    for (int i = 0; i < 60; ++i) {
      GameObject* p = world->CreateObject("Part");
      p->transform().SetPosition({float(i), 0, 0});
      parts.push_back(p);
    }
    Step();
  }
  void TearDown() override {
    VfxHolder::Inctance.Reset();
    WorldFixture::TearDown();
  }
  int Live(bool emitters) const {
    int n = 0;
    for (Component* c : emitters ? world->Listed<DropBlodInstanse>() : world->Listed<DropBloodTriggers>())
      n += !c->gameObject().IsDestroying();
    return n;
  }
  // Wounds every part at once, as one blast does; how many started.
  int WoundAll() {
    int made = 0;
    for (GameObject* p : parts) made += DropBlodInstanse::CreateOn(*p, p->transform().position()) != nullptr;
    return made;
  }
  std::vector<GameObject*> parts;
};

}  // namespace

TEST_F(BloodBudget, OneBlastStartsOnlySoManyWoundsAStepAndOnlySoManyDripAtOnce) {
  EXPECT_EQ(WoundAll(), DropBlodInstanse::kMostNewPerStep) << "one step";
  EXPECT_EQ(WoundAll(), 0) << "the same step again";
  // A blast every step: the wounds add up to the most that drip at once, and no further.
  int steps = 1;
  while (Live(true) < DropBlodInstanse::kMostEmitters && steps < 100) {
    Step();
    ++steps;
    EXPECT_LE(WoundAll(), DropBlodInstanse::kMostNewPerStep);
  }
  EXPECT_EQ(Live(true), DropBlodInstanse::kMostEmitters);
  Step();
  EXPECT_EQ(WoundAll(), 0) << "full";
  // Once the drips have ended there is room again.
  StepSeconds(DropBlodInstanse::kDrops * DropBlodInstanse::kDropInterval + 0.5);
  EXPECT_EQ(Live(true), 0);
  EXPECT_EQ(WoundAll(), DropBlodInstanse::kMostNewPerStep);
}

TEST_F(BloodBudget, DripsThatFindTheAirFullSkipTheirDrops) {
  // Every wound the budget allows, each dripping its five drops: more than the air may hold.
  static_assert(DropBlodInstanse::kMostEmitters * DropBlodInstanse::kDrops > DropBlodInstanse::kMostDrops);
  for (int s = 0; s < 20; ++s) {
    WoundAll();
    Step();
  }
  ASSERT_EQ(Live(true), DropBlodInstanse::kMostEmitters);
  StepSeconds(DropBlodInstanse::kDrops * DropBlodInstanse::kDropInterval + 0.5);
  EXPECT_EQ(Live(false), DropBlodInstanse::kMostDrops);
  // With drops gone, a new wound drips again.
  for (Component* c : world->Listed<DropBloodTriggers>()) c->gameObject().Destroy();
  Step();
  ASSERT_TRUE(DropBlodInstanse::CreateOn(*parts[0], {0, 0, 0}));
  Step(2);
  EXPECT_EQ(Live(false), 1);
}

TEST_F(BloodBudget, ASolidDropFallsThroughARagdollPartWithoutAContactAndLandsOnTheGround) {
  physics->SetGravity({0, -9.81f});
  GameObject* ground = world->CreateObject("Ground");
  ground->transform().SetPosition({0, -3, 0});
  ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
  GameObject* part = world->CreateObject("Belly");
  part->tag = "Player";
  // The ragdolls' layer as a ragdoll's build defines it, then the blood's set-up (either order ties them).
  part->layer = world->layers().Define("Ragdoll");
  content::SetUpBloodLayer(*world);
  ASSERT_GE(part->layer, 0);
  part->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  part->AddComponent<BoxCollider2D>()->SetSize({2, 1});
  GameObject* drop = world->CreateObject("BloodDrop");
  drop->layer = world->layers().NameToLayer(DropBloodTriggers::kBloodLayer);
  drop->transform().SetPosition({0, 1, 0});
  auto* body = drop->AddComponent<Rigidbody2D>();
  drop->AddComponent<CircleCollider2D>()->SetRadius(0.045f);
  drop->AddComponent<DropBloodTriggers>()->_playerLayer = world->layers().GetMask({"Ragdoll"});
  Ref<GameObject> dropRef(drop);
  int partContacts = 0;
  for (int i = 0; i < 120 && dropRef; ++i) {
    Step();
    if (!dropRef) break;
    for (b2ContactEdge* e = body->body()->GetContactList(); e; e = e->next) partContacts += e->other != ground->GetComponent<Collider2D>()->fixtures().front()->GetBody();
  }
  EXPECT_EQ(partContacts, 0) << "the part's box is passed through without a contact";
  EXPECT_FALSE(dropRef) << "it landed on the ground and went";
  EXPECT_TRUE(log.Contains("Ground", LogLevel::Info));
  EXPECT_FALSE(log.Contains("Belly"));
}

#include "tests/game/ItemSceneFixture.h"

namespace {

// In the game the blood's layer is set up before any ragdoll is built: the first ragdoll ties the two.
class BloodInTheGame : public test::ItemScene {};

TEST_F(BloodInTheGame, DropsPassRagdollPartsOnceARagdollIsBuilt) {
  ASSERT_NE(Place(game::BlocksNames::Scientist, {0.f, 2.f}), nullptr);
  const int blood = world->layers().NameToLayer(game::DropBloodTriggers::kBloodLayer);
  const int ragdolls = world->layers().NameToLayer("Ragdoll");
  ASSERT_GE(blood, 0);
  ASSERT_GE(ragdolls, 0);
  EXPECT_TRUE(world->GetSystem<eng::PhysicsWorld>()->GetIgnoreLayerCollision(blood, ragdolls));
}

}  // namespace
