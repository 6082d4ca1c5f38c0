#pragma once
// Stops a ragdoll's own parts from colliding, and its parts from colliding with another
// ragdoll's part after their first touch. The two components behave the same; they differ
// only in how they compare the other object's tag.
#include "engine/scene/Component.h"

namespace game {

namespace detail {
/// Tells the physics to ignore every pair of colliders on root and its active descendants.
void IgnoreOwnPairs(eng::GameObject& root);
/// Ignores contacts between the first collider of self and the first collider of other.
void IgnoreFirstColliders(eng::GameObject& self, eng::GameObject& other, const char* who);
}  // namespace detail

class PlayerIgnoreCollisions : public eng::Component {
 public:
  void OnStart() override { detail::IgnoreOwnPairs(gameObject()); }
  void OnCollisionBegin(const eng::Collision2D& c) override;
};

class IgnoreCollision : public eng::Component {
 public:
  void OnStart() override { detail::IgnoreOwnPairs(gameObject()); }
  void OnCollisionBegin(const eng::Collision2D& c) override;
};

}  // namespace game
