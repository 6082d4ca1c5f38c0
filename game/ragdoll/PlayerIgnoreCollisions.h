#pragma once
// Stops a ragdoll's own parts from colliding with each other, and this ragdoll from colliding with
// another after their first touch: that touch is resolved, then the two pass through each other
// whole (the other's tag checked with the engine's tag test).
#include "engine/scene/Component.h"
#include "game/ragdoll/IgnoreCollisionPairs.h"

namespace game {

class PlayerIgnoreCollisions : public eng::Component {
 public:
  void OnStart() override { detail::IgnoreOwnPairs(gameObject()); }
  void OnCollisionBegin(const eng::Collision2D& c) override;
};

}  // namespace game
