/*
 * Checks how rigid bodies and their objects' transforms stay in step, and how bodies answer to
 * forces, locks, type changes and removal. Moving a transform marks it physicsDirty, and the next
 * step carries that pose into the body; after simulating, the step writes body poses back into the
 * transforms without setting the flag. Several tests cover hierarchies, where a child with its own
 * body must end up at its body's pose even though its parent moved too. Gravity is often switched
 * off so that distances follow directly from speed times 0.02 s per step.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

using RC = RigidbodyConstraints2D;

TEST_F(PhysicsTest, BodyFallsUnderGravityAndRestsOnStaticGround) {
  Ground();
  GameObject* box = Box("Box", {0, 5});
  EXPECT_FLOAT_EQ(physics.gravity().y, -9.81f);
  Step(10);
  EXPECT_LT(box->transform().position().y, 4.9f);  // falling, and the object follows the body
  EXPECT_LT(Rb(box)->velocity().y, -1.f);
  Step(200);
  // The ground's top is at y = 0 and the box is 1 high, so its centre comes to rest at 0.5.
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(Rb(box)->velocity().y, 0.f, 0.05f);
  EXPECT_NEAR(Rb(box)->position().y, box->transform().position().y, 1e-5f);
}

TEST_F(PhysicsTest, GravityCanBeChanged) {
  GameObject* box = Box("Box", {0, 0});
  physics.SetGravity({0, 9.81f});
  Step(20);
  EXPECT_GT(box->transform().position().y, 0.5f);
}

TEST_F(PhysicsTest, MovingTheObjectMovesItsBodyBeforeTheNextStep) {
  GameObject* box = Box("Box", {0, 0});
  Rb(box)->SetGravityScale(0);
  Step();
  box->transform().SetPosition({3, 4, 0});
  box->transform().SetEulerAngles({0, 0, 30});
  // The move waits in this flag until the next step passes it to the body, which also clears it.
  EXPECT_TRUE(box->transform().physicsDirty);
  Step();
  EXPECT_NEAR(Rb(box)->position().x, 3.f, 1e-5f);
  EXPECT_NEAR(Rb(box)->position().y, 4.f, 1e-5f);
  EXPECT_NEAR(Rb(box)->rotation(), 30.f, 1e-3f);
  EXPECT_FALSE(box->transform().physicsDirty);
}

TEST_F(PhysicsTest, StepWritesPoseBackIntoTheTransform) {
  GameObject* box = Box("Box", {0, 0});
  Rigidbody2D* rb = Rb(box);
  rb->SetGravityScale(0);
  rb->SetVelocity({3, 0});
  rb->SetAngularVelocity(90);
  // Drag would slow the spin and spoil the exact result: 10 steps of 0.02 s at 90 degrees a second
  // make 18 degrees.
  rb->SetAngularDrag(0);
  Step(10);
  EXPECT_NEAR(box->transform().position().x, 0.6f, 1e-4f);
  EXPECT_NEAR(DecomposePose2D(box->transform().localToWorldMatrix()).angleDeg, 18.f, 0.01f);
  EXPECT_FALSE(box->transform().physicsDirty);  // a write from the physics is not a move by game code
}

TEST_F(PhysicsTest, ChildBodiesFollowAMovedParentAndWriteBackParentsFirst) {
  GameObject* root = world.CreateObject("Ragdoll");
  GameObject* torso = world.CreateObject("Torso", root);
  GameObject* arm = world.CreateObject("Arm", torso);
  arm->transform().SetLocalPosition({1, 0, 0});
  // The child's body is made first, so the write-back order must come from the hierarchy.
  arm->AddComponent<Rigidbody2D>();
  arm->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.2f});
  torso->AddComponent<Rigidbody2D>();
  torso->AddComponent<BoxCollider2D>()->SetSize({0.5f, 1});
  Rb(torso)->SetGravityScale(0);
  Rb(arm)->SetGravityScale(0);
  Step();
  root->transform().SetPosition({10, 5, 0});
  Step();
  EXPECT_NEAR(Rb(torso)->position().x, 10.f, 1e-5f);
  EXPECT_NEAR(Rb(arm)->position().x, 11.f, 1e-5f);
  EXPECT_NEAR(Rb(arm)->position().y, 5.f, 1e-5f);
  // Both move on their own: each object must land exactly where its body is.
  Rb(torso)->SetVelocity({0, 2});
  Rb(arm)->SetVelocity({-1, 0});
  // The torso rises by 0.4 in these 10 steps while the arm goes from x = 11 to 10.8. The arm's
  // local pose has to be worked out against the torso's new pose; written before its parent, the
  // arm would be carried up with it.
  Step(10);
  EXPECT_NEAR(torso->transform().position().y, Rb(torso)->position().y, 1e-4f);
  EXPECT_NEAR(arm->transform().position().x, Rb(arm)->position().x, 1e-4f);
  EXPECT_NEAR(arm->transform().position().y, Rb(arm)->position().y, 1e-4f);
  EXPECT_NEAR(arm->transform().position().x, 10.8f, 1e-3f);
  // A resting child under a moving parent body is still written back (its world pose must not drift).
  Rb(arm)->SetVelocity({0, 0});
  // The sleeping arm's body stays put while the torso rises another 0.2 in 5 steps. Skipping
  // sleeping bodies in the write-back would let the arm's object rise with its parent.
  Rb(arm)->Sleep();
  Step(5);
  EXPECT_NEAR(arm->transform().position().x, Rb(arm)->position().x, 1e-4f);
  EXPECT_NEAR(arm->transform().position().y, Rb(arm)->position().y, 1e-4f);
}

struct LockCase {
  const char* name;
  RC locks;
  bool moves;
  bool turns;
};

class LockTest : public PhysicsTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTest, HitsPullsAndTorqueObeyTheLocks) {
  const LockCase& c = GetParam();
  GameObject* target = Box("Target", {0, 2}, {0.5f, 0.5f});
  Rigidbody2D* rb = Rb(target);
  rb->SetConstraints(c.locks);
  GameObject* ball = world.CreateObject("Ball");
  // The ball flies 0.1 above the target's centre, so a hit also tries to turn the target. When the
  // position is frozen, it covers the 2.55 gap in about 0.13 s, well within the 60 steps.
  ball->transform().SetPosition({-3, 2.1f, 0});
  auto* brb = ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  brb->SetGravityScale(0);
  brb->SetMass(5);
  brb->SetVelocity({20, 0});
  // A continuous force lasts for one step, so the pull is added again before each one.
  for (int i = 0; i < 60; ++i) {
    rb->AddForce({0, 30});  // a pull upwards on top of gravity
    rb->AddTorque(2);
    Step();
  }
  glm::vec2 moved = rb->position() - glm::vec2(0, 2);
  float turned = std::fabs(rb->rotation());
  if (c.moves) EXPECT_GT(glm::length(moved), 0.2f);
  else EXPECT_LT(glm::length(moved), 1e-4f);
  if (c.turns) EXPECT_GT(turned, 5.f);
  else EXPECT_LT(turned, 1e-3f);
  EXPECT_NEAR(target->transform().position().x, rb->position().x, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Locks, LockTest,
                         ::testing::Values(LockCase{"None", RC::None, true, true},
                                           LockCase{"RagdollFreeze", RC::FreezePosition, false, true},
                                           LockCase{"ItemFreeze", RC::FreezeAll, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ClearingTheLocksFreesTheBody) {
  GameObject* box = Box("Box", {0, 3});
  Rigidbody2D* rb = Rb(box);
  rb->SetConstraints(RC::FreezeAll);
  Step(20);
  EXPECT_NEAR(rb->position().y, 3.f, 1e-4f);
  rb->SetConstraints(RC::None);
  Step(20);
  EXPECT_LT(rb->position().y, 2.5f);
  // Whatever held the body, no joint may be left in the count once the locks are cleared.
  EXPECT_EQ(physics.jointCount(), 0);
}

TEST_F(PhysicsTest, OneAxisLockKeepsThatAxisOnly) {
  GameObject* box = Box("Box", {1, 3});
  Rigidbody2D* rb = Rb(box);
  rb->SetConstraints(RC::FreezePositionX);
  for (int i = 0; i < 20; ++i) {
    // Unlocked, a force of 50 on this 1 kg box would carry it about 4 units in 0.4 s, so the
    // tolerance below really tests the lock.
    rb->AddForce({50, 0});
    Step();
  }
  EXPECT_NEAR(rb->position().x, 1.f, 1e-4f);
  EXPECT_LT(rb->position().y, 2.5f);  // still falls
}

TEST_F(PhysicsTest, MovingALockedBodyMovesWhereItIsHeld) {
  GameObject* box = Box("Box", {0, 3});
  Rigidbody2D* rb = Rb(box);
  rb->SetConstraints(RC::FreezeAll);
  Step();
  box->transform().SetPosition({2, 4, 0});
  box->transform().SetEulerAngles({0, 0, 30});
  // Several steps run here, so a lock still tied to the old pose at (0, 3) would have time to pull
  // the body back.
  Step(10);
  EXPECT_NEAR(rb->position().x, 2.f, 1e-4f);
  EXPECT_NEAR(rb->position().y, 4.f, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 30.f, 1e-3f);
}

TEST_F(PhysicsTest, ExplicitMassAndImpulse) {
  GameObject* box = Box("Box", {0, 0}, {2, 1});
  Rigidbody2D* rb = Rb(box);
  rb->SetGravityScale(0);
  EXPECT_NEAR(rb->mass(), 2.f, 1e-5f);  // density 1 times area 2
  rb->SetMass(4);
  EXPECT_NEAR(rb->mass(), 4.f, 1e-5f);
  // At density 1 the new 3 by 3 shape would weigh 9 if the mass were worked out again from its
  // area.
  box->GetComponent<BoxCollider2D>()->SetSize({3, 3});  // a rebuilt shape keeps the explicit mass
  EXPECT_NEAR(rb->mass(), 4.f, 1e-5f);
  // An impulse changes the speed at once, without a step: 8 / 4 = 2.
  rb->AddForce({8, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2.f, 1e-5f);
  LogCapture log;
  rb->SetMass(-1);
  EXPECT_TRUE(log.Contains("mass must be above zero", LogLevel::Warning));
  EXPECT_NEAR(rb->mass(), 4.f, 1e-5f);
}

TEST_F(PhysicsTest, ContinuousForceActsOverTheNextStepOnly) {
  GameObject* box = Box("Box", {0, 0});
  Rigidbody2D* rb = Rb(box);
  rb->SetGravityScale(0);
  rb->AddForce({50, 0});
  Step();
  EXPECT_NEAR(rb->velocity().x, 50.f * 0.02f, 1e-4f);  // mass 1
  Step();
  EXPECT_NEAR(rb->velocity().x, 50.f * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, MoveRotationTurnsToTheAngleInOneStepTheShortWay) {
  GameObject* box = Box("Box", {0, 0});
  Rigidbody2D* rb = Rb(box);
  rb->SetGravityScale(0);
  rb->SetRotation(170);
  // From 170 to -170 the short way is +20 degrees. The angle is not wrapped, so the body ends at
  // 190, and the speed used for the turn is gone after the step.
  rb->MoveRotation(-170);
  Step();
  EXPECT_NEAR(rb->rotation(), 190.f, 0.05f);  // +20 degrees, not -340
  EXPECT_NEAR(rb->angularVelocity(), 0.f, 1e-3f);
  rb->MovePosition({1, 1});
  Step();
  EXPECT_NEAR(rb->position().x, 1.f, 1e-3f);
  EXPECT_NEAR(rb->position().y, 1.f, 1e-3f);
  EXPECT_NEAR(glm::length(rb->velocity()), 0.f, 1e-3f);
  // Going from x = 1 to 20 in 0.02 s would take a speed of 950 units a second.
  rb->MovePosition({20, 1});  // further than one step may carry a body
  Step();
  EXPECT_NEAR(rb->position().x, 20.f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicAndStaticBodies) {
  GameObject* k = Box("Kinematic", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  GameObject* s = Box("Static", {5, 0}, {1, 1}, RigidbodyType2D::Static);
  Rb(k)->SetVelocity({1, 0});
  Step(50);
  EXPECT_NEAR(k->transform().position().x, 1.f, 1e-3f);
  EXPECT_NEAR(k->transform().position().y, 0.f, 1e-5f);
  EXPECT_NEAR(s->transform().position().y, 0.f, 1e-6f);
}

TEST_F(PhysicsTest, BodyTypeCanChangeAtRunTime) {
  GameObject* box = Box("Box", {0, 3});
  Rigidbody2D* rb = Rb(box);
  rb->SetBodyType(RigidbodyType2D::Static);
  Step(20);
  EXPECT_NEAR(rb->position().y, 3.f, 1e-6f);
  // Box2D gives a static body no mass, so the change back must restore the 1 kg that follows from
  // the 1 by 1 shape.
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  Step(20);
  EXPECT_LT(rb->position().y, 2.5f);
  EXPECT_NEAR(rb->mass(), 1.f, 1e-5f);
}

TEST_F(PhysicsTest, DestroyingTheObjectRemovesItsBody) {
  GameObject* box = Box("Box", {0, 0});
  // Read before any step has run: the body already exists once its component is added, or the
  // count could not drop by one later.
  int before = physics.bodyCount();
  Ref<Rigidbody2D> ref(Rb(box));
  box->Destroy();
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(physics.bodyCount(), before - 1);
  Step(5);
}

TEST_F(PhysicsTest, InactiveObjectStopsSimulatingAndResumes) {
  Ground();
  GameObject* box = Box("Box", {0, 3});
  Step(5);
  box->SetActive(false);
  float y = Rb(box)->position().y;
  Step(20);
  EXPECT_NEAR(Rb(box)->position().y, y, 1e-6f);
  box->SetActive(true);
  Step(20);
  EXPECT_LT(Rb(box)->position().y, y - 0.3f);
}

TEST_F(PhysicsTest, BodyFrameFollowsTheMirror) {
  GameObject* box = Box("Box", {1, 0});
  box->transform().SetEulerAngles({0, 180, 0});
  Rb(box)->SetGravityScale(0);
  Step();
  EXPECT_EQ(Rb(box)->mirrorSign(), -1.f);
  // This maps a local point to the world and GetPoint maps it back. With the object at x = 1 and
  // its local x axis flipped, local 1 lands at 1 - 1 = 0 in the world.
  glm::vec2 p = Rb(box)->GetRelativePoint({1, 0});
  EXPECT_NEAR(p.x, 0.f, 1e-5f);
  glm::vec2 back = Rb(box)->GetPoint(p);
  EXPECT_NEAR(back.x, 1.f, 1e-5f);
}

TEST_F(PhysicsTest, BodyWithoutPhysicsSystemLogsAnError) {
  World bare;
  LogCapture log;
  GameObject* go = bare.CreateObject("Lonely");
  auto* rb = go->AddComponent<Rigidbody2D>();
  go->AddComponent<BoxCollider2D>();
  EXPECT_TRUE(log.Contains("has no physics", LogLevel::Error));
  EXPECT_EQ(rb->body(), nullptr);
  // A frame must still run with a body component that never got a Box2D body.
  bare.Frame(0.02f);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// Brings an angle difference into -180 to 180, so that angles a full turn apart compare as equal:
// 360 gives 0 and 350 gives -10.
float Wrap(float deg) { return std::remainder(deg, 360.f); }

TEST(TransformFromPhysics, LocalPoseWriteMarksNothingDirty) {
  World world;
  GameObject* parent = world.CreateObject("Parent");
  GameObject* child = world.CreateObject("Child", parent);
  // Cleared by hand first, so a flag found set below can only come from the pose write.
  parent->transform().physicsDirty = child->transform().physicsDirty = false;
  parent->transform().SetLocalPoseFromPhysics({1, 2, 3}, QuatFromZ(90));
  EXPECT_FALSE(parent->transform().physicsDirty);
  EXPECT_FALSE(child->transform().physicsDirty);
  EXPECT_NEAR(parent->transform().localPosition().y, 2.f, 1e-6f);
  // The child's world angle must follow even though nothing is marked dirty for the physics.
  EXPECT_NEAR(child->transform().eulerAngles().z, 90.f, 1e-3f);
}

TEST_F(PhysicsTest, WriteBackUnderAMirroredScaledParentMatchesTheBodies) {
  GameObject* root = world.CreateObject("Root");
  root->transform().SetPosition({1, 2, 3});
  // The half turn about y mirrors the subtree, while the tilt, the scale and the z of 3 make a
  // write-back that treats world and local poses alike fail.
  root->transform().SetEulerAngles({0, 180, 25});
  root->transform().SetLocalScale({1.5f, 1.5f, 1});
  GameObject* upper = world.CreateObject("Upper", root);
  upper->transform().SetLocalPosition({0.5f, 0, 0});
  upper->transform().SetLocalEulerAngles({0, 0, 40});
  GameObject* lower = world.CreateObject("Lower", upper);
  lower->transform().SetLocalPosition({0.5f, 0.2f, 0});
  for (GameObject* g : {upper, lower}) {
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetAngularDrag(0);
    g->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.1f});
  }
  Rb(upper)->SetAngularVelocity(200);
  Rb(upper)->SetVelocity({1, -1});
  Rb(lower)->SetAngularVelocity(-350);
  for (int i = 0; i < 30; ++i) {
    Step();
    for (GameObject* g : {upper, lower}) {
      Pose2D pose = DecomposePose2D(g->transform().localToWorldMatrix());
      EXPECT_NEAR(pose.position.x, Rb(g)->position().x, 1e-4f);
      EXPECT_NEAR(pose.position.y, Rb(g)->position().y, 1e-4f);
      // The body's angle runs on past a half turn, as 350 degrees a second over 0.6 s is 210
      // degrees, while one taken from a matrix cannot count whole turns. The difference is
      // therefore wrapped before it is compared.
      EXPECT_NEAR(Wrap(pose.angleDeg - Rb(g)->rotation()), 0.f, 1e-2f);
      EXPECT_LT(pose.scale.x, 0.f);  // still mirrored
      EXPECT_NEAR(g->transform().position().z, 3.f, 1e-4f);
    }
  }
}

TEST_F(PhysicsTest, ABodyMovedUnderAnotherBodyAtTheSameDepthFollowsItsNewParent) {
  GameObject* a = Box("A", {0, 0});
  GameObject* b = Box("B", {10, 0});
  GameObject* part = Box("Part", {0, 3}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic, a);
  for (GameObject* go : {a, b, part}) Rb(go)->SetGravityScale(0);
  Step();
  // The part keeps its world place at (0, 3), hence the 0.2 expected after 10 steps. Its depth
  // does not change, so a check of depth alone would miss the move and could leave B written after
  // its new child.
  part->transform().SetParent(&b->transform());  // same depth as before, another parent body
  Rb(b)->SetVelocity({0, 1});
  Rb(part)->SetVelocity({1, 0});
  Step(10);
  // Each object must show where its body is, whichever parent it hangs under now.
  EXPECT_NEAR(part->transform().position().x, Rb(part)->position().x, 1e-4f);
  EXPECT_NEAR(part->transform().position().y, Rb(part)->position().y, 1e-4f);
  EXPECT_NEAR(Rb(part)->position().x, 0.2f, 1e-3f);
  EXPECT_NEAR(b->transform().position().y, Rb(b)->position().y, 1e-4f);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {

TEST_F(PhysicsTest, ABodyThatIgnoresItsParentsScaleIsWrittenBackWhereItsBodyIs) {
  Ground();
  GameObject* parent = Box("parent", {0, 3}, {1, 1});
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* child = Box("child", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic, parent);
  child->transform().SetInheritParentScale(false);
  // If the parent's scale of 2 applied, the child would be at x = 6 instead of 3.
  child->transform().SetLocalPosition({3, 0, 0});  // three units right of the parent, in unscaled units
  Step();
  EXPECT_NEAR(Rb(child)->position().x, 3.f, 1e-4f);
  EXPECT_NEAR(child->GetComponent<BoxCollider2D>()->bounds().size().x, 0.5f, 0.05f);  // its own size, not doubled
  Rb(parent)->SetAngularVelocity(90);
  Step(60);
  glm::vec3 shown = child->transform().position();
  EXPECT_NEAR(shown.x, Rb(child)->position().x, 1e-3f);
  EXPECT_NEAR(shown.y, Rb(child)->position().y, 1e-3f);
  EXPECT_LT(Rb(child)->position().y, 1.f);  // it fell on its own
}

TEST_F(PhysicsTest, TheHookBeforeEachBox2DStepSeesTheStepsChangesAndNothingMovedYet) {
  GameObject* box = Box("Box", {0, 3});
  Rigidbody2D* rb = Rb(box);
  rb->SetGravityScale(0);
  struct Seen {
    int fixtures;
    b2Vec2 position;
    float angularSpeed;
  };
  std::vector<Seen> seen;
  // The hook runs once per step, after the step's own preparations and before Box2D simulates, so
  // an entry shows the state that Box2D is about to work on.
  physics.beforeBox2DStep = [&](b2World& w) {
    int fixtures = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
    seen.push_back({fixtures, rb->body()->GetPosition(), rb->body()->GetAngularVelocity()});
  };
  Step();  // the box's shape is made in this step, before the hook
  // The turn of 1.8 degrees in 0.02 s appears in the hook as an angular speed of 90 degrees a
  // second.
  rb->MoveRotation(90.f * 0.02f);  // a driven turn of 90 degrees a second
  rb->MovePosition({1, 3});
  Step();
  Step();
  // The hook refers to locals of this test, which end before the fixture's physics does, so it
  // must not stay set. The step that follows also shows that an empty hook is allowed and records
  // nothing.
  physics.beforeBox2DStep = nullptr;
  Step();
  // Stops the test here on a wrong count, because the checks below index the entries.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].fixtures, 1);
  // The driven move is set up as speeds for the step, and Box2D has not moved the body yet.
  EXPECT_NEAR(seen[1].angularSpeed, glm::radians(90.f), 1e-3f);
  EXPECT_NEAR(seen[1].position.x, 0.f, 1e-6f);
  EXPECT_NEAR(seen[2].position.x, 1.f, 1e-4f);
  // The third entry comes after the driven move: the body has arrived at x = 1 and its driving
  // speed has been taken away again.
  EXPECT_NEAR(seen[2].angularSpeed, 0.f, 1e-4f);
}

}  // namespace eng::test
