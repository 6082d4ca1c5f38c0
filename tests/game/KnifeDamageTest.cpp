// A blade's cut: what a touch with a ragdoll part takes from the part's health, by impact speed.
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "game/health/DropBlodInstanse.h"
#include "game/health/PlayerHP.h"
#include "game/items/FastKniffeCreator.h"
#include "game/items/KnifeDamage.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using game::KnifeDamage;
using game::PlayerHP;

namespace {

// Holds one world with physics and one blade, and the tests reach the blade's cut in two ways.
// Some build a touch by hand and pass it straight to OnCollisionBegin, which fixes the speed to
// the digit. The others set bodies moving and step the world until the physics reports the touch
// itself.
class KnifeDamageTest : public test::WorldFixture {
 protected:
  KnifeDamageTest() {
    physics = &world->AddSystem<PhysicsWorld>();
    blade = world->CreateObject("Knife");
    auto* rb = blade->AddComponent<Rigidbody2D>();
    blade->AddComponent<BoxCollider2D>()->SetSize({1.f, 0.15f});
    rb->SetUseAutoMass(false);
    rb->SetMass(0.35f);
    cut = blade->AddComponent<KnifeDamage>();
    blade->AddComponent<game::FastKniffeCreator>();
  }

  // A ragdoll part: tagged "Player", with a body and (unless told otherwise) its health.
  GameObject* Part(glm::vec2 at, bool withBody = true, bool withHealth = true, const char* tag = "Player") {
    // Callers step the world once after making a part and before touching it, and losses are then
    // measured from a full health of 100.
    GameObject* go = world->CreateObject("Part");
    go->tag = tag;
    go->transform().SetPosition({at, 0.f});
    go->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.5f});
    if (withBody) go->AddComponent<Rigidbody2D>();
    if (withHealth) go->AddComponent<PlayerHP>()->_maxHp = 100.f;
    return go;
  }
  // The touch as the physics reports it to the blade.
  Collision2D Touch(GameObject& other, glm::vec2 relativeVelocity) {
    Collision2D c;
    c.gameObject = &other;
    c.collider = other.GetComponent<Collider2D>();
    // Null for a part made without a body, which is how the bodiless case reaches the blade.
    c.rigidbody = other.GetComponent<Rigidbody2D>();
    c.ownRigidbody = blade->GetComponent<Rigidbody2D>();
    c.contacts.push_back({glm::vec2(blade->transform().position()), {0.f, 1.f}});
    c.relativeVelocity = relativeVelocity;
    return c;
  }
  int CutLines() const {
    int n = 0;
    for (const LogEntry& e : log.Entries())
      n += e.text.rfind("Нанесен урон игроку: ", 0) == 0 || e.text == "Скорость слишком мала для нанесения урона";
    return n;
  }

  PhysicsWorld* physics = nullptr;
  GameObject* blade = nullptr;
  KnifeDamage* cut = nullptr;
};

}  // namespace

TEST_F(KnifeDamageTest, AHitTakesSpeedTimesTheScaleFromTheMinimumSpeedOnAndNothingBelowIt) {
  struct Case {
    float speed, scale, minSpeed;
    float expectedLoss;
    bool tooSlow;
  };
  // From the minimum on, the loss is speed times scale, as in 12 * 0.8 = 9.6. The minimum is a
  // gate and is not subtracted: 1.49 against 1.5 loses nothing at all.
  const Case cases[] = {
      {1.f, 0.1f, 0.1f, 0.1f, false},      // the defaults: one unit a second takes a tenth
      {20.f, 0.1f, 0.1f, 2.f, false},      // twenty take two
      {0.1f, 0.1f, 0.1f, 0.01f, false},    // exactly the minimum hurts
      {0.0999f, 0.1f, 0.1f, 0.f, true},    // just below only says so
      {0.f, 0.1f, 0.1f, 0.f, true},
      {12.f, 0.8f, 1.5f, 9.6f, false},     // the knife's own values
      {1.49f, 0.8f, 1.5f, 0.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " scale " << c.scale << " min " << c.minSpeed);
    GameObject* part = Part({3.f, 3.f});
    // The blade is shared by all rows, so each row sets both values afresh.
    cut->_damageScale = c.scale;
    cut->_minVelocityForDamage = c.minSpeed;
    Step();
    auto* hp = part->GetComponent<PlayerHP>();
    // Cleared after the step, so the messages checked below come from this one touch.
    log.Clear();
    // The direction (0.6, -0.8) has length 1, so speed 20 becomes (12, -16), again 20 long. A cut
    // that went by one axis alone would fail here. The row exactly at the minimum leans on the
    // rounding of these factors.
    cut->OnCollisionBegin(Touch(*part, {0.6f * c.speed, -0.8f * c.speed}));
    EXPECT_NEAR(100.f - hp->hp(), c.expectedLoss, 1e-4f);
    EXPECT_EQ(log.Contains("Скорость слишком мала для нанесения урона", LogLevel::Info), c.tooSlow);
    if (!c.tooSlow) {
      EXPECT_TRUE(log.Contains("Нанесен урон игроку: ", LogLevel::Info));
    }
    part->Destroy();
    Step();
  }
}

TEST_F(KnifeDamageTest, OnlyRagdollPartsWithABodyAreCutAndSilentlySo) {
  struct Case {
    const char* what;
    bool body, health;
    const char* tag;
  };
  // Each row breaks just one condition, the tag or the body, and keeps its health, so an untouched
  // 100 shows that the touch was turned away.
  const Case cases[] = {{"a block", true, true, "Untagged"}, {"an attack item", true, true, "ItemToAttack"},
                        {"a part without a body", false, true, "Player"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* other = Part({3.f, 3.f}, c.body, c.health, c.tag);
    Step();
    log.Clear();
    cut->OnCollisionBegin(Touch(*other, {0.f, -20.f}));
    EXPECT_EQ(other->GetComponent<PlayerHP>()->hp(), 100.f);
    // The message after the check is evaluated only on failure, when there is an entry for front()
    // to return.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    other->Destroy();
    Step();
  }
}

TEST_F(KnifeDamageTest, APartWithoutHealthIsAnErrorAndBleedsNot) {
  GameObject* part = Part({3.f, 3.f}, true, false);
  Step();
  cut->OnCollisionBegin(Touch(*part, {0.f, -10.f}));
  // Gives a blood emitter, had one been made, a step to appear before the search below.
  Step();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(part->GetComponentInChildren<game::DropBlodInstanse>(), nullptr);
}

TEST_F(KnifeDamageTest, OnePartOfSeveralShapesIsCutOncePerTouch) {
  GameObject* part = Part({3.f, 3.f});
  // Both touches below still carry the same first collider, because Touch asks for just one. What
  // repeats within the step is the part itself.
  part->AddComponent<BoxCollider2D>()->SetOffset({0.f, 0.4f});
  Step();
  cut->OnCollisionBegin(Touch(*part, {0.f, -10.f}));
  cut->OnCollisionBegin(Touch(*part, {0.f, -10.f}));  // the second shape, the same step
  // Ten times the default 0.1 is 1; counting both touches would give 2.
  EXPECT_NEAR(100.f - part->GetComponent<PlayerHP>()->hp(), 1.f, 1e-4f);
  Step();
  cut->OnCollisionBegin(Touch(*part, {0.f, -10.f}));  // a new touch later on
  EXPECT_NEAR(100.f - part->GetComponent<PlayerHP>()->hp(), 2.f, 1e-4f);
}

TEST_F(KnifeDamageTest, APartFallingOntoABladeLyingStillLosesItsSpeedTimesTheScale) {
  GameObject* floor = world->CreateObject("Floor");
  floor->AddComponent<BoxCollider2D>()->SetSize({20.f, 1.f});
  floor->transform().SetPosition({0.f, -0.5f, 0.f});
  // The floor's top is at 0 and the blade is 0.15 thick, so its underside starts 0.005 above the
  // floor.
  blade->transform().SetPosition({0.f, 0.08f, 0.f});
  Step(60);  // the blade settles
  GameObject* part = Part({0.f, 6.f});
  Step();
  auto* rb = part->GetComponent<Rigidbody2D>();
  auto* hp = part->GetComponent<PlayerHP>();
  float before = 0;
  for (int i = 0; i < 200 && hp->hp() == 100.f; ++i) {
    // Read before stepping, so when the loop ends it holds the speed from just before the touch,
    // not the one left after the impact.
    before = glm::length(rb->velocity());
    Step();
  }
  ASSERT_LT(hp->hp(), 100.f) << "the part reached the blade";
  EXPECT_GT(before, 8.f);
  // The part's speed the step before the touch, give or take the last step's fall.
  EXPECT_NEAR(100.f - hp->hp(), before * cut->_damageScale, 0.02f * before + 0.05f);
}

TEST_F(KnifeDamageTest, TheCutGoesByTheSpeedTheyMeetAt) {
  // Without gravity the bodies keep the speeds they are given until they meet.
  physics->SetGravity({0.f, 0.f});
  struct Case {
    const char* what;
    glm::vec2 bladeVelocity, partVelocity;
    float expectedLoss;
  };
  // Head-on at 8 each they meet at 16; side by side at 8 they never meet hard (the part is only
  // brushed); a blade flying at a resting part meets it at its own speed.
  const Case cases[] = {{"head-on", {8.f, 0.f}, {-8.f, 0.f}, 1.6f}, {"blade into a resting part", {12.f, 0.f}, {0.f, 0.f}, 1.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    blade->transform().SetPosition({-2.f, 0.f, 0.f});
    // The previous row's impact may have turned the blade and set it spinning, so its place,
    // rotation, velocity and spin are all reset.
    blade->transform().SetRotation(glm::quat(1, 0, 0, 0));
    GameObject* part = Part({2.f, 0.f});
    Step();
    blade->GetComponent<Rigidbody2D>()->SetVelocity(c.bladeVelocity);
    blade->GetComponent<Rigidbody2D>()->SetAngularVelocity(0);
    part->GetComponent<Rigidbody2D>()->SetVelocity(c.partVelocity);
    auto* hp = part->GetComponent<PlayerHP>();
    // The gap to close is 4 - 0.5 - 0.15 = 3.35 units. Stopping at the first loss keeps later
    // contacts out of the sum.
    for (int i = 0; i < 60 && hp->hp() == 100.f; ++i) Step();
    EXPECT_NEAR(100.f - hp->hp(), c.expectedLoss, 0.05f);
    part->Destroy();
    Step();
  }
}

TEST_F(KnifeDamageTest, ABladeIsOnTheGunLayerFromItsFirstFrame) {
  Step();
  EXPECT_EQ(blade->layer, world->layers().NameToLayer("Gun"));
  // The equality above would also hold if both sides were the same negative number, so this makes
  // sure the layer is a real one.
  EXPECT_GE(blade->layer, 0);
}
