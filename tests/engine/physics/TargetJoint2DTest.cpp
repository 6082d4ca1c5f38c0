// The target joint: a spring from a point of a body to a point in the world that leaves the body
// free to turn, bears the weight hanging on it, and lets go when it goes.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {

TEST_F(PhysicsTest, ATargetJointCarriesItsBodyToTheTargetAndHoldsItThereAgainstGravity) {
  GameObject* box = Box("Box", {0, 0}, {0.5f, 0.5f});
  auto* grip = box->AddComponent<TargetJoint2D>();
  grip->SetSpring(10.f, 1.f);
  grip->SetMaxForce(1000.f);
  Step();
  EXPECT_LT(glm::length(grip->target() - glm::vec2(0, 0)), 1e-5f) << "made where its anchor is";
  grip->SetTarget({3, 2});
  Step(100);
  EXPECT_LT(glm::length(Rb(box)->position() - glm::vec2(3, 2)), 0.05f);
  EXPECT_LT(glm::length(Rb(box)->velocity()), 0.05f);
}

TEST_F(PhysicsTest, ATargetJointLeavesItsBodyFreeToTurnAboutTheAnchor) {
  // A long bar gripped at one end hangs down from it: it swings about the grip.
  GameObject* bar = Box("Bar", {1, 0}, {2, 0.1f});
  Rb(bar)->SetAngularDrag(5.f);  // so the swing settles
  auto* grip = bar->AddComponent<TargetJoint2D>();
  grip->SetAnchor({-1, 0});
  grip->SetSpring(20.f, 1.f);
  grip->SetMaxForce(1e4f);
  Step();
  grip->SetTarget({0, 0});
  Step(250);
  EXPECT_LT(glm::length(Rb(bar)->GetRelativePoint({-1, 0})), 0.05f) << "the gripped end stays at the target";
  EXPECT_NEAR(Rb(bar)->position().y, -1.f, 0.1f) << "the rest hangs below it";
}

TEST_F(PhysicsTest, ASpringTunedForALoadCarriesTheLoadAsBrisklyAsItsBodyAlone) {
  // A light handle with a heavy weight on a hinge: tuned for the handle only, the weight pulls it
  // far below the target; tuned for both, it stays close.
  auto sag = [&](bool tuned) {
    GameObject* handle = Box(tuned ? "Tuned" : "Plain", {tuned ? 10.f : -10.f, 0}, {0.2f, 0.2f});
    GameObject* weight = Box("Weight", {tuned ? 10.f : -10.f, -1}, {1, 1});
    auto* hinge = weight->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(Rb(handle));
    hinge->SetAnchor({0, 1});
    auto* grip = handle->AddComponent<TargetJoint2D>();
    Step();
    grip->SetSpring(5.f, 1.f, tuned ? Rb(handle)->mass() + Rb(weight)->mass() : 0.f);
    grip->SetMaxForce(1e5f);
    grip->SetTarget(Rb(handle)->position());
    glm::vec2 target = grip->target();
    Step(150);
    return glm::length(Rb(handle)->position() - target);
  };
  float plain = sag(false), tuned = sag(true);
  // The weight is 25 times the handle: the sag is its weight over the spring's stiffness.
  EXPECT_GT(plain, 0.15f);
  EXPECT_LT(tuned, 0.03f);
}

TEST_F(PhysicsTest, RemovingATargetJointLetsTheBodyFallAndBadValuesAreRefused) {
  GameObject* box = Box("Box", {0, 5}, {0.5f, 0.5f});
  auto* grip = box->AddComponent<TargetJoint2D>();
  grip->SetSpring(10.f, 1.f);
  Step(60);
  float held = Rb(box)->position().y;
  EXPECT_GT(held, 4.9f);

  LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  grip->SetTarget({nan, 0});
  grip->SetSpring(0.f, 1.f);
  grip->SetSpring(5.f, -1.f);
  grip->SetSpring(5.f, 1.f, -2.f);
  grip->SetMaxForce(-1.f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 5);
  EXPECT_FLOAT_EQ(grip->frequency(), 10.f);
  EXPECT_FLOAT_EQ(grip->maxForce(), 1000.f);

  grip->SetEnabled(false);
  Step(30);
  EXPECT_LT(Rb(box)->position().y, held - 0.5f) << "let go at once when disabled";
  grip->SetEnabled(true);
  grip->Destroy();
  Step(30);
  EXPECT_EQ(physics.jointCount(), 0);
}

}  // namespace eng::test
