/*
 * Ties one Box2D body to a game object, turning settings, forces and teleports into Box2D calls
 * and copying the resulting pose back to the transform. Type, damping, gravity scale, mass and
 * constraints are stored in the component too, so they can be set before a body exists and take
 * effect when OnEnable creates it. Disabling only switches the body off; Release destroys it and
 * hands its colliders on. Pose travels two ways: TeleportFromTransform pushes the transform into
 * the body, WriteBackPose pulls it out, and both record the pose on which the two sides last
 * agreed. Mass and position locks are derived state, rebuilt by ApplyMass and ApplyConstraints
 * whenever something they depend on changes.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/MassGuard.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
bool Finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

Rigidbody2D::~Rigidbody2D() { Release(); }

// The first enable creates the body; a later one finds it still there, switches it on and moves it
// to wherever the transform went in the meantime.
void Rigidbody2D::OnEnable() {
  if (!physics_) physics_ = world().GetSystem<PhysicsWorld>();
  if (!physics_) {
    Debug::LogError(LogText("Rigidbody2D on \"", gameObject().name,
                            "\" has no physics: add world.AddSystem<PhysicsWorld>() before making bodies"));
    return;
  }
  if (!body_) {
    // The slot comes before the body because its handle goes into the body definition as user
    // data.
    handle_ = physics_->AllocSlot(this, PhysicsWorld::SlotKind::Body);
    Pose2D pose = DecomposePose2D(transform().localToWorldMatrix());
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position = eng::ToB2(pose.position);
    def.angle = glm::radians(pose.angleDeg);
    // Box2D asserts on a position or angle that is not finite, so one bad value resets both before
    // CreateBody sees them.
    if (!Finite(pose.position) || !std::isfinite(def.angle)) {
      Debug::LogWarning(LogText("Rigidbody2D on \"", gameObject().name, "\" starts at an invalid pose; placed at the origin"));
      def.position.SetZero();
      def.angle = 0;
    }
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.allowSleep = sleepingAllowed_;
    def.userData.pointer = handle_;
    body_ = physics_->world_->CreateBody(&def);
    // A Box2D transform has no scale, so a flip on x is remembered as a sign and applied by hand
    // when points are converted.
    mirror_ = pose.scale.x < 0 ? -1.f : 1.f;
    writtenPos_ = def.position;
    writtenAngle_ = def.angle;
    ApplyConstraints();
  } else {
    body_->SetEnabled(true);
    TeleportFromTransform();
  }
  physics_->AddBody(this);
  // Colliders that came first made static bodies of their own (or waited); they belong here now.
  for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>())
    if (c->registered_ && c->rigidbody_ != this) {
      // Walks from the collider up through its parents and stops at the first body that is not
      // being destroyed. A collider under a child with its own Rigidbody2D therefore stays with
      // that child, even though GetComponentsInChildren on this object also returns it.
      Rigidbody2D* nearest = nullptr;
      for (Transform* t = &c->transform(); t && !nearest; t = t->parent())
        for (auto& comp : t->gameObject().components())
          if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && !rb->IsDestroying()) {
            nearest = rb;
            break;
          }
      if (nearest == this) {
        c->Detach();
        c->Attach();
      }
    }
  // Runs after the colliders have moved over, so the mass is computed from the full set of
  // fixtures.
  ApplyMass();
}

// The Box2D body, its slot and the collider list survive, which is what lets OnEnable resume
// instead of rebuilding.
void Rigidbody2D::OnDisable() {
  if (!physics_ || !body_) return;
  body_->SetEnabled(false);
  physics_->RemoveBody(this);
}

void Rigidbody2D::OnDestroy() { Release(); }

// Reached from both OnDestroy and the destructor; clearing physics_ at the end turns the second
// call into a no-op.
void Rigidbody2D::Release() {
  if (!physics_) return;
  physics_->RemoveBody(this);
  // Loops over a copy, because DetachCollider erases from colliders_ and would invalidate the
  // iteration.
  auto attached = colliders_;
  for (Collider2D* c : attached) {
    c->Detach();
    // Left without a body, a collider turns static where it is (or joins a body further up).
    if (IsDestroying()) c->Attach();
    else physics_->QueueAttach(c);
  }
  colliders_.clear();
  // Must come before DestroyBody: Box2D frees the joints of a destroyed body, which would leave
  // lockJoint_ dangling.
  DropLocks();
  if (body_) {
    physics_->world_->DestroyBody(body_);
    body_ = nullptr;
  }
  if (handle_) physics_->FreeSlot(handle_);
  handle_ = 0;
  physics_ = nullptr;
}

// Adding the same collider twice has no effect. A change of shapes makes the cached thickness
// stale, and -1 marks it for recomputing in ThicknessForSweep.
void Rigidbody2D::AttachCollider(Collider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
  thickness_ = -1;
}

void Rigidbody2D::DetachCollider(Collider2D* c) {
  std::erase(colliders_, c);
  thickness_ = -1;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  if (t == type_) return;
  type_ = t;
  if (!body_) return;
  // Box2D's SetType recomputes mass from the fixtures by itself; that is held back here so that
  // ApplyMass alone decides the mass. The locks follow, since only a dynamic body carries them.
  WithoutMassUpdates(body_, [&] { body_->SetType(ToB2(t)); });
  ApplyMass();
  ApplyConstraints();
}

glm::vec2 Rigidbody2D::position() const {
  if (body_) return ToGlm(body_->GetPosition());
  return glm::vec2(transform().position());
}

void Rigidbody2D::SetPosition(const glm::vec2& p) {
  if (!Finite(p)) {
    Debug::LogWarning(LogText("Rigidbody2D.SetPosition on \"", gameObject().name, "\": the position is not a number; ignored"));
    return;
  }
  if (!body_) {
    transform().SetPosition(glm::vec3(p, transform().position().z));
    return;
  }
  body_->SetTransform(eng::ToB2(p), body_->GetAngle());
  body_->SetAwake(true);
  // Takes a new lock anchor at the new place. With x frozen at 2 and a move to (5, 1), the anchor
  // becomes x = 5; with the old one, SnapLocks would pull the body back to 2.
  if (lockJoint_) ApplyConstraints();
  WriteBackPose();
}

float Rigidbody2D::rotation() const {
  if (body_) return glm::degrees(body_->GetAngle());
  return DecomposePose2D(transform().localToWorldMatrix()).angleDeg;
}

// The lock joint is not remade: its anchor is the body's origin, and turning about the origin
// leaves that point where it was.
void Rigidbody2D::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) {
    Debug::LogWarning(LogText("Rigidbody2D.SetRotation on \"", gameObject().name, "\": the angle is not a number; ignored"));
    return;
  }
  if (!body_) {
    transform().SetRotation(QuatFromZ(degrees));
    return;
  }
  body_->SetTransform(body_->GetPosition(), glm::radians(degrees));
  body_->SetAwake(true);
  WriteBackPose();
}

glm::vec2 Rigidbody2D::velocity() const { return body_ ? ToGlm(body_->GetLinearVelocity()) : glm::vec2(0.f); }

// Frozen axes are cleared before the value reaches the body: with x frozen, (3, 4) becomes (0, 4).
// Without a body the call is dropped, not remembered.
void Rigidbody2D::SetVelocity(const glm::vec2& v) {
  if (!body_ || !Finite(v)) return;
  b2Vec2 w = eng::ToB2(v);
  if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX)) w.x = 0;
  if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY)) w.y = 0;
  body_->SetLinearVelocity(w);
}

float Rigidbody2D::angularVelocity() const { return body_ ? glm::degrees(body_->GetAngularVelocity()) : 0.f; }

void Rigidbody2D::SetAngularVelocity(float d) {
  if (body_ && std::isfinite(d)) body_->SetAngularVelocity(glm::radians(d));
}

// Automatic mass comes from the fixtures, so it reads 0 until a body exists.
float Rigidbody2D::mass() const {
  if (body_) return body_->GetMass();
  return autoMass_ ? 0.f : mass_;
}

void Rigidbody2D::SetMass(float m) {
  // Written as !(m > 0) so that NaN, which fails every comparison, is refused as well.
  if (!(m > 0) || !std::isfinite(m)) {
    Debug::LogWarning(LogText("Rigidbody2D.SetMass on \"", gameObject().name, "\": a mass must be above zero; kept ", mass()));
    return;
  }
  mass_ = m;
  autoMass_ = false;
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  autoMass_ = on;
  ApplyMass();
}

// A target of 0 asks for the mass the fixtures give by themselves. The warning appears once per
// component, however often the mass is rebuilt.
void Rigidbody2D::ApplyMass() {
  if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
  if (!SetMassFromFixtures(body_, autoMass_ ? 0.f : mass_) && !warnedDegenerate_) {
    warnedDegenerate_ = true;
    Debug::LogWarning(LogText("The shapes of \"", gameObject().name,
                              "\" are too thin or too far from its body to turn properly; its mass was put at its origin"));
  }
}

void Rigidbody2D::SetDrag(float d) {
  // The argument order matters: std::max returns its first argument when the comparison fails, so
  // NaN turns into 0 just as a negative value does.
  drag_ = std::max(0.f, d);
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = std::max(0.f, d);
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float s) {
  if (!std::isfinite(s)) return;
  gravityScale_ = s;
  if (body_) {
    body_->SetGravityScale(s);
    body_->SetAwake(true);
  }
}

// An impulse changes the velocity at once, while a force is accumulated and acts over the next
// step. The true argument wakes a sleeping body, which would otherwise ignore the push.
void Rigidbody2D::AddForce(const glm::vec2& f, ForceMode2D mode) {
  if (!body_ || !Finite(f)) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(eng::ToB2(f), true);
  else body_->ApplyForceToCenter(eng::ToB2(f), true);
}

void Rigidbody2D::AddForceAtPosition(const glm::vec2& f, const glm::vec2& point, ForceMode2D mode) {
  if (!body_ || !Finite(f) || !Finite(point)) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(eng::ToB2(f), eng::ToB2(point), true);
  else body_->ApplyForce(eng::ToB2(f), eng::ToB2(point), true);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
  if (!body_ || !std::isfinite(t)) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(t, true);
  else body_->ApplyTorque(t, true);
}

// Only records a target; the body does not move here. A later call replaces the earlier target,
// and Sleep cancels it.
void Rigidbody2D::MovePosition(const glm::vec2& p) {
  if (!Finite(p)) return;
  drivePosition_ = true;
  driveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  driveRotation_ = true;
  driveAngle_ = glm::radians(degrees);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
  if (c == constraints_) return;
  constraints_ = c;
  ApplyConstraints();
}

void Rigidbody2D::SetCollisionsEnabled(bool on) {
  if (on == collisionsEnabled_) return;
  collisionsEnabled_ = on;
  for (Collider2D* c : colliders_) c->Refilter();
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::SetIgnoredLayers(uint32_t mask) {
  if (mask == ignoredLayers_) return;
  ignoredLayers_ = mask;
  for (Collider2D* c : colliders_) c->Refilter();
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::DropLocks() {
  if (lockJoint_ && physics_) physics_->world_->DestroyJoint(lockJoint_);
  lockJoint_ = nullptr;
}

void Rigidbody2D::ApplyConstraints() {
  if (!body_) return;
  bool fixedRotation = HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation);
  // SetFixedRotation also recomputes mass inside Box2D, so it is called only on a real change and
  // followed by ApplyMass.
  if (body_->IsFixedRotation() != fixedRotation) {
    WithoutMassUpdates(body_, [&] { body_->SetFixedRotation(fixedRotation); });
    ApplyMass();
  }
  // The old lock always goes first, so repeated calls never stack joints and a body that is no
  // longer dynamic or frozen ends up with none.
  DropLocks();
  bool lx = HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX);
  bool ly = HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY);
  if (type_ != RigidbodyType2D::Dynamic || (!lx && !ly)) return;
  // A joint to the ground makes the solver treat the body as held, so what hits it stops instead of
  // sinking in; the position is also put back exactly after each step (SnapLocks).
  lockAnchor_ = body_->GetPosition();
  b2Body* ground = physics_->ground_;
  // With both axes frozen, a revolute joint pins the origin and still lets the body turn. With
  // one, a wheel joint leaves its axis free: freezing x passes (0, 1), so the body slides
  // vertically. Zero stiffness and damping keep the suspension spring from resisting that slide.
  if (lx && ly) {
    b2RevoluteJointDef def;
    def.Initialize(ground, body_, lockAnchor_);
    lockJoint_ = physics_->world_->CreateJoint(&def);
  } else {
    b2WheelJointDef def;
    def.Initialize(ground, body_, lockAnchor_, lx ? b2Vec2(0, 1) : b2Vec2(1, 0));
    def.stiffness = 0;
    def.damping = 0;
    lockJoint_ = physics_->world_->CreateJoint(&def);
  }
  b2Vec2 v = body_->GetLinearVelocity();
  if (lx) v.x = 0;
  if (ly) v.y = 0;
  body_->SetLinearVelocity(v);
  body_->SetAwake(true);
}

// Removes the small drift the solver leaves on frozen axes. With x locked at 2, a body at (2.003,
// 7) goes back to (2, 7); the free axis keeps its value. Below the tolerance SetTransform is
// skipped, but the velocity on frozen axes is cleared every time.
void Rigidbody2D::SnapLocks() {
  if (!lockJoint_) return;
  bool lx = HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX);
  bool ly = HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY);
  b2Vec2 p = body_->GetPosition();
  b2Vec2 target(lx ? lockAnchor_.x : p.x, ly ? lockAnchor_.y : p.y);
  if (std::fabs(target.x - p.x) > 1e-6f || std::fabs(target.y - p.y) > 1e-6f)
    body_->SetTransform(target, body_->GetAngle());
  b2Vec2 v = body_->GetLinearVelocity();
  if (lx) v.x = 0;
  if (ly) v.y = 0;
  body_->SetLinearVelocity(v);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  // Put to sleep where it is: a move asked for this step would wake it again.
  drivePosition_ = driveRotation_ = false;
  // Box2D also zeroes the velocities and pending forces of a body put to sleep this way.
  if (body_) body_->SetAwake(false);
}
void Rigidbody2D::SetSleepingAllowed(bool on) {
  sleepingAllowed_ = on;
  if (body_) body_->SetSleepingAllowed(on);
}

// Only the sign of the x scale counts, not its size. For a mirrored body at (10, 0) with no
// rotation, local (2, 1) becomes (-2, 1) and then world (8, 1).
glm::vec2 Rigidbody2D::GetRelativePoint(const glm::vec2& local) const {
  b2Vec2 l(local.x * mirror_, local.y);
  if (body_) return ToGlm(body_->GetWorldPoint(l));
  Pose2D pose = DecomposePose2D(transform().localToWorldMatrix());
  float m = pose.scale.x < 0 ? -1.f : 1.f;
  return ToGlm(b2Mul(b2Transform(eng::ToB2(pose.position), b2Rot(glm::radians(pose.angleDeg))), b2Vec2(local.x * m, local.y)));
}

// The inverse of GetRelativePoint, so the flip comes last: world (8, 1) on that same body gives
// (-2, 1), then (2, 1).
glm::vec2 Rigidbody2D::GetPoint(const glm::vec2& world) const {
  b2Vec2 l;
  float m = mirror_;
  if (body_) {
    l = body_->GetLocalPoint(eng::ToB2(world));
  } else {
    Pose2D pose = DecomposePose2D(transform().localToWorldMatrix());
    m = pose.scale.x < 0 ? -1.f : 1.f;
    l = b2MulT(b2Transform(eng::ToB2(pose.position), b2Rot(glm::radians(pose.angleDeg))), eng::ToB2(world));
  }
  return {l.x * m, l.y};
}

glm::vec2 Rigidbody2D::GetPointVelocity(const glm::vec2& world) const {
  return body_ ? ToGlm(body_->GetLinearVelocityFromWorldPoint(eng::ToB2(world))) : glm::vec2(0.f);
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
  return body_ ? ToGlm(body_->GetWorldCenter()) : glm::vec2(transform().position());
}

void Rigidbody2D::TeleportFromTransform() {
  Pose2D pose = DecomposePose2D(transform().localToWorldMatrix());
  float angle = glm::radians(pose.angleDeg);
  if (!Finite(pose.position) || !std::isfinite(angle)) {
    Debug::LogWarning(LogText("\"", gameObject().name, "\" was moved to an invalid pose; its body stays where it was"));
    return;
  }
  // Keep the body's whole turns so its angle does not jump by 360 degrees.
  float current = body_->GetAngle();
  // Picks the equivalent angle nearest the current one. In degrees, a body at 350 whose transform
  // reads -5 has a difference of -355; the remainder is 5, so it turns to 355.
  angle = current + std::remainder(angle - current, 2.f * b2_pi);
  body_->SetTransform(eng::ToB2(pose.position), angle);
  body_->SetAwake(true);
  writtenPos_ = body_->GetPosition();
  writtenAngle_ = angle;
  float mirror = pose.scale.x < 0 ? -1.f : 1.f;
  if (mirror != mirror_) {
    mirror_ = mirror;
    // Joints hold their anchors in the body's frame, which just flipped: remake them after every
    // body of the move is in place.
    // The edge lives inside the joint: read the next one before the joint is freed.
    for (b2JointEdge *e = body_->GetJointList(), *next = nullptr; e; e = next) {
      next = e->next;
      // Joints whose user data does not resolve to a Joint2D are passed over here; the position
      // lock is handled below.
      if (auto* j = static_cast<Joint2D*>(physics_->Resolve(e->joint->GetUserData().pointer, PhysicsWorld::SlotKind::Joint))) {
        j->DestroyJoint();
        j->pending_ = true;
      }
    }
  }
  if (lockJoint_) ApplyConstraints();
}

// Setters call this directly, so a transform read right after SetPosition or SetRotation already
// shows the new pose.
void Rigidbody2D::WriteBackPose() {
  const b2Transform& xf = body_->GetTransform();
  float angle = body_->GetAngle();
  transform().SetPoseFromPhysics(glm::vec2(xf.p.x, xf.p.y), glm::degrees(angle));
  writtenPos_ = xf.p;
  writtenAngle_ = angle;
  writtenThisStep_ = true;
}

// Computed on first use and kept until a collider is attached or detached.
float Rigidbody2D::ThicknessForSweep() {
  if (thickness_ < 0) thickness_ = body_ ? BodyThickness(*body_) : 0.f;
  return thickness_;
}

}  // namespace eng
