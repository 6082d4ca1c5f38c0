// The balance lets parts rest: a settled ragdoll sleeps, and a hit, a drag or a blast wakes it and its
// balance drives it again.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/items/GrenedeConnection.h"
#include "game/ragdoll/PlayerBalance.h"
#include "tests/game/ItemSceneFixture.h"

using test::ItemScene;

using namespace eng;
using namespace game;

namespace {

using Rest = PlayerBalance::Rest;

// One call of the rule at physics time `now` for a part at `angle` (target 0), awake unless said otherwise.
bool Drive(Rest& r, float angle, double now, bool awake = true) { return PlayerBalance::ShouldDrive(r, angle, awake, 0.f, now); }

}  // namespace

TEST(BalanceRest, DrivesOnlyAnAwakePartAwayFromItsTarget) {
  struct Case {
    float angle;
    bool awake;
    bool driven;
  } cases[] = {{30, true, true}, {-30, true, true}, {30, false, false}, {0.2f, true, false}, {-0.4f, true, false}, {359.8f, true, false}};
  for (const Case& c : cases) {
    Rest r;
    EXPECT_EQ(Drive(r, c.angle, 1.0, c.awake), c.driven) << c.angle << " awake " << c.awake;
    EXPECT_EQ(Drive(r, c.angle, 1.0, c.awake), c.driven) << "the same inputs again give the same answer";
    EXPECT_EQ(r.atTarget, c.awake && !c.driven) << c.angle;
  }
}

TEST(BalanceRest, APartThatCannotComeCloserIsHeldAfterASecondAndAFreeOneIsDrivenAllTheWay) {
  // Held by what it lies on: the angle does not change. It goes on being driven (holding its pose),
  // and is marked held once a second has gone by without coming closer.
  Rest held;
  double t = 0;
  for (; t < PlayerBalance::kStuckSeconds - 0.05; t += 0.02) {
    ASSERT_TRUE(Drive(held, 40, t)) << t;
    ASSERT_FALSE(held.Quiet()) << t;
  }
  t += 0.1;
  EXPECT_TRUE(Drive(held, 40, t));
  EXPECT_TRUE(held.held);
  // Turning freely toward its target, 8 % of the way a step: driven until it is there, never held.
  Rest free;
  float angle = 90;
  int driven = 0;
  for (double s = 0; s < 2.0; s += 0.02) {
    if (Drive(free, angle, s)) {
      EXPECT_FALSE(free.held) << s;
      ++driven;
      angle *= 0.92f;
    }
  }
  EXPECT_LE(std::fabs(angle), PlayerBalance::kAtTarget);
  EXPECT_TRUE(free.atTarget);
  EXPECT_GT(driven, 40);
}

TEST(BalanceRest, APartThatComesCloserOnlySlowlyIsHeldAfterItsLongestDrive) {
  // A degree and a half a second: progress, but it would take a minute.
  Rest r;
  double t = 0;
  for (; t < 10 && !r.held; t += 0.02) Drive(r, 90.f - 1.5f * float(t), t);
  EXPECT_TRUE(r.held);
  EXPECT_NEAR(t, PlayerBalance::kMostDriveSeconds, 0.03);
}

TEST(BalanceRest, AHeldPartStartsAfreshOnceItSleptAndWokeOrWasPushedAway) {
  struct Case {
    const char* what;
    bool sleepsFirst;
    float angleAfter;
    bool held;
  } cases[] = {
      {"still where it was held", false, 50.5f, true},
      {"slept, then a hit woke it", true, 50.f, false},
      {"pushed further off without sleeping", false, 70.f, false},
  };
  for (const Case& c : cases) {
    Rest r;
    double t = 0;
    for (; !r.held && t < 5; t += 0.02) ASSERT_TRUE(Drive(r, 50, t)) << c.what;
    ASSERT_TRUE(r.held) << c.what;
    if (c.sleepsFirst) {
      EXPECT_FALSE(Drive(r, 50, t, false)) << c.what;
      t += 0.02;
    }
    EXPECT_TRUE(Drive(r, c.angleAfter, t)) << c.what;
    EXPECT_EQ(r.held, c.held) << c.what;
  }
}

namespace {

// A ragdoll settled on the meadow of the game scene as it is played.
class SleepingRagdoll : public test::ItemScene {
 protected:
  GameObject* ragdoll = nullptr;
  void SetUp() override {
    ItemScene::SetUp();
    ragdoll = Place(BlocksNames::Scientist, {2.f, 1.5f});
    ASSERT_TRUE(ragdoll);
    StepSeconds(8);
  }
  int Awake() const {
    int n = 0;
    for (auto* rb : ragdoll->GetComponentsInChildren<Rigidbody2D>()) n += rb->IsAwake();
    return n;
  }
  int Driven() const {
    int n = 0;
    for (auto* b : ragdoll->GetComponentsInChildren<PlayerBalance>()) n += !b->Resting();
    return n;
  }
  Rigidbody2D& Body() { return *ragdoll->GetComponent<Rigidbody2D>(); }
};

}  // namespace

TEST_F(SleepingRagdoll, ASettledRagdollSleepsWithItsBalanceAtRestAndStaysSo) {
  EXPECT_EQ(Awake(), 0) << "every part asleep";
  EXPECT_EQ(Driven(), 0);
  const glm::vec2 before = Body().position();
  StepSeconds(2);
  EXPECT_EQ(Awake(), 0);
  EXPECT_EQ(Body().position(), before);
}

TEST_F(SleepingRagdoll, AHitWakesItItsBalanceDrivesAgainAndItSleepsOnceSettled) {
  ASSERT_EQ(Awake(), 0);
  Body().AddForceAtPosition({0, 25}, Body().position() + glm::vec2(0.3f, 0), ForceMode2D::Impulse);
  Step(2);
  EXPECT_GT(Awake(), 5) << "the whole ragdoll wakes";
  EXPECT_GT(Driven(), 0);
  // Thrown up, it lands, tumbles, and the balance lifts what it can; then it all sleeps again.
  int seconds = 0;
  while (Awake() > 0 && seconds < 15) {
    StepSeconds(1);
    ++seconds;
  }
  EXPECT_EQ(Awake(), 0) << "asleep again once settled";
  EXPECT_EQ(Driven(), 0);
}

TEST_F(SleepingRagdoll, AFingerDragWakesItAndTheBalanceDrivesTheHangingBody) {
  ASSERT_EQ(Awake(), 0);
  Rigidbody2D& head = *ragdoll->transform().Find("Head")->gameObject().GetComponent<Rigidbody2D>();
  // Held up by the head, as a player drags it, and kept there.
  Drag(ScreenOf(head.position()), ScreenOf(head.position() + glm::vec2(0.f, 4.f)), 12, false);
  StepSeconds(0.5);
  EXPECT_GT(Awake(), 5);
  EXPECT_GT(head.position().y, 3.f);
  EXPECT_GT(Driven(), 0) << "hanging, the body is driven toward upright rather than left as it lay";
  Up(ScreenOf(head.position()));
}

TEST_F(SleepingRagdoll, AGrenadeGoingOffBesideItWakesIt) {
  ASSERT_EQ(Awake(), 0);
  GameObject* grenade = Place(BlocksNames::GRENADE, Body().position() + glm::vec2(1.5f, 0.5f));
  ASSERT_TRUE(grenade);
  Step();
  grenade->GetComponent<GrenedeConnection>()->Use();
  Step(3);
  EXPECT_GT(Awake(), 5);
}

TEST_F(ItemScene, ARagdollMadeInTheAirFallsRatherThanSleepingThere) {
  // Made still and upright, every balanced part at its target: nothing about it has moved yet.
  GameObject* doll = Place(BlocksNames::Scientist, {2.f, 8.f});
  ASSERT_TRUE(doll);
  auto* body = doll->GetComponent<Rigidbody2D>();
  const float startY = body->position().y;
  StepSeconds(0.8);
  EXPECT_TRUE(body->IsAwake());
  EXPECT_LT(body->position().y, startY - 2.f) << "it fell";
}
