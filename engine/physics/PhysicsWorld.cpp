#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsListeners.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
// The parts of glm's products that the write-back uses, with glm's own sums in glm's order: the same
// results to the bit, without working out the rows and columns nobody reads.
glm::vec3 YAxisOf(const glm::quat& q) {  // glm::mat3_cast(q)[1]
  float qxx = q.x * q.x, qzz = q.z * q.z, qxy = q.x * q.y, qyz = q.y * q.z, qwx = q.w * q.x, qwz = q.w * q.z;
  return {2.f * (qxy - qwz), 1.f - 2.f * (qxx + qzz), 2.f * (qyz + qwx)};
}
float RowTimes(const glm::mat4& m, int r, const glm::vec4& v) {  // (m * v)[r]
  return (m[0][r] * v[0] + m[1][r] * v[1]) + (m[2][r] * v[2] + m[3][r] * v[3]);
}
}  // namespace

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))) {
  world_->SetContinuousPhysics(false);
  contactListener_ = std::make_unique<PhysicsContactListener>(*this);
  contactFilter_ = std::make_unique<PhysicsContactFilter>(*this);
  destructionListener_ = std::make_unique<PhysicsDestructionListener>(*this);
  world_->SetContactListener(contactListener_.get());
  world_->SetContactFilter(contactFilter_.get());
  world_->SetDestructionListener(destructionListener_.get());
  b2BodyDef def;
  ground_ = world_->CreateBody(&def);
  for (uint32_t& m : layerMasks_) m = ~0u;
  slots_.resize(1);  // index 0 is the null handle
  events_.reserve(256);
  dispatching_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally go first (the world frees objects before systems); any left must not reach back.
  for (auto& s : slots_) {
    if (!s.owner) continue;
    if (s.kind == SlotKind::Body) static_cast<Rigidbody2D*>(s.owner)->physics_ = nullptr;
    if (s.kind == SlotKind::Collider) static_cast<Collider2D*>(s.owner)->physics_ = nullptr;
    if (s.kind == SlotKind::Joint) static_cast<Joint2D*>(s.owner)->physics_ = nullptr;
  }
  world_->SetDestructionListener(nullptr);
  world_->SetContactListener(nullptr);
}

void PhysicsWorld::SetGravity(const glm::vec2& g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
    Debug::LogWarning("PhysicsWorld.SetGravity: gravity is not a number; kept");
    return;
  }
  world_->SetGravity(ToB2(g));
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld::SetIterations(int velocity, int position) {
  velocityIterations_ = std::max(1, velocity);
  positionIterations_ = std::max(1, position);
}

// ---- Slots ----------------------------------------------------------------

uintptr_t PhysicsWorld::AllocSlot(Component* owner, SlotKind kind) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.owner = owner;
  s.kind = kind;
  return uintptr_t(uint64_t(s.generation) << 32 | index);
}

void PhysicsWorld::FreeSlot(uintptr_t handle) {
  uint32_t index = uint32_t(handle & 0xffffffffu);
  uint32_t gen = uint32_t(uint64_t(handle) >> 32);
  if (index == 0 || index >= slots_.size() || slots_[index].generation != gen) return;
  Slot& s = slots_[index];
  s.owner = nullptr;
  s.kind = SlotKind::Free;
  s.passGroup = 0;
  s.ignoredLayers = 0;
  ++s.generation;
  freeSlots_.push_back(index);
}

Component* PhysicsWorld::Resolve(uintptr_t handle, SlotKind kind) const {
  uint32_t index = uint32_t(handle & 0xffffffffu);
  uint32_t gen = uint32_t(uint64_t(handle) >> 32);
  if (index == 0 || index >= slots_.size()) return nullptr;
  const Slot& s = slots_[index];
  return s.generation == gen && s.kind == kind ? s.owner : nullptr;
}

Collider2D* PhysicsWorld::ColliderOf(const b2Fixture* f) const {
  return static_cast<Collider2D*>(Resolve(const_cast<b2Fixture*>(f)->GetUserData().pointer, SlotKind::Collider));
}

// ---- Registration ---------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  for (auto& e : bodies_)
    if (e.rb == rb) return;
  bodies_.push_back({rb, 0, -1, -1, false});
  bodiesSorted_ = false;
}

std::vector<Rigidbody2D*> PhysicsWorld::Bodies() const {
  std::vector<Rigidbody2D*> out;
  out.reserve(bodies_.size());
  for (const BodyEntry& e : bodies_) out.push_back(e.rb);
  return out;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const BodyEntry& e) { return e.rb == rb; });
  if (it == bodies_.end()) return;
  bodies_.erase(it);
  bodiesSorted_ = false;
}

void PhysicsWorld::AddCollider(Collider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
  std::erase(colliders_, c);
  std::erase(pendingAttach_, c);
}

void PhysicsWorld::AddJoint(Joint2D* j) {
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint2D* j) { std::erase(joints_, j); }

void PhysicsWorld::QueueAttach(Collider2D* c) {
  if (!c->registered_ || c->pendingAttach_ || c->IsDestroying()) return;
  c->pendingAttach_ = true;
  pendingAttach_.push_back(c);
}

void PhysicsWorld::OnComponentDestroyed(World&, Component&) {}

// ---- The step -------------------------------------------------------------

void PhysicsWorld::FlushPending() {
  if (!pendingAttach_.empty()) {
    auto list = std::move(pendingAttach_);
    pendingAttach_.clear();
    for (Collider2D* c : list)
      if (c->pendingAttach_) c->Attach();
  }
}

void PhysicsWorld::SyncTransformsToBodies() {
  for (BodyEntry& e : bodies_) {
    Rigidbody2D* rb = e.rb;
    if (!rb->gameObject().transform().physicsDirty) continue;
    rb->TeleportFromTransform();
    if (rb->gameObject().transform().Depth() != e.depth) bodiesSorted_ = false;
  }
  for (Collider2D* c : colliders_) c->SyncFromTransform();
  for (BodyEntry& e : bodies_) e.rb->gameObject().transform().physicsDirty = false;
  for (Collider2D* c : colliders_) c->gameObject().transform().physicsDirty = false;
  // Joints remade after a mirror (or still waiting for a body) now that every body is in place.
  for (size_t i = 0; i < joints_.size(); ++i) {
    Joint2D* j = joints_[i];
    if (j->pending_) j->pending_ = !j->TryCreate();
    else if (j->hadConnected_ && !j->connected_ && !j->IsDestroying()) j->Destroy();
  }
}

void PhysicsWorld::SortBodies() {
  for (BodyEntry& e : bodies_) e.depth = e.rb->gameObject().transform().Depth();
  std::stable_sort(bodies_.begin(), bodies_.end(), [](const BodyEntry& a, const BodyEntry& b) { return a.depth < b.depth; });
  std::unordered_map<const Transform*, int> index;
  index.reserve(bodies_.size());
  for (size_t i = 0; i < bodies_.size(); ++i) index[&bodies_[i].rb->gameObject().transform()] = int(i);
  for (BodyEntry& e : bodies_) e.hasChildren = false;
  for (BodyEntry& e : bodies_) {
    e.ancestor = e.parentEntry = -1;
    const Transform* parent = e.rb->gameObject().transform().parent();
    for (const Transform* t = parent; t; t = t->parent())
      if (auto it = index.find(t); it != index.end()) {
        e.ancestor = it->second;
        break;
      }
    if (parent && e.ancestor >= 0 && &bodies_[size_t(e.ancestor)].rb->gameObject().transform() == parent) {
      e.parentEntry = e.ancestor;
      bodies_[size_t(e.ancestor)].hasChildren = true;
    }
  }
  frames_.resize(bodies_.size());
  bodiesSorted_ = true;
}

void PhysicsWorld::RecordSweepCandidates() {
  sweepCandidates_.clear();
  for (BodyEntry& e : bodies_) {
    Rigidbody2D* rb = e.rb;
    b2Body* b = rb->body_;
    if (b->GetType() != b2_dynamicBody || !b->IsAwake()) continue;
    bool bullet = rb->ccd_ == CollisionDetectionMode2D::Continuous;
    float thick = rb->ThicknessForSweep();
    if (thick <= 0) continue;
    // A bullet is tested once it moves half its thickness; an ordinary body only when it moves twice
    // its thickness, against static bodies: only then could it cross a wall as thick as itself.
    sweepCandidates_.push_back(
        {b, b->GetPosition(), b->GetAngle(), b->GetLinearVelocity(), bullet, bullet ? thick * 0.5f : thick * 2.f});
  }
}

void PhysicsWorld::RunSweep() {
  sweepHits_.clear();
  SweepFastBodies(*world_, lastDt_, sweepCandidates_, *contactFilter_, sweepHits_);
  std::erase_if(sweptPairs_, [&](const SweptPair& p) { return p.step + 2 < stepCount_; });
  for (const SweepHit& h : sweepHits_) {
    uintptr_t mover = h.fixture->GetUserData().pointer;
    uintptr_t other = h.otherFixture->GetUserData().pointer;
    if (!mover || !other) continue;
    uint64_t key = PairKey(uint32_t(mover & 0xffffffffu), uint32_t(other & 0xffffffffu));
    if (SweptRecently(key)) continue;
    ContactEvent e(EventType::CollisionBegin, other, mover);
    e.pointCount = 1;
    e.points[0] = h.point;
    e.normal = h.normal;
    e.velocityA = h.otherFixture->GetBody()->GetLinearVelocity();
    e.velocityB = h.body->GetLinearVelocity();
    PushEvent(e);
    sweptPairs_.push_back({key, stepCount_});
  }
}

bool PhysicsWorld::SweptRecently(uint64_t key) const {
  for (const SweptPair& p : sweptPairs_)
    if (p.key == key) return true;
  return false;
}

void PhysicsWorld::BreakJoints(float dt) {
  float inv = 1.f / dt;
  for (size_t i = 0; i < joints_.size(); ++i) {
    Joint2D* j = joints_[i];
    if (!j->joint_ || !std::isfinite(j->breakForce_)) continue;
    float f = j->joint_->GetReactionForce(inv).Length();
    if (f > j->breakForce_) {
      j->DestroyJoint();
      j->broken_ = true;
      j->Destroy();
    }
  }
}

const PhysicsWorld::FrameCache& PhysicsWorld::FrameOf(size_t i, bool withInverse, bool unscaled) {
  FrameCache& f = frames_[i];
  if (!(f.state & 1)) {
    const Transform& t = bodies_[i].rb->gameObject().transform();
    f.world = t.localToWorldMatrix();
    f.rotation = t.rotation();
    f.state |= 1;
  }
  if (withInverse && !unscaled && !(f.state & 2)) {
    f.inverse = glm::inverse(f.world);
    f.state |= 2;
  }
  if (unscaled && !(f.state & 4)) {
    f.unscaled = WithoutScale(f.world);
    f.unscaledInverse = glm::inverse(f.unscaled);
    f.state |= 4;
  }
  return f;
}

// The same result as Transform::SetPoseFromPhysics, but with the parent's frame taken from this
// pass's cache: parents come first, so each parent's matrix is built once, not once per descendant.
void PhysicsWorld::WriteBackEntry(size_t i) {
  BodyEntry& e = bodies_[i];
  Rigidbody2D* rb = e.rb;
  Transform& t = rb->gameObject().transform();
  const b2Transform& xf = rb->body_->GetTransform();
  float angle = rb->body_->GetAngle();
  const Transform* parent = t.parent();
  glm::mat4 parentWorld(1.f), parentInverse(1.f);
  glm::quat parentRot(1.f, 0.f, 0.f, 0.f);
  // An object that ignores its parent's scale has its local values in the parent's unscaled frame.
  bool unscaled = parent && !t.inheritParentScale();
  if (e.parentEntry >= 0) {
    // Every part of a ragdoll is a child of its body: the parent's frames are worked out once a pass.
    const FrameCache& pf = FrameOf(size_t(e.parentEntry), true, unscaled);
    parentWorld = unscaled ? pf.unscaled : pf.world;
    parentInverse = unscaled ? pf.unscaledInverse : pf.inverse;
    parentRot = pf.rotation;
  } else if (parent) {
    parentWorld = parent->localToWorldMatrix();
    parentRot = parent->rotation();
    if (unscaled) parentWorld = WithoutScale(parentWorld);
    parentInverse = glm::inverse(parentWorld);
  }
  glm::quat localRot = t.localRotation();
  // The object's world y axis now, and the body's: the turn between them about the screen axis, applied
  // on the world side so a mirror up the chain stays. Built from the two directions (no trigonometry).
  glm::vec3 localY = YAxisOf(localRot) * t.localScale().y;
  const glm::mat4& pw = parentWorld;
  glm::vec2 u(pw[0][0] * localY.x + pw[1][0] * localY.y + pw[2][0] * localY.z,
              pw[0][1] * localY.x + pw[1][1] * localY.y + pw[2][1] * localY.z);
  float ulen = glm::length(u);
  glm::vec2 v(-xf.q.s, xf.q.c);
  if (ulen > 1e-12f) {
    u /= ulen;
    float d = glm::dot(u, v), cr = u.x * v.y - u.y * v.x;
    if (std::fabs(cr) > 1e-7f || d < 0) {
      glm::quat turn = 1 + d > 1e-6f ? glm::normalize(glm::quat(1 + d, 0, 0, cr)) : glm::quat(0, 0, 0, 1);
      localRot = glm::normalize(glm::conjugate(parentRot) * (turn * (parentRot * localRot)));
    }
  } else {
    // A flattened object has no y axis to turn: leave the work to the general path.
    t.SetPoseFromPhysics(glm::vec2(xf.p.x, xf.p.y), glm::degrees(angle));
    localRot = t.localRotation();
  }
  float z = RowTimes(parentWorld, 2, glm::vec4(t.localPosition(), 1.f));
  glm::vec3 wp(xf.p.x, xf.p.y, z);
  glm::vec4 wp1(wp, 1.f);
  glm::vec3 localPos =
      parent ? glm::vec3(RowTimes(parentInverse, 0, wp1), RowTimes(parentInverse, 1, wp1), RowTimes(parentInverse, 2, wp1)) : wp;
  t.SetLocalPoseFromPhysics(localPos, localRot);
  rb->writtenPos_ = xf.p;
  rb->writtenAngle_ = angle;
  rb->writtenThisStep_ = true;
  if (e.hasChildren) {
    FrameCache& f = frames_[i];
    f.world = parentWorld * t.localMatrix();
    f.rotation = parentRot * localRot;
    f.state = 1;
  }
}

void PhysicsWorld::WriteBack() {
  if (!bodiesSorted_) SortBodies();
  for (FrameCache& f : frames_) f.state = 0;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyEntry& e = bodies_[i];
    Rigidbody2D* rb = e.rb;
    rb->writtenThisStep_ = false;
    b2Body* b = rb->body_;
    if (b->GetType() == b2_staticBody) continue;
    bool ancestorMoved = e.ancestor >= 0 && bodies_[size_t(e.ancestor)].rb->writtenThisStep_;
    // A resting body's object already shows its pose, unless a parent body moved it along.
    if (!ancestorMoved && b->GetPosition() == rb->writtenPos_ && b->GetAngle() == rb->writtenAngle_) continue;
    WriteBackEntry(i);
  }
}

void PhysicsWorld::OnFixedStep(World& world) {
  float dt = world.time().fixedDeltaTime;
  if (!(dt > 0) || !std::isfinite(dt)) return;
  lastDt_ = dt;
  // A body moved under another parent keeps its depth but not its nearest parent body.
  if (world.hierarchyVersion() != sortedHierarchy_) {
    sortedHierarchy_ = world.hierarchyVersion();
    bodiesSorted_ = false;
  }
  FlushPending();
  SyncTransformsToBodies();
  for (BodyEntry& e : bodies_) {
    Rigidbody2D* rb = e.rb;
    if (!rb->drivePosition_ && !rb->driveRotation_) continue;
    b2Body* b = rb->body_;
    rb->savedVelocity_ = b->GetLinearVelocity();
    rb->savedAngular_ = b->GetAngularVelocity();
    // Box2D caps a step's move (2 units, a quarter turn); a longer driven move is a teleport.
    if (rb->drivePosition_) {
      b2Vec2 d = ToB2(rb->driveTarget_) - b->GetPosition();
      if (d.Length() > 0.9f * b2_maxTranslation) {
        b->SetTransform(ToB2(rb->driveTarget_), b->GetAngle());
        d.SetZero();
      }
      b->SetLinearVelocity((1.f / dt) * d);
    }
    if (rb->driveRotation_) {
      float turn = std::remainder(rb->driveAngle_ - b->GetAngle(), 2.f * b2_pi);
      if (std::fabs(turn) > 0.9f * b2_maxRotation) {
        b->SetTransform(b->GetPosition(), b->GetAngle() + turn);
        turn = 0;
      }
      b->SetAngularVelocity(turn / dt);
    }
    b->SetAwake(true);
  }
  if (sweepFastBodies) RecordSweepCandidates();
  ++stepCount_;
  if (beforeBox2DStep) beforeBox2DStep(*world_);
  world_->Step(dt, velocityIterations_, positionIterations_);
  if (sweepFastBodies) RunSweep();
  for (BodyEntry& e : bodies_) {
    Rigidbody2D* rb = e.rb;
    if (rb->drivePosition_ || rb->driveRotation_) {
      // A driven move lasts one step: the body keeps the motion it had of its own.
      if (rb->drivePosition_) rb->body_->SetLinearVelocity(rb->savedVelocity_);
      if (rb->driveRotation_) rb->body_->SetAngularVelocity(rb->savedAngular_);
      rb->drivePosition_ = rb->driveRotation_ = false;
    }
    if (rb->lockJoint_) rb->SnapLocks();
  }
  BreakJoints(dt);
  WriteBack();
  Dispatch();
}

}  // namespace eng
