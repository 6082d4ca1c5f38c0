#pragma once
// Stops a ragdoll's own parts from colliding with each other, and this part from colliding with
// another ragdoll's part after their first touch (the other's tag checked with the engine's tag test).
#include "engine/scene/Component.h"
#include "game/ragdoll/IgnoreCollisionPairs.h"

namespace game {

class PlayerIgnoreCollisions : public eng::Component {
 public:
  void OnStart() override { detail::IgnoreOwnPairs(gameObject()); }
  void OnCollisionBegin(const eng::Collision2D& c) override;
};

}  // namespace game
