// Shapes that leave Box2D no usable turning inertia (absurdly thin, or half rebuilt) must not abort.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {
class MassGuardTest : public test::WorldFixture {
 protected:
  void SetUp() override { world->AddSystem<PhysicsWorld>(); }
};
}  // namespace

TEST_F(MassGuardTest, RebuildingAnExtremeCapsuleKeepsRunning) {
  // A ragdoll limb stretched far along y and squeezed along x, as a panel slider pushed to its ends does.
  GameObject* go = world->CreateObject("limb");
  auto* rb = go->AddComponent<Rigidbody2D>();
  auto* capsule = go->AddComponent<CapsuleCollider2D>();
  capsule->SetSize({0.12f, 0.36f});
  Step();
  struct Case {
    glm::vec3 scale;
    glm::vec2 size, offset;
  } cases[] = {
      {{1600, 1600, 1}, {4.8f, 14.4f}, {0.f, 0.f}},
      {{0.0001f, 1600, 1}, {0.0012f, 14.4f}, {0.f, 0.4f}},
      {{0.0001f, 0.0001f, 1}, {0.0012f, 0.0036f}, {0.f, 0.f}},
      {{1, 1, 1}, {0.12f, 0.36f}, {0.f, 0.f}},
  };
  for (auto& c : cases) {
    go->transform().SetLocalScale(c.scale);
    capsule->SetSize(c.size);
    capsule->SetOffset(c.offset);
    rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    rb->SetConstraints(RigidbodyConstraints2D::None);
    Step(3);
    EXPECT_TRUE(std::isfinite(rb->position().y));
    EXPECT_GT(rb->mass(), 0.f);
  }
  // Back to an ordinary limb: the same mass as a fresh one.
  GameObject* fresh = world->CreateObject("fresh");
  auto* freshBody = fresh->AddComponent<Rigidbody2D>();
  fresh->AddComponent<CapsuleCollider2D>()->SetSize({0.12f, 0.36f});
  Step();
  EXPECT_NEAR(rb->mass(), freshBody->mass(), 1e-5f);
}

TEST_F(MassGuardTest, ABodyFarFromItsOwnTinyShapeStillTurns) {
  GameObject* go = world->CreateObject("far");
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize({0.01f, 0.01f});
  box->SetOffset({3000.f, 0.f});
  Step();
  EXPECT_GT(rb->mass(), 0.f);
  rb->SetAngularVelocity(90);
  Step(5);
  EXPECT_TRUE(std::isfinite(rb->rotation()));
  EXPECT_TRUE(log.Contains("too thin or too far", LogLevel::Warning));
}
