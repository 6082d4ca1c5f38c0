#pragma once
// A 2D physics body on a scene object: the object's pose follows the body after each step, and
// moving the object from game code moves the body before the next one.
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class PhysicsWorld;
class Collider2D;

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  /// Dynamic at first.
  RigidbodyType2D bodyType() const { return type_; }
  /// Changes how the body moves; keeps its pose and velocity.
  void SetBodyType(RigidbodyType2D t);

  /// World position of the body (the object's origin).
  glm::vec2 position() const;
  /// Moves the body and its object at once (a teleport).
  void SetPosition(const glm::vec2& p);
  /// Angle about the screen axis in degrees, counter-clockwise.
  float rotation() const;
  /// Turns the body and its object at once.
  void SetRotation(float degrees);
  /// Linear velocity in world units per second.
  glm::vec2 velocity() const;
  void SetVelocity(const glm::vec2& v);
  /// Angular velocity in degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Mass: from the colliders' density unless set explicitly.
  float mass() const;
  /// Fixes the mass (the rotational inertia scales with it); a value not above zero is refused with a warning.
  void SetMass(float m);
  /// Whether the mass comes from the colliders' density (true until SetMass).
  bool useAutoMass() const { return autoMass_; }
  void SetUseAutoMass(bool on);
  /// Linear damping (0 at first).
  float drag() const { return drag_; }
  void SetDrag(float d);
  /// Angular damping (0.05 at first).
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  /// Multiplies gravity for this body (1 at first).
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);

  /// Force mode: applied over the next step. Impulse mode: changes the velocity at once.
  void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
  /// The same at a world point, which also turns the body.
  void AddForceAtPosition(const glm::vec2& force, const glm::vec2& point, ForceMode2D mode = ForceMode2D::Force);
  /// Torque in Box2D units (counter-clockwise positive); Impulse mode changes the angular velocity at once.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  /// Drives the body to this position during the next step (through velocity, so it pushes what it meets).
  void MovePosition(const glm::vec2& p);
  /// Drives the body to this angle (degrees) during the next step, the short way round.
  void MoveRotation(float degrees);

  /// The locks on the body (none at first).
  RigidbodyConstraints2D constraints() const { return constraints_; }
  /// Sets the locks: a locked position axis is held where the body is now; a locked rotation keeps its angle.
  void SetConstraints(RigidbodyConstraints2D c);
  /// Whether the body's colliders touch anything (true at first). Off, they pass through every other
  /// collider and raise no contact or trigger events (their contacts go at once); joints, locks and
  /// queries such as OverlapPoint still see them.
  bool collisionsEnabled() const { return collisionsEnabled_; }
  void SetCollisionsEnabled(bool on);
  /// Layers (a mask, bit n for layer n) whose colliders this body's colliders pass through (none at
  /// first): a body held out of one kind of contact and left in the others. Current touches with
  /// them end at the next step.
  uint32_t ignoredLayers() const { return ignoredLayers_; }
  void SetIgnoredLayers(uint32_t mask);
  /// Discrete at first; Continuous marks a fast thin body such as a bullet.
  CollisionDetectionMode2D collisionDetectionMode() const { return ccd_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D m) { ccd_ = m; }

  /// False while the body rests and is skipped by the solver.
  bool IsAwake() const;
  void WakeUp();
  /// Puts the body to sleep where it is (its speed gone), dropping a MovePosition or MoveRotation asked
  /// for this step.
  void Sleep();
  /// Whether the body may fall asleep (true at first).
  void SetSleepingAllowed(bool on);

  /// A point in the body's frame (origin at the object, axes along the object's, unit length) into world space.
  glm::vec2 GetRelativePoint(const glm::vec2& local) const;
  /// A world point into the body's frame.
  glm::vec2 GetPoint(const glm::vec2& world) const;
  /// The velocity of the body's material at a world point.
  glm::vec2 GetPointVelocity(const glm::vec2& world) const;
  /// The centre of mass in world space.
  glm::vec2 worldCenterOfMass() const;
  /// -1 when the object is mirrored along x (a half-turn about the vertical axis or a negative x scale), else 1.
  float mirrorSign() const { return mirror_; }

  /// The colliders attached to this body (on its object or on descendants without a body of their own).
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
  /// The Box2D body, made at the first enable and kept (switched off) while the component is disabled; else nullptr.
  b2Body* body() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  friend class Joint2D;
  void Release();
  void ApplyMass();
  void ApplyConstraints();
  void DropLocks();
  void AttachCollider(Collider2D* c);
  void DetachCollider(Collider2D* c);
  void TeleportFromTransform();
  void WriteBackPose();
  void SnapLocks();
  float ThicknessForSweep();

  PhysicsWorld* physics_ = nullptr;
  b2Body* body_ = nullptr;
  uintptr_t handle_ = 0;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  CollisionDetectionMode2D ccd_ = CollisionDetectionMode2D::Discrete;
  float mass_ = 1.f;
  bool autoMass_ = true;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1.f;
  bool sleepingAllowed_ = true;
  bool collisionsEnabled_ = true;
  uint32_t ignoredLayers_ = 0;
  float mirror_ = 1.f;
  std::vector<Collider2D*> colliders_;

  // Locks: joints to the ground body, and where they hold the body.
  b2Joint* lockJoint_ = nullptr;
  b2Vec2 lockAnchor_{0, 0};

  // Driven moves for the next step.
  bool drivePosition_ = false, driveRotation_ = false;
  glm::vec2 driveTarget_{0.f};
  float driveAngle_ = 0.f;  // radians
  b2Vec2 savedVelocity_{0, 0};
  float savedAngular_ = 0.f;

  // Last pose written to the object, to skip unchanged write-backs.
  b2Vec2 writtenPos_{0, 0};
  float writtenAngle_ = 0.f;
  bool writtenThisStep_ = false;
  float thickness_ = -1.f;  // cached for the swept test; -1 = recompute
  bool warnedDegenerate_ = false;
};

}  // namespace eng
