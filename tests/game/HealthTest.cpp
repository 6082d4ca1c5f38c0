// Body part health, the blood emitter's drip and blood drops landing.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ragdolls/RagdollHurt.h"
#include "engine/physics/Physics.h"
#include "game/effects/VfxHolder.h"
#include "game/health/DropBlodInstanse.h"
#include "game/health/DropBloodTriggers.h"
#include "game/health/ImpactDamage.h"
#include "game/health/PlayerHP.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using namespace game;

namespace {

// Steps a simulated world to check how a body part loses health and comes off, how an emitter
// drips blood, how drops land and how hard touches hurt. The base fixture builds a part hinged to
// a static anchor without gravity; the derived ones add ground and layers, or an impact component.
// In the emitter tests drops come from a template whose probe writes creation time and place into
// a list the fixture owns. Tests set a part's fields and then step once, so that its health has
// started before it is hit. Delays are checked against world time, with 1.5/60 of a second to
// spare.
struct Drop {
  double time;
  glm::vec2 at;
};

// Records when and where its drop came alive.
struct DropProbe : Component {
  std::vector<Drop>* drops = nullptr;
  // The pointer is used unchecked, so it must be set before the drop comes alive; the setup
  // function in RegisterDropTemplate does that.
  void OnCreate() override { drops->push_back({world().time().time, glm::vec2(transform().position())}); }
};

class HealthTest : public test::WorldFixture {
 protected:
  PhysicsWorld* physics = nullptr;
  void SetUp() override {
    physics = &world->AddSystem<PhysicsWorld>();
    // Without gravity a part hangs where it was built, so drop positions can be compared with
    // exact numbers.
    physics->SetGravity({0, 0});
  }
  void TearDown() override {
    // The holder is reached through a static, which outlives a single test; it is cleared here so
    // that the next test does not start with this one's registry.
    VfxHolder::Inctance.Reset();
    WorldFixture::TearDown();
  }

  // A part hinged to a fixed anchor body, with its health (not yet started).
  PlayerHP* HingedPart(float maxHp = 10, bool withJoint = true) {
    GameObject* anchor = world->CreateObject("Anchor");
    auto* anchorBody = anchor->AddComponent<Rigidbody2D>();
    anchorBody->SetBodyType(RigidbodyType2D::Static);
    anchor->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
    part = world->CreateObject("Arm");
    part->transform().SetPosition({0, -0.5f, 0});
    part->AddComponent<Rigidbody2D>();
    part->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.6f});
    // Without a joint, hinge keeps whatever value it had, which is null unless an earlier call in
    // the same test made one.
    if (withJoint) {
      hinge = part->AddComponent<HingeJoint2D>();
      hinge->SetConnectedBody(anchorBody);
      // In world space the pin sits at -0.5 + 0.3 = -0.2, the top edge of the 0.6 high box.
      hinge->SetAnchor({0, 0.3f});
    }
    auto* hp = part->AddComponent<PlayerHP>();
    // Must be set before the first step, after which the tests expect the current health to equal
    // it.
    hp->_maxHp = maxHp;
    return hp;
  }

  // Drops record when and where they were made; they are plain objects otherwise.
  void RegisterDropTemplate() {
    // The setup function holds this fixture's address, so the template must not be used once the
    // fixture is gone.
    world->resources().RegisterTemplate(VfxHolder::kBloodDropPath, MakeTemplate("BloodDrop", [this](GameObject& go) {
      go.AddComponent<DropProbe>()->drops = &drops;
    }));
  }
  void AddVfxHolder() { world->CreateObject("VFX")->AddComponent<VfxHolder>(); }

  std::vector<Drop> drops;
  GameObject* part = nullptr;
  HingeJoint2D* hinge = nullptr;
};

// Keeps the order of logging, so comparing the result with a list also catches a missing, extra or
// misplaced message.
std::vector<std::string> InfoLines(const LogCapture& log) {
  std::vector<std::string> out;
  for (const LogEntry& e : log.Entries())
    if (e.level == LogLevel::Info) out.push_back(e.text);
  return out;
}

}  // namespace

// ---- PlayerHP ---------------------------------------------------------------

struct HpCase {
  const char* name;
  float maxHp;
  // healthAfter needs at least as many entries as this, since both are read with the same index.
  std::vector<float> changes;
  std::vector<float> healthAfter;
  std::vector<std::string> logLines;
  int lethalAt;  // index of the change that kills, -1 for none
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const HpCase& c, std::ostream* os) { *os << c.name; }

class PlayerHPSequence : public HealthTest, public ::testing::WithParamInterface<HpCase> {};

TEST_P(PlayerHPSequence, ChangesHealthLogsEachChangeAndTearsLooseAtZero) {
  const HpCase& c = GetParam();
  PlayerHP* hp = HingedPart(c.maxHp);
  Step();
  ASSERT_EQ(hp->HP, c.maxHp);
  ASSERT_NE(hinge->joint(), nullptr);
  // Drops what was logged while the part was set up, so that only the changes below are compared.
  log.Clear();
  for (size_t i = 0; i < c.changes.size(); ++i) {
    hp->UpdateHP(c.changes[i]);
    // NaN is unequal even to itself, so an equality check could not pass here.
    if (std::isnan(c.healthAfter[i])) {
      EXPECT_TRUE(std::isnan(hp->hp())) << c.name << " change " << i;
    } else {
      EXPECT_FLOAT_EQ(hp->hp(), c.healthAfter[i]) << c.name << " change " << i;
      EXPECT_FLOAT_EQ(hp->HP, c.healthAfter[i]) << c.name << " change " << i;
    }
    // Death is final: from the lethal change on, the joint must stay gone even if a later change
    // raises health again.
    bool dead = c.lethalAt >= 0 && int(i) >= c.lethalAt;
    // The joint lets go within the same call, before any further physics step.
    EXPECT_EQ(hinge->joint() == nullptr, dead) << c.name << " change " << i;
  }
  EXPECT_EQ(InfoLines(log), c.logLines) << c.name;
  // The joint and the part may be destroyed during the steps below, which would leave the raw
  // pointers dangling; these references turn empty instead.
  Ref<GameObject> partRef(part);
  Ref<HingeJoint2D> hingeRef(hinge);
  Step();
  EXPECT_EQ(!hingeRef, c.lethalAt >= 0) << c.name << ": the joint component goes at the end of the frame";
  // The changes all came in one frame, so this stops just short of the two-second delay and the
  // next 0.2 seconds go past it.
  StepSeconds(1.9);
  EXPECT_TRUE(partRef) << c.name << ": still there before its time";
  StepSeconds(0.2);
  EXPECT_EQ(!partRef, c.lethalAt >= 0) << c.name;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The messages read "damage received" and "hp restored". Only a change below zero counts as
// damage, so 0 and NaN are logged as restored. Health is capped above but not below: 10 - 12 gives
// -2, and adding 100 gives 98, cut to 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerHPSequence,
    ::testing::Values(
        HpCase{"three blows of 4", 10, {-4, -4, -4}, {6, 2, -2},
               {"Получено урона: -4", "Получено урона: -4", "Получено урона: -4"}, 2},
        HpCase{"healing is capped", 10, {-2, 5}, {8, 10}, {"Получено урона: -2", "Восстановлено хп: 5"}, -1},
        HpCase{"zero at full health changes nothing", 10, {0}, {10}, {"Восстановлено хп: 0"}, -1},
        HpCase{"exactly zero is dead", 10, {-10, 0}, {0, 0}, {"Получено урона: -10", "Восстановлено хп: 0"}, 0},
        HpCase{"a fraction in the log", 3, {-2.5f, -0.75f}, {0.5f, -0.25f},
               {"Получено урона: -2.5", "Получено урона: -0.75"}, 1},
        HpCase{"healing the dead does not bring the joint back", 10, {-12, 100}, {-2, 10},
               {"Получено урона: -12", "Восстановлено хп: 100"}, 0},
        HpCase{"not a number counts as dead", 10, {kNaN}, {kNaN}, {"Восстановлено хп: nan"}, 0}),
    [](const auto& info) {
      // Test names may hold only ASCII letters, digits and underscores: "three blows of 4" becomes
      // three_blows_of_4. Names must still differ after the replacement.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(HealthTest, TwoLethalHitsASecondApartRemoveThePartTwoSecondsAfterTheFirst) {
  PlayerHP* hp = HingedPart(10);
  Step();
  Ref<GameObject> partRef(part);
  const double first = world->time().time;
  hp->UpdateHP(-20);
  StepSeconds(1.0);
  hp->UpdateHP(-20);
  while (partRef && world->time().time < first + 5) Step();
  EXPECT_FALSE(partRef);
  // Had the second hit restarted the delay, the part would have gone at 3 seconds instead of 2.
  // The five-second limit above ends the loop if it never goes.
  EXPECT_NEAR(world->time().time - first, 2.0, 1.5 / 60.0);
}

TEST_F(HealthTest, ManyLethalHitsRemoveThePartOnceAtTheFirstDueAndAShorterDelayStillCounts) {
  struct Case {
    float laterDelay;  // the part's delay when the later hits come, a second after the first
    double goneAfter;  // seconds from the first hit
  } cases[] = {{2.f, 2.0}, {0.5f, 1.5}};
  for (const Case& c : cases) {
    PlayerHP* hp = HingedPart(10);
    Step();
    Ref<GameObject> partRef(part);
    const double first = world->time().time;
    for (int i = 0; i < 10; ++i) hp->UpdateHP(-20);  // ten blasts in one frame
    StepSeconds(1.0);
    // Applies to the later hits only. They fall due at 1 + 2 = 3 seconds, after the first hit's 2,
    // or at 1 + 0.5 = 1.5, before it; the earlier time wins.
    hp->_timeToDestroy = c.laterDelay;
    for (int i = 0; i < 10; ++i) hp->UpdateHP(-20);
    while (partRef && world->time().time < first + 5) Step();
    EXPECT_FALSE(partRef);
    EXPECT_NEAR(world->time().time - first, c.goneAfter, 1.5 / 60.0) << "later delay " << c.laterDelay;
  }
}

TEST_F(HealthTest, APartWithoutAJointStillDiesAndTakesItsChildrenWithIt) {
  PlayerHP* hp = HingedPart(5, /*withJoint=*/false);
  Ref<GameObject> child(world->CreateObject("VFXblodDrop", part));
  Step();
  Ref<GameObject> partRef(part);
  // Takes health from 5 to exactly zero, which already kills.
  hp->UpdateHP(-5);
  StepSeconds(2.05);
  EXPECT_FALSE(partRef);
  EXPECT_FALSE(child);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(HealthTest, DestroyObjIsANamedOperationForDelayedCalls) {
  PlayerHP* hp = HingedPart(5);
  Step();
  Ref<GameObject> partRef(part);
  EXPECT_TRUE(hp->HasOperation("DestroyObj"));
  // Health is untouched here, so the part's removal can come only from the call made by name.
  hp->Invoke("DestroyObj", 0.5f);
  StepSeconds(0.6);
  EXPECT_FALSE(partRef);
}

// ---- Blood emitter --------------------------------------------------------------

TEST_F(HealthTest, AnEmitterDripsFiveDropsASecondApartWhereItIsThenGoes) {
  RegisterDropTemplate();
  AddVfxHolder();
  HingedPart();
  Step();
  const double start = world->time().time;
  // The point is in world space: with the part at (0, -0.5), the emitter sits (0.1, 0.1) away from
  // it and keeps that offset as the part moves.
  DropBlodInstanse* emitter = DropBlodInstanse::CreateOn(*part, {0.1f, -0.4f, 0});
  Ref<GameObject> emitterRef(&emitter->gameObject());
  EXPECT_EQ(emitter->gameObject().name, "VFXblodDrop");
  EXPECT_EQ(emitter->transform().parent(), &part->transform());
  // The part moves between drops: each drop falls from where the emitter is then.
  Step(6);
  // An active hinge would pull the part back to its anchor after the jump.
  hinge->SetEnabled(false);
  part->GetComponent<Rigidbody2D>()->SetPosition({3.f, -0.5f});
  StepSeconds(6);
  ASSERT_EQ(drops.size(), 5u);
  // The first drop falls at once and the others follow a second apart, at 0, 1, 2, 3 and 4
  // seconds.
  for (size_t i = 0; i < drops.size(); ++i) EXPECT_NEAR(drops[i].time - start, double(i), 1.5 / 60.0) << "drop " << i;
  EXPECT_NEAR(drops[0].at.x, 0.1f, 1e-4f);
  EXPECT_NEAR(drops[0].at.y, -0.4f, 1e-4f);
  for (size_t i = 1; i < drops.size(); ++i) EXPECT_NEAR(drops[i].at.x, 3.1f, 1e-3f) << "drop " << i;
  EXPECT_FALSE(emitterRef);
  EXPECT_TRUE(part) << "the emitter removes only itself";
}

TEST_F(HealthTest, AnEmitterOnAPartRemovedMidwayStopsDripping) {
  RegisterDropTemplate();
  AddVfxHolder();
  PlayerHP* hp = HingedPart();
  // Half a second away from the nearest drops, so the count does not depend on which comes first
  // within a frame.
  hp->_timeToDestroy = 2.5f;
  Step();
  Ref<GameObject> emitter(&DropBlodInstanse::CreateOn(*part, part->transform().position())->gameObject());
  hp->UpdateHP(-100);
  StepSeconds(2.6);
  EXPECT_FALSE(emitter);
  EXPECT_EQ(drops.size(), 3u) << "drops at 0, 1 and 2 seconds, before the part went at 2.5";
  // Long enough for the drops due at 3 and 4 seconds to show up if the routine had outlived its
  // part.
  StepSeconds(4);
  EXPECT_EQ(drops.size(), 3u);
}

TEST_F(HealthTest, AnEmitterWithoutRegistryOrTemplateLogsAnErrorAndDripsNothing) {
  struct Case {
    bool registry;
    const char* logged;
  } cases[] = {{false, "no effects registry"}, {true, "no blood-drop template"}};
  for (const Case& c : cases) {
    // The holder stays in the world once added, so the case without a registry has to run first.
    if (c.registry) AddVfxHolder();  // the store has no drop template registered
    HingedPart();
    log.Clear();
    DropBlodInstanse::CreateOn(*part, {0, 0, 0});
    StepSeconds(2);
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error)) << c.logged;
    EXPECT_TRUE(drops.empty());
    // The emitter must give up at the error rather than keep a routine waiting.
    EXPECT_EQ(world->RunningRoutineCount(), 0u);
  }
}

// ---- Blood drops landing ------------------------------------------------------

namespace {

class DropLandingTest : public HealthTest {
 protected:
  void SetUp() override {
    HealthTest::SetUp();
    // Has to follow the base SetUp, which turns gravity off.
    physics->SetGravity({0, -9.81f});
    content::SetUpBloodLayer(*world);
    ragdollLayer = world->layers().Define("Ragdoll");
    // Looked up after SetUpBloodLayer, which prepares the layer.
    bloodLayer = world->layers().NameToLayer(DropBloodTriggers::kBloodLayer);
    GameObject* ground = world->CreateObject("Ground");
    // With a height of 1 the ground's top lies at y = -2.5.
    ground->transform().SetPosition({0, -3, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
  }
  // A body part of some ragdoll, pinned in place.
  GameObject* RagdollPart(glm::vec2 at) {
    GameObject* go = world->CreateObject("Belly");
    go->tag = "Player";
    go->layer = ragdollLayer;
    go->transform().SetPosition({at, 0});
    // Kinematic, so that neither gravity nor a falling drop moves it.
    go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    go->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    return go;
  }
  // Within this class the name Drop means this method and hides the struct of the same name.
  GameObject* Drop(glm::vec2 at, bool trigger) {
    GameObject* go = world->CreateObject("BloodDrop");
    go->layer = bloodLayer;
    go->transform().SetPosition({at, 0});
    go->AddComponent<Rigidbody2D>();
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(0.03f);
    c->SetIsTrigger(trigger);
    go->AddComponent<DropBloodTriggers>()->_playerLayer = world->layers().GetMask({"Ragdoll"});
    return go;
  }
  int ragdollLayer = -1, bloodLayer = -1;
};

}  // namespace

TEST_F(DropLandingTest, ADropFallsPastRagdollPartsAndGoesOnTheGroundNamingIt) {
  for (bool trigger : {true, false}) {
    RagdollPart({0, 0});
    Ref<GameObject> inside(Drop({0, 0.2f}, trigger));  // made inside a part, as an emitter does
    Ref<GameObject> onTop(Drop({0.3f, 1.0f}, trigger));  // falls onto the part
    log.Clear();
    // The upper drop has 0.47 to fall to the part's top at 0.5, about 0.31 seconds, so it has
    // touched by now. The lower one falls some 1.2 in this time and is still above the ground.
    StepSeconds(0.5);
    EXPECT_TRUE(inside) << "trigger " << trigger << ": a ragdoll part does not end a drop";
    EXPECT_TRUE(onTop) << "trigger " << trigger;
    EXPECT_FALSE(log.Contains("Belly")) << "trigger " << trigger;
    if (trigger) {
      // Trigger drops fall through the part and reach the ground.
      StepSeconds(1.5);
      EXPECT_FALSE(inside);
      EXPECT_FALSE(onTop);
      EXPECT_TRUE(log.Contains("Ground", LogLevel::Info));
    }
    for (GameObject* root : world->RootObjects())
      if (root->name != "Ground") root->Destroy();
    // Lets the removals take effect before the next round builds the same objects again.
    Step();
  }
}

TEST_F(DropLandingTest, DropsGoOnAnyOtherBodyButNotOnEachOther) {
  GameObject* crate = world->CreateObject("Crate");
  crate->transform().SetPosition({0, -1, 0});
  crate->AddComponent<BoxCollider2D>()->SetSize({1, 1});
  // Two drops made in one place, as an emitter on a still part makes them.
  Ref<GameObject> a(Drop({0, 0}, true));
  // The centres are 0.01 apart and the radii 0.03, so the two overlap from the start and would end
  // each other if drops counted as bodies to land on.
  Ref<GameObject> b(Drop({0, 0.01f}, true));
  Step(3);
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
  StepSeconds(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(log.Contains("Crate", LogLevel::Info));
  EXPECT_FALSE(log.Contains("BloodDrop"));
}

// ---- Impact damage ----------------------------------------------------------------

namespace {

class ImpactTest : public HealthTest {
 protected:
  void SetUp() override {
    HealthTest::SetUp();
    RegisterDropTemplate();
    AddVfxHolder();
    hp = HingedPart(100);
    impact = part->AddComponent<ImpactDamage>();
    // Damage is the speed above this limit times _damagePerSpeed: 10 gives (10 - 7) * 1.5 = 4.5,
    // and 20 gives 19.5. Only the second reaches _bleedDamage and opens a wound; a speed of
    // exactly 7 costs nothing.
    impact->_hurtSpeed = 7;
    impact->_damagePerSpeed = 1.5f;
    impact->_bleedDamage = 8;
    Step();
  }
  GameObject* Other(const std::string& tag) {
    GameObject* go = world->CreateObject("Other");
    go->tag = tag;
    return go;
  }
  // A touch as the physics reports it after a step.
  void Touch(GameObject* other, float speed) {
    Collision2D c;
    c.gameObject.Reset(other);
    c.contacts.push_back({{0.05f, -0.6f}, {0, 1}});
    c.relativeVelocity = {0, speed};
    // Calls the handler directly, without the physics, so touches made with no Step between them
    // count as one step.
    impact->OnCollisionBegin(c);
  }
  int Emitters() const { return int(part->GetComponentsInChildren<DropBlodInstanse>().size()); }
  PlayerHP* hp = nullptr;
  ImpactDamage* impact = nullptr;
};

}  // namespace

TEST_F(ImpactTest, AHardTouchTakesHealthAndAHarderOneBleedsBulletsAndBladesAreLeftToThemselves) {
  struct Case {
    const char* tag;
    float speed;
    float lost;
    bool bleeds;
  } cases[] = {{"Untagged", 5, 0, false},      {"Untagged", 7, 0, false},        {"Untagged", 10, 4.5f, false},
               {"Untagged", 20, 19.5f, true},  {"Player", 20, 19.5f, true},      {"Bullet", 40, 0, false},
               {"ItemToAttack", 40, 0, false}, {"blood drop", 40, 0, false}};
  for (const Case& c : cases) {
    // Each case gets a new part, so neither lost health nor a bleeding wound carries over from the
    // one before.
    part->Destroy();
    Step();
    hp = HingedPart(100);
    impact = part->AddComponent<ImpactDamage>();
    impact->_bleedDamage = 8;
    impact->_damagePerSpeed = 1.5f;
    impact->_hurtSpeed = 7;
    Step();
    log.Clear();
    GameObject* other = Other(c.tag);
    // This entry is not used as a tag: the object becomes untagged and is put on the blood layer,
    // so the layer alone must spare the part.
    if (std::string(c.tag) == "blood drop") {
      other->tag = "Untagged";
      other->layer = world->layers().Define(DropBloodTriggers::kBloodLayer);
    }
    Touch(other, c.speed);
    EXPECT_FLOAT_EQ(hp->hp(), 100 - c.lost) << c.tag << " " << c.speed;
    EXPECT_EQ(log.Contains("Получено урона: "), c.lost > 0) << c.tag << " " << c.speed;
    EXPECT_EQ(Emitters(), c.bleeds ? 1 : 0) << c.tag << " " << c.speed;
  }
}

TEST_F(ImpactTest, OneBodyHurtsOncePerStepHoweverManyShapesTouchAndOneWoundBleedsAtATime) {
  GameObject* ground = Other("Untagged");
  GameObject* crate = Other("Untagged");
  Touch(ground, 20);
  Touch(ground, 20);  // the same step: another shape of the same collider
  EXPECT_FLOAT_EQ(hp->hp(), 80.5f);
  Touch(crate, 20);  // another body in the same step
  EXPECT_FLOAT_EQ(hp->hp(), 61.f);
  Step();
  Touch(ground, 20);  // a new touch in a later step
  EXPECT_FLOAT_EQ(hp->hp(), 41.5f);
  EXPECT_EQ(Emitters(), 1) << "a part already bleeding gets no second emitter";
  // Outlasts the wound's last drop, due 4 seconds after the first touch.
  StepSeconds(5.5);
  EXPECT_EQ(Emitters(), 0);
  // The fourth loss of 19.5 leaves 22 of 100, so the part is alive throughout and the emitter
  // count is not disturbed by its removal.
  Touch(ground, 20);
  EXPECT_EQ(Emitters(), 1) << "it may bleed again once the first wound has dripped";
}
