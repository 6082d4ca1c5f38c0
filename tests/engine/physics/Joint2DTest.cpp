/*
 * Checks hinge and fixed joints in a small stepped world: where their anchors sit, how limits and
 * motors act, when they break and when they go away. A test builds boxes, adds a joint component
 * to one of them, runs frames of 0.02 s and then reads poses, angles or the joint count. The
 * joint's own body is Box2D's body B and the connected body is body A. Destroy calls are followed
 * by a step before their effect is checked.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

// The world points of a joint's two anchors.
std::pair<glm::vec2, glm::vec2> AnchorPoints(const Joint2D& j) {
  // The component's own side comes first, the connected side second. While a joint holds, the
  // points coincide, so their distance shows how far it is pulled apart.
  return {ToGlm(j.joint()->GetAnchorB()), ToGlm(j.joint()->GetAnchorA())};
}

TEST_F(PhysicsTest, HingeLimitsHoldAgainstGravity) {
  // A bar pinned to the world at its left end would swing down; the limits stop it within 10 degrees.
  GameObject* bar = Box("Bar", {1, 5}, {2, 0.2f});
  // With no connected body the connected anchor is a world point: bar centre (1, 5) plus anchor
  // (-1, 0) gives (0, 5).
  auto* hinge = bar->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({-1, 0});
  hinge->SetLimits({-10, 10});
  hinge->SetUseLimits(true);
  EXPECT_NEAR(hinge->connectedAnchor().x, 0.f, 1e-5f);  // pinned at the anchor's world point
  EXPECT_NEAR(hinge->connectedAnchor().y, 5.f, 1e-5f);
  Step(100);
  // Gravity pulls the free right end down, a clockwise and so negative turn, until the bar rests
  // on the lower limit.
  EXPECT_NEAR(hinge->jointAngle(), -10.f, 1.5f);
  EXPECT_NEAR(Rb(bar)->rotation(), -10.f, 1.5f);
  auto [a, b] = AnchorPoints(*hinge);
  EXPECT_LT(glm::length(a - b), 0.01f);
  // Without limits it hangs straight down.
  hinge->SetUseLimits(false);
  Rb(bar)->SetAngularDrag(5);  // settle the swing
  Step(300);
  EXPECT_NEAR(std::fabs(hinge->jointAngle()), 90.f, 5.f);
}

TEST_F(PhysicsTest, HingeBetweenBodiesKeepsAnchorsTogether) {
  GameObject* upper = Box("Upper", {0, 5}, {0.2f, 1}, RigidbodyType2D::Static);
  GameObject* lower = Box("Lower", {0, 4}, {0.2f, 1});
  auto* hinge = lower->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(Rb(upper));
  hinge->SetAnchor({0, 0.5f});
  EXPECT_NEAR(hinge->connectedAnchor().y, -0.5f, 1e-5f);
  Rb(lower)->SetVelocity({3, 0});
  Step(50);
  auto [a, b] = AnchorPoints(*hinge);
  EXPECT_LT(glm::length(a - b), 0.01f);
  EXPECT_NEAR(a.y, 4.5f, 0.01f);
}

TEST_F(PhysicsTest, AnchorsSetWithAutoConfigurationOffAreUsed) {
  GameObject* upper = Box("Upper", {0, 5}, {1, 1}, RigidbodyType2D::Static);
  GameObject* lower = Box("Lower", {0, 3}, {1, 1});
  auto* hinge = lower->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(Rb(upper));
  // This step runs with automatic anchors, so the setters below change a joint already in use. The
  // checks before the next step show that they act at once.
  Step();
  hinge->SetAutoConfigureConnectedAnchor(false);
  hinge->SetAnchor({0.5f, 0.5f});
  // The anchors start about 1 unit apart, at y = 3.5 on the lower box and 4.5 on the upper, so the
  // joint must pull the lower box up.
  hinge->SetConnectedAnchor({0.5f, -0.5f});
  EXPECT_NEAR(hinge->connectedAnchor().x, 0.5f, 1e-6f);
  EXPECT_NEAR(ToGlm(hinge->joint()->GetAnchorA()).x, 0.5f, 1e-5f);
  EXPECT_NEAR(ToGlm(hinge->joint()->GetAnchorA()).y, 4.5f, 1e-5f);
  Step(200);
  // The lower box hangs so that its top-right corner meets the upper box's bottom-right corner.
  auto [a, b] = AnchorPoints(*hinge);
  EXPECT_LT(glm::length(a - b), 0.01f);
  EXPECT_NEAR(a.x, 0.5f, 0.01f);
  EXPECT_NEAR(a.y, 4.5f, 0.01f);
}

struct BreakCase {
  const char* name;
  float breakForce;
  bool breaks;
};

class FixedJointBreakTest : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(FixedJointBreakTest, BreaksOnlyAboveItsBreakForce) {
  // A 1 kg box hangs from a static one: the weld carries about 9.81.
  GameObject* hook = Box("Hook", {0, 5}, {1, 1}, RigidbodyType2D::Static);
  GameObject* load = Box("Load", {0, 4}, {1, 1});
  auto* weld = load->AddComponent<FixedJoint2D>();
  weld->SetConnectedBody(Rb(hook));
  weld->SetBreakForce(GetParam().breakForce);
  // A broken joint takes its component with it, so the raw pointer must not be used after the
  // steps; the Ref turns false instead.
  Ref<FixedJoint2D> ref(weld);
  Step(20);
  if (GetParam().breaks) {
    EXPECT_FALSE(ref);
    EXPECT_EQ(physics.jointCount(), 0);
    EXPECT_LT(load->transform().position().y, 3.9f);
  } else {
    ASSERT_TRUE(ref);
    EXPECT_NEAR(ref->reactionForce().y, 9.81f, 0.3f);
    EXPECT_NEAR(load->transform().position().y, 4.f, 0.01f);
  }
}

// Both parameterized tests of this suite run with these two cases, the hinge one below included.
// The returned string becomes part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Break, FixedJointBreakTest,
                         ::testing::Values(BreakCase{"Below", 5, true}, BreakCase{"Above", 15, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(FixedJointBreakTest, HingeBreaksOnlyAboveItsBreakForce) {
  GameObject* hook = Box("Hook", {0, 5}, {1, 1}, RigidbodyType2D::Static);
  GameObject* load = Box("Load", {0, 4}, {1, 1});
  auto* hinge = load->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(Rb(hook));
  hinge->SetAnchor({0, 0.5f});
  hinge->SetBreakForce(GetParam().breakForce);
  Ref<HingeJoint2D> ref(hinge);
  Step(20);
  EXPECT_EQ(!ref, GetParam().breaks);
}

TEST_F(PhysicsTest, FixedJointHoldsThePose) {
  GameObject* hand = Box("Hand", {0, 2}, {0.3f, 0.3f});
  GameObject* gun = Box("Gun", {0.5f, 2.2f}, {0.6f, 0.2f});
  gun->transform().SetEulerAngles({0, 0, 20});
  // This step carries the gun's 20 degree tilt into its body, so the weld below starts from that
  // relative pose.
  Step();
  auto* weld = gun->AddComponent<FixedJoint2D>();
  weld->SetConnectedBody(Rb(hand));
  Rb(hand)->SetAngularVelocity(180);
  Step(40);
  float relative = Rb(gun)->rotation() - Rb(hand)->rotation();
  EXPECT_NEAR(relative, 20.f, 1.f);
}

TEST_F(PhysicsTest, DestroyingAnObjectRemovesItsBodyAndTheJointsOnIt) {
  GameObject* upper = Box("Upper", {0, 5}, {0.2f, 1});
  GameObject* lower = Box("Lower", {0, 4}, {0.2f, 1});
  auto* hinge = lower->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(Rb(upper));
  hinge->SetAnchor({0, 0.5f});
  Step();
  ASSERT_EQ(physics.jointCount(), 1);
  Ref<HingeJoint2D> jointRef(hinge);
  Ref<Rigidbody2D> bodyRef(Rb(upper));
  // The destroyed object is the connected side, while the hinge component sits on the surviving
  // one; that component must go too.
  upper->Destroy();
  Step();
  EXPECT_FALSE(bodyRef);
  EXPECT_FALSE(jointRef);  // a joint does not outlive one of its bodies
  EXPECT_EQ(physics.jointCount(), 0);
  Step(20);
  EXPECT_LT(lower->transform().position().y, 3.5f);  // falls free
}

TEST_F(PhysicsTest, DestroyingAJointComponentRemovesItsJoint) {
  GameObject* bar = Box("Bar", {0, 5}, {1, 0.2f});
  auto* hinge = bar->AddComponent<HingeJoint2D>();
  Step();
  EXPECT_EQ(physics.jointCount(), 1);
  hinge->Destroy();
  Step();
  EXPECT_EQ(physics.jointCount(), 0);
  Step(20);
  EXPECT_LT(bar->transform().position().y, 4.5f);
}

TEST_F(PhysicsTest, MirroredRagdollKeepsItsJointsTogether) {
  GameObject* root = world.CreateObject("Ragdoll");
  root->transform().SetPosition({0, 5, 0});
  GameObject* torso = Box("Torso", {0, 5}, {0.4f, 1}, RigidbodyType2D::Dynamic, root);
  GameObject* arm = Box("Arm", {0.5f, 5.3f}, {0.6f, 0.15f}, RigidbodyType2D::Dynamic, root);
  Rb(torso)->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(Rb(torso));
  hinge->SetAnchor({-0.3f, 0});
  hinge->SetLimits({-20, 20});
  hinge->SetUseLimits(true);
  Step(30);
  // A half turn about y mirrors the ragdoll in the plane. The shoulder, at x = 0.5 - 0.3 = 0.2
  // before, must end at -0.2 with both anchors still together.
  root->transform().SetEulerAngles({0, 180, 0});
  Step(30);
  EXPECT_NEAR(arm->transform().position().x, -0.5f, 0.15f);  // the arm is now on the other side
  auto [a, b] = AnchorPoints(*hinge);
  EXPECT_LT(glm::length(a - b), 0.01f);
  EXPECT_NEAR(a.x, -0.2f, 0.01f);
  EXPECT_LE(std::fabs(hinge->jointAngle()), 21.f);
}

TEST_F(PhysicsTest, HingeMotorDrivesTheTurn) {
  GameObject* wheel = Box("Wheel", {0, 2}, {1, 1});
  Rb(wheel)->SetGravityScale(0);
  auto* hinge = wheel->AddComponent<HingeJoint2D>();
  hinge->SetMotor({90, 1000});
  hinge->SetUseMotor(true);
  Step(25);
  EXPECT_NEAR(hinge->jointSpeed(), 90.f, 1.f);
  // 25 steps of 0.02 s at 90 degrees a second make 45 degrees.
  EXPECT_NEAR(hinge->jointAngle(), 45.f, 3.f);
  hinge->SetUseMotor(false);
  // The spin left by the motor is zeroed by hand, so the speed stays at 0 only if the motor no
  // longer drives the wheel.
  Rb(wheel)->SetAngularVelocity(0);
  Step(5);
  EXPECT_NEAR(hinge->jointSpeed(), 0.f, 0.1f);
}

TEST_F(PhysicsTest, JointWithoutABodyLogsAnError) {
  LogCapture log;
  GameObject* go = world.CreateObject("Loose");
  go->AddComponent<HingeJoint2D>();
  Step(3);
  // Three steps but one error: the failure is reported once, not again in each step.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(physics.jointCount(), 0);
}

}  // namespace
}  // namespace eng::test
