#pragma once
// Small value types shared by the physics components: modes, locks, materials and what a contact reports.
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class GameObject;

/// How a body moves: pushed by forces and contacts, moved only by its velocity, or never.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Force: applied over the next step (mass times acceleration). Impulse: changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

/// Discrete: ordinary stepping. Continuous: the body is swept from its old to its new position each step
/// so that a fast thin body (a bullet) stops at the first thing in its way.
enum class CollisionDetectionMode2D { Discrete, Continuous };

/// Which way a capsule's long side points.
enum class CapsuleDirection2D { Vertical, Horizontal };

/// Locks on a body, combined with |.
enum class RigidbodyConstraints2D : uint32_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
/// Both sets of locks together.
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return RigidbodyConstraints2D(uint32_t(a) | uint32_t(b));
}
/// The locks present in both.
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return RigidbodyConstraints2D(uint32_t(a) & uint32_t(b));
}
/// True when every lock of `what` is in `set`.
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D what) {
  return (uint32_t(set) & uint32_t(what)) == uint32_t(what) && uint32_t(what) != 0;
}

/// Surface values of a collider.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.f;
};

/// Angle limits of a hinge in degrees, relative to the pose at which the joint was made.
struct JointAngleLimits2D {
  float min = 0.f;
  float max = 0.f;
};

/// A hinge motor: target speed in degrees per second and the most torque it may use.
struct JointMotor2D {
  float motorSpeed = 0.f;
  float maxMotorTorque = 10000.f;
};

/// One point where two colliders touch, in world units.
struct ContactPoint2D {
  glm::vec2 point{0.f};
  /// Points from the other collider towards this one.
  glm::vec2 normal{0.f};
};

/// What a component learns when its object's body begins touching another: everything refers to
/// the other side except ownCollider and ownRigidbody. Refs read empty once their target is destroyed.
struct Collision2D {
  /// The other collider.
  Ref<Collider2D> collider;
  /// The other collider's body (empty for a collider without one).
  Ref<Rigidbody2D> rigidbody;
  /// The other collider's object.
  Ref<GameObject> gameObject;
  /// This object's collider that was touched.
  Ref<Collider2D> ownCollider;
  /// This object's body (empty for a collider without one).
  Ref<Rigidbody2D> ownRigidbody;
  /// Contact points when the touch began (at least one).
  std::vector<ContactPoint2D> contacts;
  /// The other body's velocity minus this body's, taken when the touch began.
  glm::vec2 relativeVelocity{0.f};

  /// Number of contact points.
  int contactCount() const { return int(contacts.size()); }
  /// The i-th contact point; the first one for an index out of range.
  const ContactPoint2D& GetContact(int i) const { return contacts.at(i >= 0 && i < contactCount() ? size_t(i) : 0); }
};

/// The first collider a ray met.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  glm::vec2 point{0.f};
  glm::vec2 normal{0.f};
  /// Distance from the ray's origin, in world units.
  float distance = 0.f;
  /// Fraction of the ray's length.
  float fraction = 0.f;
  explicit operator bool() const { return collider != nullptr; }
};

/// Conversions between the engine's vectors and Box2D's.
inline b2Vec2 ToB2(const glm::vec2& v) { return {v.x, v.y}; }
inline glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace eng
