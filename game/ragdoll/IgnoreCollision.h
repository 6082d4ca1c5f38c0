#pragma once
// The same as PlayerIgnoreCollisions; it compares the other object's tag name as a string.
#include "engine/scene/Component.h"
#include "game/ragdoll/IgnoreCollisionPairs.h"

namespace game {

class IgnoreCollision : public eng::Component {
 public:
  void OnStart() override { detail::IgnoreOwnPairs(gameObject()); }
  void OnCollisionBegin(const eng::Collision2D& c) override;
};

}  // namespace game
