// Transforms: Euler order, hierarchy, points into and out of local space, mirrored poses.
#include <gtest/gtest.h>

#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {
// Compares component by component with an absolute tolerance. The default of 1e-4 suits the small
// coordinates used here; pass a larger eps for bigger values.
void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
class TransformTest : public test::WorldFixture {};
}  // namespace

TEST(Euler, RoundTripsInZXYOrder) {
  // One rotation can have several Euler triples, so the loop compares the rotations and not the
  // angles that come back.
  glm::vec3 cases[] = {{0, 0, 90}, {0, 180, 0}, {30, 40, 50}, {10, 270, 300}, {0, 0, 0}};
  for (auto& e : cases) {
    glm::quat q = QuatFromEuler(e);
    glm::quat back = QuatFromEuler(EulerFromQuat(q));
    // q and -q are the same rotation, so a dot product of 1 or -1 is a match; fabs folds the two
    // together.
    EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.f, 1e-5f) << e.x << " " << e.y << " " << e.z;
  }
  ExpectVec(EulerFromQuat(QuatFromEuler({0, 0, 90})), {0, 0, 90});
  // z first, then x, then y: a point on x turned z 90 then y 90 ends on y... then stays on y.
  ExpectVec(QuatFromEuler({0, 90, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
  // Turning z by 90 takes (1, 0, 0) to (0, 1, 0), and x by 90 then lifts it to (0, 0, 1). With x
  // first the point would not move until the z turn and would end on (0, 1, 0), so this check pins
  // the order.
  ExpectVec(QuatFromEuler({90, 0, 90}) * glm::vec3(1, 0, 0), {0, 0, 1});
}

TEST_F(TransformTest, ChildFollowsParentAndPointsGoBothWays) {
  GameObject* parent = world->CreateObject("parent");
  GameObject* child = world->CreateObject("child", parent);
  Transform& p = parent->transform();
  Transform& c = child->transform();
  p.SetPosition({10, 0, 0});
  p.SetLocalEulerAngles({0, 0, 90});
  p.SetLocalScale({2, 2, 1});
  c.SetLocalPosition({1, 0, 0});
  // Scale, then turn, then move: (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (10, 2, 0). The
  // next line runs the same steps backwards.
  ExpectVec(c.position(), {10, 2, 0});
  ExpectVec(p.InverseTransformPoint(c.position()), {1, 0, 0});
  // Here (0, 1, 0) scales to (0, 2, 0), turns to (-2, 0, 0) and lands at (8, 0, 0).
  ExpectVec(p.TransformPoint({0, 1, 0}), {8, 0, 0});
  c.SetPosition({10, 0, 0});
  ExpectVec(c.localPosition(), {0, 0, 0});
  EXPECT_NEAR(c.eulerAngles().z, 90.f, 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
  GameObject* a = world->CreateObject("a");
  GameObject* b = world->CreateObject("b");
  a->transform().SetPosition({3, 4, 0});
  b->transform().SetPosition({1, 1, 0});
  // With true the world pose stays and the local one is worked out anew: (1, 1) - (3, 4) = (-2,
  // -3). With false, further down, the local values stay and become the world position once there
  // is no parent.
  b->transform().SetParent(&a->transform(), true);
  ExpectVec(b->transform().position(), {1, 1, 0});
  ExpectVec(b->transform().localPosition(), {-2, -3, 0});
  b->transform().SetParent(nullptr, false);
  ExpectVec(b->transform().position(), {-2, -3, 0});
  a->transform().SetParent(&b->transform());
  b->transform().SetParent(&a->transform());  // would be a cycle: refused
  EXPECT_EQ(b->transform().parent(), nullptr);
}

TEST_F(TransformTest, WritesMarkTheSubtreeForThePhysics) {
  GameObject* a = world->CreateObject("a");
  GameObject* b = world->CreateObject("b", a);
  // Cleared by hand so that a set flag can only come from the write that follows.
  a->transform().physicsDirty = b->transform().physicsDirty = false;
  a->transform().SetPosition({1, 0, 0});
  EXPECT_TRUE(b->transform().physicsDirty);
  b->transform().physicsDirty = false;
  // A pose that comes from the physics must not raise the flag, or the body would be told to take
  // back its own result. The pose is in world space: the parent stands at x = 1, yet the object
  // ends at x = 4.
  b->transform().SetPoseFromPhysics({4, 5}, 30);
  EXPECT_FALSE(b->transform().physicsDirty);
  ExpectVec(b->transform().position(), {4, 5, 0});
  EXPECT_NEAR(DecomposePose2D(b->transform().localToWorldMatrix()).angleDeg, 30.f, 1e-3f);
}

// A mirror is reported as a negative x scale, with y left positive. For {0, 180, 30} the x axis
// first points to (cos 30, sin 30) and the half turn makes it (-cos 30, sin 30). That is the axis
// of a -30 turn multiplied by -1, hence angle -30 and scale -1.
TEST(Pose2D, HalfTurnAboutTheVerticalAxisMirrors) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 scale;
    float angle;
    glm::vec2 s;
  } cases[] = {
      {{0, 0, 0}, {1, 1, 1}, 0, {1, 1}},
      {{0, 180, 0}, {1, 1, 1}, 0, {-1, 1}},
      {{0, 0, 0}, {-2, 3, 1}, 0, {-2, 3}},
      {{0, 0, 30}, {1, 2, 1}, 30, {1, 2}},
      {{0, 180, 30}, {1, 1, 1}, -30, {-1, 1}},
  };
  for (auto& c : cases) {
    glm::mat4 m = glm::mat4_cast(QuatFromEuler(c.euler));
    // Scaling the columns puts the scale before the rotation, as in a local-to-world matrix. The z
    // column is left alone because the 2D pose is checked on x and y only.
    m[0] *= c.scale.x;
    m[1] *= c.scale.y;
    Pose2D p = DecomposePose2D(m);
    EXPECT_NEAR(p.angleDeg, c.angle, 1e-3f);
    EXPECT_NEAR(p.scale.x, c.s.x, 1e-4f);
    EXPECT_NEAR(p.scale.y, c.s.y, 1e-4f);
  }
}

TEST_F(TransformTest, PhysicsWriteBackKeepsAMirror) {
  GameObject* a = world->CreateObject("a");
  a->transform().SetLocalEulerAngles({0, 180, 0});
  // The physics hands over a position and an angle but no mirror, so the half turn already on the
  // object has to survive the write.
  a->transform().SetPoseFromPhysics({0, 0}, 45);
  Pose2D p = DecomposePose2D(a->transform().localToWorldMatrix());
  EXPECT_NEAR(p.angleDeg, 45.f, 1e-3f);
  EXPECT_NEAR(p.scale.x, -1.f, 1e-4f);
}

TEST_F(TransformTest, AChildThatIgnoresItsParentsScaleFollowsOnlyItsPoseAndMirror) {
  GameObject* parent = world->CreateObject("parent");
  GameObject* child = world->CreateObject("child", parent);
  GameObject* grandchild = world->CreateObject("grandchild", child);
  Transform& p = parent->transform();
  Transform& c = child->transform();
  c.SetInheritParentScale(false);
  p.SetPosition({10, 0, 0});
  p.SetLocalEulerAngles({0, 0, 90});
  p.SetLocalScale({3, 2, 1});
  c.SetLocalPosition({1, 0, 0});
  c.SetLocalScale({1.5f, 1.5f, 1});
  grandchild->transform().SetLocalPosition({0, 1, 0});
  ExpectVec(c.position(), {10, 1, 0});  // one unit along the turned x axis, not three
  ExpectVec(c.lossyScale(), {1.5f, 1.5f, 1});
  ExpectVec(grandchild->transform().lossyScale(), {1.5f, 1.5f, 1});
  // (0, 1, 0) grows to (0, 1.5, 0) by the child's scale, turns to (-1.5, 0, 0) and is added to the
  // child's (10, 1, 0).
  ExpectVec(grandchild->transform().position(), {8.5f, 1, 0});  // the child's own scale still counts
  c.SetPosition({10, 4, 0});
  // The way back must leave out the parent's scale too: the offset (0, 4, 0) turns back to (4, 0,
  // 0), where dividing by 3 would give 1.33.
  ExpectVec(c.localPosition(), {4, 0, 0});
  ExpectVec(c.position(), {10, 4, 0});
  c.SetPoseFromPhysics({7, 2}, 45);
  ExpectVec(c.position(), {7, 2, 0});
  EXPECT_NEAR(DecomposePose2D(c.localToWorldMatrix()).angleDeg, 45.f, 1e-3f);
  // A mirror up the chain still mirrors.
  p.SetLocalEulerAngles({0, 180, 0});
  EXPECT_LT(DecomposePose2D(c.localToWorldMatrix()).scale.x, 0.f);
}
