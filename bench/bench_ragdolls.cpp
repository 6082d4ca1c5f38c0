// Ragdoll piles stepped through the engine (objects, components, both-way sync) against the same
// world built and stepped in Box2D directly, in one run. Prints one line per pile size:
//   ragdolls=N engine_ms=... box2d_ms=... ratio=...
// and, to show the choice of collision design, direct Box2D with its own continuous stage against
// the swept test the engine uses.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 0.02f;
constexpr int kSteps = 200;  // four seconds: the fall and the pile settling
constexpr int kPerRow = 10;

// One humanoid, in world units around its pelvis: 11 parts, 10 limited hinges.
struct PartDef {
  const char* name;
  int parent;  // index of the part it hangs on (-1: the ragdoll's root object)
  glm::vec2 center;
  glm::vec2 size;  // size.y == 0: a circle of radius size.x
  glm::vec2 hinge;  // world point of the hinge to the parent part
  float lo, hi;    // hinge limits, degrees
};
const PartDef kParts[] = {
    {"Pelvis", -1, {0, 0}, {0.35f, 0.2f}, {0, 0}, 0, 0},
    {"Torso", 0, {0, 0.4f}, {0.4f, 0.6f}, {0, 0.1f}, -30, 30},
    {"Head", 1, {0, 0.9f}, {0.15f, 0}, {0, 0.72f}, -40, 40},
    {"UpperArmL", 1, {-0.28f, 0.5f}, {0.12f, 0.4f}, {-0.28f, 0.68f}, -90, 90},
    {"ForearmL", 3, {-0.28f, 0.12f}, {0.1f, 0.38f}, {-0.28f, 0.31f}, -120, 0},
    {"UpperArmR", 1, {0.28f, 0.5f}, {0.12f, 0.4f}, {0.28f, 0.68f}, -90, 90},
    {"ForearmR", 5, {0.28f, 0.12f}, {0.1f, 0.38f}, {0.28f, 0.31f}, 0, 120},
    {"ThighL", 0, {-0.1f, -0.32f}, {0.15f, 0.45f}, {-0.1f, -0.1f}, -90, 30},
    {"ShinL", 7, {-0.1f, -0.78f}, {0.13f, 0.45f}, {-0.1f, -0.55f}, 0, 120},
    {"ThighR", 0, {0.1f, -0.32f}, {0.15f, 0.45f}, {0.1f, -0.1f}, -30, 90},
    {"ShinR", 9, {0.1f, -0.78f}, {0.13f, 0.45f}, {0.1f, -0.55f}, -120, 0},
};
constexpr int kPartCount = int(sizeof(kParts) / sizeof(kParts[0]));

glm::vec2 RagdollOrigin(int i) { return {(i % kPerRow - (kPerRow - 1) * 0.5f) * 1.0f, 1.2f + (i / kPerRow) * 2.3f}; }

// The floor and two walls that keep the ragdolls in one pile.
struct StaticBox {
  glm::vec2 center, size;
};
const StaticBox kStatics[] = {{{0, -0.5f}, {40, 1}}, {{-6, 10}, {1, 40}}, {{6, 10}, {1, 40}}};

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// ---- Through the engine -----------------------------------------------------

double RunEngine(int n) {
  eng::World world;
  auto& physics = world.AddSystem<eng::PhysicsWorld>();
  for (const StaticBox& s : kStatics) {
    eng::GameObject* go = world.CreateObject("Wall");
    go->transform().SetPosition(glm::vec3(s.center, 0));
    go->AddComponent<eng::BoxCollider2D>()->SetSize(s.size);
  }
  std::vector<eng::Collider2D*> colliders;
  for (int r = 0; r < n; ++r) {
    glm::vec2 origin = RagdollOrigin(r);
    eng::GameObject* root = world.CreateObject("Ragdoll");
    root->transform().SetPosition(glm::vec3(origin, 0));
    eng::GameObject* parts[kPartCount];
    colliders.clear();
    for (int p = 0; p < kPartCount; ++p) {
      const PartDef& part = kParts[p];
      eng::GameObject* parent = part.parent < 0 ? root : parts[part.parent];
      glm::vec2 parentCenter = part.parent < 0 ? glm::vec2(0) : kParts[part.parent].center;
      eng::GameObject* go = world.CreateObject(part.name, parent);
      go->transform().SetLocalPosition(glm::vec3(part.center - parentCenter, 0));
      parts[p] = go;
      go->AddComponent<eng::Rigidbody2D>();
      if (part.size.y == 0) {
        auto* c = go->AddComponent<eng::CircleCollider2D>();
        c->SetRadius(part.size.x);
        colliders.push_back(c);
      } else {
        auto* c = go->AddComponent<eng::BoxCollider2D>();
        c->SetSize(part.size);
        colliders.push_back(c);
      }
      if (part.parent >= 0) {
        auto* hinge = go->AddComponent<eng::HingeJoint2D>();
        hinge->SetConnectedBody(parts[part.parent]->GetComponent<eng::Rigidbody2D>());
        hinge->SetAnchor(part.hinge - part.center);
        hinge->SetLimits({part.lo, part.hi});
        hinge->SetUseLimits(true);
      }
    }
    // The ragdoll's own parts never touch each other, pair by pair, as the game sets it up.
    for (size_t i = 0; i < colliders.size(); ++i)
      for (size_t j = i + 1; j < colliders.size(); ++j) physics.IgnoreCollision(*colliders[i], *colliders[j]);
  }
  world.Frame(kDt);  // settle the first-frame work outside the timing
  auto t0 = Clock::now();
  for (int s = 0; s < kSteps; ++s) world.Frame(kDt);
  return MsSince(t0) / kSteps;
}

// ---- Box2D directly ---------------------------------------------------------

double RunDirect(int n, bool box2dContinuous) {
  b2World world(b2Vec2(0, -9.81f));
  world.SetContinuousPhysics(box2dContinuous);
  b2BodyDef ground;
  b2Body* groundBody = world.CreateBody(&ground);
  (void)groundBody;
  for (const StaticBox& s : kStatics) {
    b2BodyDef def;
    def.position.Set(s.center.x, s.center.y);
    b2Body* b = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(s.size.x * 0.5f, s.size.y * 0.5f);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 0;
    fd.friction = 0.4f;
    b->CreateFixture(&fd);
  }
  std::vector<b2Body*> bodies;
  std::vector<float> thickness;
  for (int r = 0; r < n; ++r) {
    glm::vec2 origin = RagdollOrigin(r);
    b2Body* parts[kPartCount];
    for (int p = 0; p < kPartCount; ++p) {
      const PartDef& part = kParts[p];
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(origin.x + part.center.x, origin.y + part.center.y);
      def.angularDamping = 0.05f;
      b2Body* b = world.CreateBody(&def);
      b2FixtureDef fd;
      fd.density = 1;
      fd.friction = 0.4f;
      fd.filter.groupIndex = int16(-(r + 1));
      b2PolygonShape box;
      b2CircleShape circle;
      if (part.size.y == 0) {
        circle.m_radius = part.size.x;
        fd.shape = &circle;
      } else {
        box.SetAsBox(part.size.x * 0.5f, part.size.y * 0.5f);
        fd.shape = &box;
      }
      b->CreateFixture(&fd);
      parts[p] = b;
      bodies.push_back(b);
      thickness.push_back(eng::BodyThickness(*b));
      if (part.parent >= 0) {
        b2RevoluteJointDef jd;
        jd.bodyA = parts[part.parent];
        jd.bodyB = b;
        b2Vec2 w(origin.x + part.hinge.x, origin.y + part.hinge.y);
        jd.localAnchorA = jd.bodyA->GetLocalPoint(w);
        jd.localAnchorB = b->GetLocalPoint(w);
        jd.referenceAngle = 0;
        jd.enableLimit = true;
        jd.lowerAngle = glm::radians(part.lo);
        jd.upperAngle = glm::radians(part.hi);
        world.CreateJoint(&jd);
      }
    }
  }
  b2ContactFilter filter;
  std::vector<eng::SweepCandidate> candidates;
  std::vector<eng::SweepHit> hits;
  auto step = [&] {
    if (!box2dContinuous) {
      candidates.clear();
      for (size_t i = 0; i < bodies.size(); ++i) {
        b2Body* b = bodies[i];
        if (!b->IsAwake()) continue;
        candidates.push_back({b, b->GetPosition(), b->GetAngle(), b->GetLinearVelocity(), false, thickness[i] * 2.f});
      }
    }
    world.Step(kDt, 8, 3);
    if (!box2dContinuous) {
      hits.clear();
      eng::SweepFastBodies(world, kDt, candidates, filter, hits);
    }
  };
  step();
  auto t0 = Clock::now();
  for (int s = 0; s < kSteps; ++s) step();
  return MsSince(t0) / kSteps;
}

}  // namespace

int main() {
  eng::Debug::SetStderr(false);
  for (int n : {50, 100, 200}) {
    // Alternate the two and keep each one's best of three: the machine is shared and noisy.
    double engine = 1e9, direct = 1e9;
    for (int rep = 0; rep < 3; ++rep) {
      direct = std::min(direct, RunDirect(n, false));
      engine = std::min(engine, RunEngine(n));
    }
    std::printf("ragdolls=%d engine_ms=%.3f box2d_ms=%.3f ratio=%.3f\n", n, engine, direct, engine / direct);
    std::fflush(stdout);
  }
  for (int n : {50, 100}) {
    double continuous = RunDirect(n, true);
    double swept = RunDirect(n, false);
    std::printf("design ragdolls=%d box2d_continuous_ms=%.3f box2d_swept_ms=%.3f speedup=%.2f\n", n, continuous, swept,
                continuous / swept);
    std::fflush(stdout);
  }
  return 0;
}
