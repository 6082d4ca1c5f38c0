// Ragdolls dropped on one spot, as players drag them out of the catalogue, in the game scene as it is
// played: the game's own templates and rules (balance, hands, passing through after a first touch),
// physics at 50 Hz, every component's update and the headless drawing of the whole frame.
//
// For each heap size N the ragdolls fall one after another onto the same spot, the heap settles, and
// then whole frames are timed over 30 seconds of play. Beside it runs a raw Box2D copy of the same
// world: right before each engine step it takes the bodies, shapes and joints the engine made, in the
// order the engine made them, and while the heap forms it steps beside the engine with the same
// pass-through rule and the same balance drive, so that both worlds stay the same to the last bit. Once
// the heap has settled the two are stepped in alternating one-second blocks in the same process, so the
// engine's step and the raw step are measured under the same machine load. One line per N:
//   heap=N frame_p50_ms=... frame_p95_ms=... worst_ms=... step_ms=... raw_step_ms=... ratio=... contacts=...
// and, to check that no second of play stalls, the worst frame of each second:
//   heap=N second_worst_ms=a,b,c,... raw_contacts=...
// and how far the parts of the settled heap move in a second, in screen pixels (a heap at rest: under one):
//   heap=N part_moved_px_per_second_p50=... p95=... max=...
// and each world's Box2D Step apart from the work around it. Each engine step follows a drawn frame;
// raw_step_ms is timed the same way (a frame drawn, untimed, before each raw step, in every other
// second); the other seconds step the raw copy back to back, with Box2D's data still in the caches:
//   heap=N box2d_in_engine_ms=... engine_around_box2d_ms=... box2d_in_raw_ms=... raw_around_box2d_ms=...
//          raw_back_to_back_step_ms=... box2d_back_to_back_ms=...
// and the ratio of each engine second to the raw second timed right after it (median, least, most):
//   heap=N ratio_by_second_p50=... min=... max=...
// and whether the two worlds were still the same at the end (bodies of the copy elsewhere than the
// engine's, and by how much; 0 and 0 when they are):
//   heap=N raw_copy_bodies_apart=... raw_copy_largest_gap=...
// Options: a list of sizes (default 25 50 100 200), --seconds S (default 30), --shot DIR (writes the
// heap's frames a second apart as PNG for a look).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <box2d/box2d.h>

#include "bench/BenchWorld.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/scene/World.h"
#include "game/ragdoll/PlayerBalance.h"

namespace {

using bench::Clock;
using bench::kFrameDt;
using bench::MsSince;
using bench::Percentile;
constexpr int kDropEveryFrames = 5;  // a ragdoll every twelfth of a second: a quick player
constexpr glm::vec2 kDropSpot{1.f, 4.f};
constexpr int kSettleFrames = 180;

// Brackets the physics system's step so the engine's share of a frame is known.
struct StepClock {
  double totalMs = 0;
  double box2dMs = 0;  // of it, Box2D's own Step (its built-in profile)
  long steps = 0;
  bool on = false;
  void AddStep(double ms, const b2Profile& p) {
    if (!on) return;
    totalMs += ms;
    box2dMs += p.step;
    ++steps;
  }
};
// ---- The raw copy ------------------------------------------------------------

// Box2D alone with what the game adds to it: the ragdolls' pass-through rule (a filter over pairs of
// ragdolls, grown from the first touches after each step; a ragdoll's own parts never touch) and the
// balance drive of the balanced parts.
// It takes every body the engine makes right before the step that first moves it, in the engine's
// order, and then steps on its own: with the same lists, the same broad-phase tree and the same sums,
// its bodies and contacts stay exactly the engine's.
class RawHeap : public b2ContactFilter, public b2ContactListener {
 public:
  RawHeap() : world_(b2Vec2(0, -9.81f)) {
    world_.SetContinuousPhysics(false);
    world_.SetContactFilter(this);
    world_.SetContactListener(this);
  }

  /// Copies the bodies, shapes and joints the engine made since the last call, in the order it made
  /// them, so that both Box2D worlds hold the same lists and broad-phase trees and step alike. Called
  /// right before the engine's Box2D step, once the engine has made its changes for the step.
  void TakeNew(eng::World& world) {
    auto& physics = *world.GetSystem<eng::PhysicsWorld>();
    b2World& src = physics.box2d();
    world_.SetGravity(src.GetGravity());
    // Box2D puts each new body and joint at the head of its list.
    std::vector<b2Body*> bodies;
    for (b2Body* b = src.GetBodyList(); b; b = b->GetNext())
      if (!copyOf_.count(b)) bodies.push_back(b);
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) CopyBody(*it);
    // Shapes in the order they were made: nothing is removed from the broad phase here, so its proxy
    // ids count up.
    std::vector<b2Fixture*> fixtures;
    for (b2Body* b = src.GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (!copiedFixtures_.count(f)) fixtures.push_back(f);
    if (!fixtures.empty()) {
      std::unordered_map<const b2Fixture*, eng::Collider2D*> colliderOf;
      for (eng::Collider2D* c : world.FindObjectsOfType<eng::Collider2D>())
        for (b2Fixture* f : c->fixtures()) colliderOf[f] = c;
      std::sort(fixtures.begin(), fixtures.end(),
                [](b2Fixture* a, b2Fixture* b) { return FixtureAccess::Proxy(a) < FixtureAccess::Proxy(b); });
      std::unordered_set<b2Body*> massChanged;
      for (b2Fixture* f : fixtures) {
        copiedFixtures_.insert(f);
        int ragdoll = -1;
        if (auto it = colliderOf.find(f); it != colliderOf.end() && it->second->gameObject().CompareTag("Player")) {
          const eng::Transform* t = &it->second->transform();
          while (t->parent()) t = t->parent();
          ragdoll = ragdollOfRoot_.emplace(&t->gameObject(), int(ragdollOfRoot_.size())).first->second;
        }
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.density = 0;  // the mass is copied whole below
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        parts_.push_back({ragdoll});
        fd.userData.pointer = uintptr_t(parts_.size());  // 1-based: 0 means none
        b2Fixture* made = copyOf_.at(f->GetBody())->CreateFixture(&fd);
        if (ragdoll >= 0) {
          if (fixturesOfRagdoll_.size() <= size_t(ragdoll)) fixturesOfRagdoll_.resize(size_t(ragdoll) + 1);
          fixturesOfRagdoll_[size_t(ragdoll)].push_back(made);
        }
        massChanged.insert(f->GetBody());
      }
      for (b2Body* b : massChanged) {
        if (b->GetType() != b2_dynamicBody) continue;
        b2MassData md;
        b->GetMassData(&md);
        copyOf_.at(b)->SetMassData(&md);
        thickness_[bodyIndex_.at(b)] = eng::BodyThickness(*b);
      }
    }
    std::vector<b2Joint*> joints;
    for (b2Joint* j = src.GetJointList(); j; j = j->GetNext())
      if (!copiedJoints_.count(j)) joints.push_back(j);
    for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
      copiedJoints_.insert(*it);
      CopyJoint(*it, copyOf_.at((*it)->GetBodyA()), copyOf_.at((*it)->GetBodyB()));
    }
  }

  /// The balance drives of the ragdolls whose balance has run a frame: the engine drives them from
  /// their next step on.
  void TakeBalances(eng::World& world) {
    for (game::PlayerBalance* pb : world.FindObjectsOfType<game::PlayerBalance>()) {
      auto* rb = pb->gameObject().GetComponent<eng::Rigidbody2D>();
      if (!rb || !rb->body() || balanced_.count(rb->body())) continue;
      auto it = copyOf_.find(rb->body());
      if (it == copyOf_.end()) continue;
      balanced_.insert(rb->body());
      b2Fixture* f = it->second->GetFixtureList();
      balance_.push_back({it->second, pb->_targetRotation, pb->_force, 0.f, pb->rest(), !pb->Resting(), f ? PartOf(f).ragdoll : -1});
    }
  }

  int skippedJoints() const { return skippedJoints_; }
  /// How many copied bodies lie elsewhere than the engine's, and the largest gap.
  std::pair<int, float> Divergence() const {
    int n = 0;
    float worst = 0;
    for (auto [src, copy] : copyOf_) {
      b2Vec2 d = src->GetPosition() - copy->GetPosition();
      float a = std::fabs(src->GetAngle() - copy->GetAngle());
      float g = std::max(d.Length(), a);
      if (g > 0) ++n;
      worst = std::max(worst, g);
    }
    return {n, worst};
  }
  int contactCount() const { return world_.GetContactCount(); }
  /// Box2D's own time for the last Step, from its built-in profile.
  float lastStepProfileMs() const { return world_.GetProfile().step; }

  /// The engine's physics time before the step the copy takes next (while it steps beside the engine).
  void SetTime(double t) { time_ = t; }

  /// One step at 50 Hz as the engine makes it, with the frame that drives the balance at 60 Hz.
  void Step(float dt) {
    // The balance turns the body by part of the way to its upright angle each frame, in degrees, and the
    // engine drives that turn as an angular speed for one step: the same sums in the same order.
    for (Balance& b : balance_) {
      float angle = b.body->GetAngle();
      float a = glm::degrees(angle);
      b.driven = game::PlayerBalance::ShouldDrive(b.rest, a, b.body->IsAwake(), b.targetDeg, time_);
      if (b.body->IsAwake() && b.rest.Quiet() && SleepRagdollIfSettled(b)) continue;
      if (!b.driven) continue;
      float t = std::clamp(b.force * kFrameDt, 0.f, 1.f);
      float drive = glm::radians(a + game::PlayerBalance::ShortestTurn(a, b.targetDeg) * t);
      float turn = std::remainder(drive - angle, 2.f * b2_pi);
      b.savedAngular = b.body->GetAngularVelocity();
      if (std::fabs(turn) > 0.9f * b2_maxRotation) {
        b.body->SetTransform(b.body->GetPosition(), angle + turn);
        turn = 0;
      }
      b.body->SetAngularVelocity(turn / dt);
      b.body->SetAwake(true);
    }
    candidates_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
      b2Body* b = bodies_[i];
      if (!b->IsAwake() || thickness_[i] <= 0) continue;
      candidates_.push_back({b, b->GetPosition(), b->GetAngle(), b->GetLinearVelocity(), false, thickness_[i] * 2.f});
    }
    world_.Step(dt, 8, 3);
    hits_.clear();
    eng::SweepFastBodies(world_, dt, candidates_, *this, hits_);
    for (Balance& b : balance_)
      if (b.driven) b.body->SetAngularVelocity(b.savedAngular);
    time_ += dt;
    // The first touches of the step: from now on the pair passes through. As in the engine, the
    // contacts of one of the two shapes are looked at again before the next solve (and no new pairs
    // are looked for, which is what Box2D's own Refilter would add).
    for (auto [fa, fb] : touched_) {
      int ra = PartOf(fa).ragdoll, rb = PartOf(fb).ragdoll;
      if (ignored_.insert(Key(ra, rb)).second) Recheck(fixturesOfRagdoll_[size_t(ra)]);
    }
    touched_.clear();
  }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0) return fa.groupIndex > 0;
    const Part& pa = PartOf(a);
    const Part& pb = PartOf(b);
    // A ragdoll's own parts never touch; two ragdolls pass through each other whole after a first touch.
    if (pa.ragdoll >= 0 && pb.ragdoll >= 0 && (pa.ragdoll == pb.ragdoll || ignored_.count(Key(pa.ragdoll, pb.ragdoll))))
      return false;
    return true;
  }

  void BeginContact(b2Contact* c) override {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    if (a->IsSensor() || b->IsSensor()) return;
    const Part& pa = PartOf(a);
    const Part& pb = PartOf(b);
    if (pa.ragdoll >= 0 && pb.ragdoll >= 0 && pa.ragdoll != pb.ragdoll) touched_.push_back({a, b});
  }

 private:
  struct Part {
    int ragdoll;  // -1 for anything that is not a ragdoll part
  };
  struct Balance {
    b2Body* body;
    float targetDeg;
    float force;
    float savedAngular = 0;
    game::PlayerBalance::Rest rest;  // the balance's own record, taken over from the engine's part
    bool driven = false;
    int ragdoll = -1;
  };
  // What the balance does once a part is quiet: the whole ragdoll sleeps if all its balanced parts are
  // quiet and the others still; the drives already asked for this step are dropped.
  bool SleepRagdollIfSettled(const Balance& quiet) {
    if (quiet.ragdoll < 0) return false;
    for (const Balance& other : balance_)
      if (other.ragdoll == quiet.ragdoll && !other.rest.QuietFor(time_, game::PlayerBalance::kQuietSeconds)) return false;
    std::vector<b2Body*> bodies;
    for (b2Fixture* f : fixturesOfRagdoll_[size_t(quiet.ragdoll)]) bodies.push_back(f->GetBody());
    for (b2Body* b : bodies) {
      bool balanced = std::any_of(balance_.begin(), balance_.end(), [&](const Balance& x) { return x.body == b; });
      b2Vec2 v = b->GetLinearVelocity();
      if (!balanced && !game::PlayerBalance::Settled({v.x, v.y}, glm::radians(glm::degrees(b->GetAngularVelocity())))) return false;
    }
    for (b2Body* b : bodies) b->SetAwake(false);
    for (Balance& other : balance_)
      if (other.ragdoll == quiet.ragdoll) other.driven = false;
    return true;
  }
  static uint64_t Key(int a, int b) { return a < b ? (uint64_t(a) << 32 | uint32_t(b)) : (uint64_t(b) << 32 | uint32_t(a)); }
  const Part& PartOf(const b2Fixture* f) const {
    static const Part none{-1};
    uintptr_t i = const_cast<b2Fixture*>(f)->GetUserData().pointer;
    return i ? parts_[i - 1] : none;
  }

  struct FixtureAccess : b2Fixture {
    static int Proxy(b2Fixture* f) {
      auto* a = static_cast<FixtureAccess*>(f);
      return a->m_proxyCount ? a->m_proxies[0].proxyId : INT32_MAX;
    }
  };
  struct ContactFlags : b2Contact {
    static constexpr void (b2Contact::*kFlagForFiltering)() = &ContactFlags::FlagForFiltering;
  };
  // Every part of a ragdoll has a body of its own and one shape: its body's contacts are its shape's.
  void Recheck(const std::vector<b2Fixture*>& fixtures) {
    for (b2Fixture* f : fixtures)
      for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) (e->contact->*ContactFlags::kFlagForFiltering)();
  }

  b2Body* CopyBody(b2Body* b) {
    if (auto it = copyOf_.find(b); it != copyOf_.end()) return it->second;
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.linearDamping = b->GetLinearDamping();
    def.angularDamping = b->GetAngularDamping();
    def.allowSleep = b->IsSleepingAllowed();
    def.awake = b->IsAwake();
    def.fixedRotation = b->IsFixedRotation();
    def.bullet = b->IsBullet();
    def.enabled = b->IsEnabled();
    def.gravityScale = b->GetGravityScale();
    b2Body* copy = world_.CreateBody(&def);
    copyOf_[b] = copy;
    if (b->GetType() == b2_dynamicBody) {
      bodyIndex_[b] = bodies_.size();
      bodies_.push_back(copy);
      thickness_.push_back(eng::BodyThickness(*b));
    }
    return copy;
  }

  void CopyJoint(b2Joint* j, b2Body* a, b2Body* b) {
    if (j->GetType() == e_revoluteJoint) {
      auto* r = static_cast<b2RevoluteJoint*>(j);
      b2RevoluteJointDef d;
      d.bodyA = a;
      d.bodyB = b;
      d.localAnchorA = r->GetLocalAnchorA();
      d.localAnchorB = r->GetLocalAnchorB();
      d.referenceAngle = r->GetReferenceAngle();
      d.enableLimit = r->IsLimitEnabled();
      d.lowerAngle = r->GetLowerLimit();
      d.upperAngle = r->GetUpperLimit();
      d.enableMotor = r->IsMotorEnabled();
      d.motorSpeed = r->GetMotorSpeed();
      d.maxMotorTorque = r->GetMaxMotorTorque();
      d.collideConnected = r->GetCollideConnected();
      world_.CreateJoint(&d);
    } else if (j->GetType() == e_weldJoint) {
      auto* w = static_cast<b2WeldJoint*>(j);
      b2WeldJointDef d;
      d.bodyA = a;
      d.bodyB = b;
      d.localAnchorA = w->GetLocalAnchorA();
      d.localAnchorB = w->GetLocalAnchorB();
      d.referenceAngle = w->GetReferenceAngle();
      d.collideConnected = w->GetCollideConnected();
      world_.CreateJoint(&d);
    } else {
      ++skippedJoints_;
    }
  }

  b2World world_;
  std::vector<Part> parts_;
  std::vector<std::vector<b2Fixture*>> fixturesOfRagdoll_;
  std::map<const eng::GameObject*, int> ragdollOfRoot_;
  std::unordered_set<const b2Fixture*> copiedFixtures_;
  std::unordered_map<const b2Body*, size_t> bodyIndex_;
  std::unordered_set<const b2Joint*> copiedJoints_;
  std::unordered_set<const b2Body*> balanced_;
  std::unordered_map<const b2Body*, b2Body*> copyOf_;
  std::unordered_set<uint64_t> ignored_;
  std::vector<std::pair<b2Fixture*, b2Fixture*>> touched_;
  std::vector<b2Body*> bodies_;
  std::vector<float> thickness_;
  std::vector<Balance> balance_;
  double time_ = 0;  // the physics time, counted as the engine counts it
  std::vector<eng::SweepCandidate> candidates_;
  std::vector<eng::SweepHit> hits_;
  int skippedJoints_ = 0;
};

// ---- The game scene ------------------------------------------------------------

struct GameWorld {
  StepClock stepClock;
  bench::GameSceneWorld scene;
  eng::World* world;
  eng::Renderer* renderer;

  explicit GameWorld(int n)
      : scene("rp-bench-heap-" + std::to_string(n), [this](double ms, const b2Profile& p) { stepClock.AddStep(ms, p); }),
        world(scene.world.get()),
        renderer(scene.renderer) {}
  void Frame() { scene.Frame(); }
};

void RunHeap(int n, int seconds, const std::string& shotDir) {
  GameWorld g(n);
  auto& physics = *g.world->GetSystem<eng::PhysicsWorld>();
  RawHeap raw;
  // Untimed frames: the raw copy takes what the engine made right before each engine step and takes
  // the same step beside it; the balance of a new ragdoll drives its body from the step after its
  // first frame, in both worlds.
  physics.beforeBox2DStep = [&](b2World&) {
    raw.TakeNew(*g.world);
    raw.SetTime(g.world->time().fixedTime);
    raw.Step(g.world->time().fixedDeltaTime);
  };
  auto followed = [&] {
    g.Frame();
    raw.TakeBalances(*g.world);
  };
  followed();
  bench::DropPile(*g.world, n, kDropSpot, kDropEveryFrames, kSettleFrames, followed);
  physics.beforeBox2DStep = nullptr;
  if (raw.skippedJoints()) std::printf("  (raw copy: %d joints of other kinds left out)\n", raw.skippedJoints());

  std::vector<double> frames, secondWorst;
  std::vector<double> secondRatios;  // engine step time over raw step time, second by second
  // How far the parts move in a second of the settled heap, in screen pixels: a heap at rest moves
  // by less than a pixel; jitter shows as parts that keep moving.
  std::vector<eng::Rigidbody2D*> parts = g.world->FindObjectsOfType<eng::Rigidbody2D>();
  std::vector<glm::vec2> lastPos;
  for (auto* rb : parts) lastPos.push_back(rb->position());
  std::vector<double> moved;
  float ppu = eng::Camera::main(*g.world) ? eng::Camera::main(*g.world)->PixelsPerUnit() : 1.f;
  struct RawTimes {
    double ms = 0, box2dMs = 0;
    long steps = 0;
    double Step() const { return steps ? ms / double(steps) : 0; }
    double Box2d() const { return steps ? box2dMs / double(steps) : 0; }
  } rawCold, rawWarm;
  double contacts = 0, rawContacts = 0;
  long contactSamples = 0;
  for (int s = 0; s < seconds; ++s) {
    // One second of whole frames.
    uint64_t before = physics.stepCount();
    double worst = 0;
    double engineMsBefore = g.stepClock.totalMs;
    g.stepClock.on = true;
    for (int f = 0; f < 60; ++f) {
      auto t0 = Clock::now();
      g.Frame();
      double ms = MsSince(t0);
      frames.push_back(ms);
      worst = std::max(worst, ms);
      contacts += physics.box2d().GetContactCount();
      ++contactSamples;
    }
    g.stepClock.on = false;
    secondWorst.push_back(worst);
    for (size_t i = 0; i < parts.size(); ++i) {
      glm::vec2 p = parts[i]->position();
      moved.push_back(double(glm::length(p - lastPos[i]) * ppu));
      lastPos[i] = p;
    }
    if (!shotDir.empty() && s < 4) {
      char name[64];
      std::snprintf(name, sizeof name, "heap_%d_%02d.png", n, s);
      g.renderer->SaveScreenshot((std::filesystem::path(shotDir) / name).string());
    }
    // The same second of physics in the raw copy. Every engine step comes after a frame was drawn,
    // which leaves little of Box2D's data in the caches; so in every other second each raw step comes
    // after the same drawing (untimed), and in the others the raw steps run back to back.
    uint64_t steps = physics.stepCount() - before;
    bool afterDrawing = s % 2 == 0;
    RawTimes& rt = afterDrawing ? rawCold : rawWarm;
    double rawMsBefore = rt.ms;
    for (uint64_t k = 0; k < steps; ++k) {
      if (afterDrawing) g.renderer->Render(*g.world);
      auto t0 = Clock::now();
      raw.Step(g.world->time().fixedDeltaTime);
      rt.ms += MsSince(t0);
      rt.box2dMs += raw.lastStepProfileMs();
    }
    if (afterDrawing && rt.ms > rawMsBefore) secondRatios.push_back((g.stepClock.totalMs - engineMsBefore) / (rt.ms - rawMsBefore));
    rt.steps += long(steps);
    rawContacts += raw.contactCount();
  }
  auto [apart, gap] = raw.Divergence();
  double step = g.stepClock.steps ? g.stepClock.totalMs / double(g.stepClock.steps) : 0;
  double rawStep = rawCold.Step();
  std::printf("heap=%d frame_p50_ms=%.2f frame_p95_ms=%.2f worst_ms=%.2f step_ms=%.3f raw_step_ms=%.3f ratio=%.3f "
              "contacts=%.0f\n",
              n, Percentile(frames, 0.5), Percentile(frames, 0.95), *std::max_element(frames.begin(), frames.end()),
              step, rawStep, rawStep > 0 ? step / rawStep : 0, contactSamples ? contacts / double(contactSamples) : 0);
  std::printf("heap=%d second_worst_ms=", n);
  for (size_t i = 0; i < secondWorst.size(); ++i) std::printf("%s%.1f", i ? "," : "", secondWorst[i]);
  std::printf(" raw_contacts=%.0f\n", seconds ? rawContacts / seconds : 0);
  std::printf("heap=%d part_moved_px_per_second_p50=%.2f p95=%.2f max=%.2f\n", n, Percentile(moved, 0.5),
              Percentile(moved, 0.95), moved.empty() ? 0.0 : *std::max_element(moved.begin(), moved.end()));
  // Where a ratio above 1 comes from: the engine's work around Box2D, or Box2D itself (each world's
  // Step as Box2D times it); and the raw copy's steps run back to back, with Box2D's data in the caches.
  double engineBox2d = g.stepClock.steps ? g.stepClock.box2dMs / double(g.stepClock.steps) : 0;
  std::printf("heap=%d box2d_in_engine_ms=%.3f engine_around_box2d_ms=%.3f box2d_in_raw_ms=%.3f raw_around_box2d_ms=%.3f "
              "raw_back_to_back_step_ms=%.3f box2d_back_to_back_ms=%.3f\n",
              n, engineBox2d, step - engineBox2d, rawCold.Box2d(), rawStep - rawCold.Box2d(), rawWarm.Step(),
              rawWarm.Box2d());
  // The ratio second by second, each engine second against the raw second right after it: a burst of
  // load from elsewhere on the machine moves the mean, far less the median.
  std::printf("heap=%d ratio_by_second_p50=%.3f min=%.3f max=%.3f\n", n, Percentile(secondRatios, 0.5),
              secondRatios.empty() ? 0.0 : *std::min_element(secondRatios.begin(), secondRatios.end()),
              secondRatios.empty() ? 0.0 : *std::max_element(secondRatios.begin(), secondRatios.end()));
  // The two worlds step alike: a body of the raw copy that lies elsewhere than the engine's means they
  // were not the same world.
  std::printf("heap=%d raw_copy_bodies_apart=%d raw_copy_largest_gap=%g\n", n, apart, gap);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::Debug::SetStderr(false);
  std::vector<int> sizes;
  int seconds = 30;
  std::string shotDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--shot" && i + 1 < argc) shotDir = argv[++i];
    else if (int n = std::atoi(a.c_str()); n > 0) sizes.push_back(n);
    else {
      std::fprintf(stderr, "usage: bench_heap [N ...] [--seconds S] [--shot DIR]\n");
      return 2;
    }
  }
  if (sizes.empty()) sizes = {25, 50, 100, 200};
  for (int n : sizes) RunHeap(n, seconds, shotDir);
  return 0;
}
