#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

// A static object with one collider of type C, turned and scaled as asked.
template <class C>
C* StaticCollider(World& world, glm::vec3 euler = {0, 0, 0}, glm::vec3 scale = {1, 1, 1}) {
  GameObject* go = world.CreateObject("Shape");
  go->transform().SetEulerAngles(euler);
  go->transform().SetLocalScale(scale);
  return go->AddComponent<C>();
}

struct MirrorCase {
  const char* name;
  glm::vec3 euler;
  glm::vec3 scale;
};

class MirrorTest : public PhysicsTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorTest, OffsetBoxAndPolygonAreMirrored) {
  const MirrorCase& m = GetParam();
  auto* box = StaticCollider<BoxCollider2D>(world, m.euler, m.scale);
  box->SetSize({0.5f, 0.5f});
  box->SetOffset({2, 0});
  EXPECT_TRUE(box->OverlapPoint({-2, 0}));
  EXPECT_FALSE(box->OverlapPoint({2, 0}));
  // An asymmetric triangle pointing right; mirrored it points left, and its winding is still valid.
  auto* poly = StaticCollider<PolygonCollider2D>(world, m.euler, m.scale);
  poly->SetPoints({{0, 0}, {1, 0.2f}, {0, 0.4f}});
  ASSERT_EQ(poly->fixtures().size(), 1u);
  EXPECT_TRUE(poly->OverlapPoint({-0.5f, 0.2f}));
  EXPECT_FALSE(poly->OverlapPoint({0.5f, 0.2f}));
  EXPECT_GT(static_cast<b2PolygonShape*>(poly->fixtures()[0]->GetShape())->m_count, 2);
}

INSTANTIATE_TEST_SUITE_P(Mirror, MirrorTest,
                         ::testing::Values(MirrorCase{"HalfTurnAboutVertical", {0, 180, 0}, {1, 1, 1}},
                                           MirrorCase{"NegativeScaleX", {0, 0, 0}, {-1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MirroredDynamicBoxFallsAndLandsLikeAnyOther) {
  Ground();
  GameObject* box = Box("Box", {0, 3});
  box->transform().SetEulerAngles({0, 180, 0});
  Step(150);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(box->transform().eulerAngles().y, 180.f, 0.01f);  // the mirror survives the write-back
}

TEST_F(PhysicsTest, ShapesFollowWorldScaleAndRebuildOnChange) {
  auto* box = StaticCollider<BoxCollider2D>(world, {0, 0, 0}, {2, 2, 1});
  EXPECT_TRUE(box->OverlapPoint({0.9f, 0}));
  box->SetSize({0.5f, 0.5f});
  EXPECT_FALSE(box->OverlapPoint({0.9f, 0}));
  box->transform().SetLocalScale({4, 4, 1});
  Step();
  EXPECT_TRUE(box->OverlapPoint({0.9f, 0}));
  auto* circle = StaticCollider<CircleCollider2D>(world, {0, 0, 0}, {1, 3, 1});
  circle->SetRadius(0.5f);
  EXPECT_TRUE(circle->OverlapPoint({1.4f, 0}));  // the larger scale wins
  circle->SetRadius(0.1f);
  EXPECT_FALSE(circle->OverlapPoint({0.4f, 0}));
}

TEST_F(PhysicsTest, CapsuleHasRoundEnds) {
  auto* v = StaticCollider<CapsuleCollider2D>(world);
  v->SetSize({1, 3});
  ASSERT_EQ(v->fixtures().size(), 1u);  // one shape, so a heap of limbs keeps few pairs
  EXPECT_EQ(v->fixtures()[0]->GetType(), b2Shape::e_polygon);
  EXPECT_TRUE(v->OverlapPoint({0, 1.45f}));
  EXPECT_FALSE(v->OverlapPoint({0.45f, 1.45f}));  // the corner is cut by the round end
  EXPECT_TRUE(v->OverlapPoint({0.45f, 0}));
  v->SetDirection(CapsuleDirection2D::Horizontal);
  v->SetSize({3, 1});
  EXPECT_TRUE(v->OverlapPoint({1.45f, 0}));
  EXPECT_FALSE(v->OverlapPoint({0, 0.6f}));
  v->SetSize({1, 1});
  ASSERT_EQ(v->fixtures().size(), 1u);  // no longer than wide: a circle
  EXPECT_EQ(v->fixtures()[0]->GetType(), b2Shape::e_circle);
}

TEST_F(PhysicsTest, CapsuleKeepsItsFullLengthAndWidthShiftedAndMirrored) {
  // A limb 0.2 wide and 1 long, shifted along its object's x, on an object mirrored left-right.
  auto* c = StaticCollider<CapsuleCollider2D>(world, {0, 0, 0}, {-1, 1, 1});
  c->transform().SetPosition({2, 0, 0});
  c->SetSize({0.2f, 1.f});
  c->SetOffset({0.3f, 0.f});
  Step();
  const glm::vec2 centre{1.7f, 0.f};  // the mirror takes the offset to the other side
  struct Probe {
    glm::vec2 at;
    bool inside;
  } probes[] = {
      {{0, 0.49f}, true},      {{0, -0.49f}, true},      {{0, 0.52f}, false},     {{0, -0.52f}, false},
      {{0.095f, 0.f}, true},   {{-0.095f, 0.3f}, true},  {{0.11f, 0.f}, false},   {{-0.11f, -0.3f}, false},
      {{0.09f, 0.49f}, false},  // the corner of the bar is cut by the round end
  };
  for (const Probe& p : probes) EXPECT_EQ(c->OverlapPoint(centre + p.at), p.inside) << p.at.x << ", " << p.at.y;
  Bounds2D b = c->bounds();
  EXPECT_NEAR(b.size().y, 1.f, 0.03f);  // Box2D adds its thin skin around polygons
  EXPECT_NEAR(b.center().x, centre.x, 1e-4f);
}

TEST_F(PhysicsTest, ConcavePolygonIsCutIntoPieces) {
  auto* p = StaticCollider<PolygonCollider2D>(world);
  p->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});  // an L
  EXPECT_GT(p->fixtures().size(), 1u);
  EXPECT_TRUE(p->OverlapPoint({1.5f, 0.5f}));
  EXPECT_TRUE(p->OverlapPoint({0.5f, 1.5f}));
  EXPECT_FALSE(p->OverlapPoint({1.5f, 1.5f}));  // the notch
}

TEST_F(PhysicsTest, BadDimensionsLeaveNoShapeAndWarn) {
  LogCapture log;
  auto* box = StaticCollider<BoxCollider2D>(world);
  box->SetSize({0, 1});
  EXPECT_TRUE(box->fixtures().empty());
  box->SetSize({NAN, 1});
  EXPECT_TRUE(box->fixtures().empty());
  auto* circle = StaticCollider<CircleCollider2D>(world);
  circle->SetRadius(-INFINITY);
  EXPECT_TRUE(circle->fixtures().empty());
  auto* poly = StaticCollider<PolygonCollider2D>(world);
  poly->SetPoints({{0, 0}, {1, 1}, {2, 2}});
  EXPECT_TRUE(poly->fixtures().empty());
  poly->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});  // crosses itself
  EXPECT_TRUE(poly->fixtures().empty());
  EXPECT_GE(log.Count(LogLevel::Warning), 5);
  Step(3);
  box->SetSize({-2, 1});  // a negative side counts as positive
  EXPECT_TRUE(box->OverlapPoint({0.9f, 0}));
}

TEST_F(PhysicsTest, ColliderOnChildBelongsToTheParentBody) {
  GameObject* body = Box("Body", {0, 0}, {1, 1});
  GameObject* child = world.CreateObject("Blade", body);
  child->transform().SetLocalPosition({2, 0, 0});
  auto* c = child->AddComponent<BoxCollider2D>();
  EXPECT_EQ(c->attachedRigidbody(), Rb(body));
  EXPECT_NEAR(Rb(body)->mass(), 2.f, 1e-5f);
  EXPECT_EQ(physics.bodyCount(), 1);
  EXPECT_TRUE(c->OverlapPoint({2, 0}));
  child->transform().SetLocalPosition({3, 0, 0});  // moving the child moves its shape on the body
  Rb(body)->SetGravityScale(0);
  Step();
  EXPECT_TRUE(c->OverlapPoint({3, 0}));
  EXPECT_FALSE(c->OverlapPoint({2, 0}));
}

TEST_F(PhysicsTest, ColliderMadeBeforeItsBodyIsAdopted) {
  Ground();
  GameObject* go = world.CreateObject("Crate");
  go->transform().SetPosition({0, 3, 0});
  auto* c = go->AddComponent<BoxCollider2D>();
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  auto* rb = go->AddComponent<Rigidbody2D>();
  EXPECT_EQ(c->attachedRigidbody(), rb);
  EXPECT_EQ(physics.bodyCount(), 2);  // the ground and the crate: the temporary static body is gone
  Step(150);
  EXPECT_NEAR(go->transform().position().y, 0.5f, 0.03f);
  // Without its body the collider turns static again where it is.
  rb->Destroy();
  Step();
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  EXPECT_TRUE(c->OverlapPoint({0, 0.5f}));
}

TEST_F(PhysicsTest, TriggerDoesNotStopBodies) {
  GameObject* zone = world.CreateObject("Zone");
  zone->AddComponent<BoxCollider2D>()->SetSize({10, 1});
  zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  GameObject* box = Box("Box", {0, 3}, {0.5f, 0.5f});
  Step(60);
  EXPECT_LT(box->transform().position().y, -1.f);
}

TEST_F(PhysicsTest, BouncinessAndFrictionApply) {
  Ground();
  GameObject* ball = world.CreateObject("Ball");
  ball->transform().SetPosition({0, 3, 0});
  ball->AddComponent<Rigidbody2D>();
  auto* circle = ball->AddComponent<CircleCollider2D>();
  circle->SetBounciness(0.9f);
  float highest = 0;
  bool landed = false;
  for (int i = 0; i < 150; ++i) {
    Step();
    float y = ball->transform().position().y;
    if (y < 0.6f) landed = true;
    if (landed) highest = std::max(highest, y);
  }
  EXPECT_GT(highest, 1.5f);
  // A sliding box with high friction stops sooner than one with none.
  GameObject* rough = Box("Rough", {-10, 0.5f});
  GameObject* slick = Box("Slick", {10, 0.5f});
  rough->GetComponent<BoxCollider2D>()->SetFriction(1);
  slick->GetComponent<BoxCollider2D>()->SetFriction(0);
  Step(5);
  Rb(rough)->SetVelocity({5, 0});
  Rb(slick)->SetVelocity({5, 0});
  Step(45);
  EXPECT_LT(Rb(rough)->velocity().x, 1.f);
  EXPECT_GT(Rb(slick)->velocity().x, 4.5f);
}

TEST_F(PhysicsTest, DensityChangesMass) {
  GameObject* box = Box("Box", {0, 0});
  box->GetComponent<BoxCollider2D>()->SetDensity(3);
  EXPECT_NEAR(Rb(box)->mass(), 3.f, 1e-5f);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {

TEST_F(PhysicsTest, AShapeThatDoesNotFollowItsObjectsScaleKeepsItsSizeButTurnsAndMirrors) {
  GameObject* go = Box("box", {0, 0}, {1, 0.5f}, RigidbodyType2D::Static);
  auto* box = go->GetComponent<BoxCollider2D>();
  box->SetOffset({1, 0});
  go->transform().SetLocalScale({3, 3, 1});
  Step();
  EXPECT_NEAR(box->bounds().size().x, 3.f, 0.05f);
  box->SetFollowsObjectScale(false);
  EXPECT_NEAR(box->bounds().size().x, 1.f, 0.05f);
  EXPECT_NEAR(box->bounds().center().x, 1.f, 0.05f);
  go->transform().SetLocalEulerAngles({0, 180, 0});  // a mirror still moves the offset across
  Step();
  EXPECT_NEAR(box->bounds().center().x, -1.f, 0.05f);
  go->transform().SetLocalEulerAngles({0, 0, 90});
  Step();
  EXPECT_NEAR(box->bounds().size().y, 1.f, 0.05f);
  EXPECT_NEAR(box->bounds().center().y, 1.f, 0.05f);
}

}  // namespace eng::test
