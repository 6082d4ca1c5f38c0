/*
 * On touching an object tagged "Player", passes both objects on so the physics ignores their later
 * contacts.
 */
#include "game/ragdoll/PlayerIgnoreCollisions.h"

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/GameObject.h"

namespace game {

void PlayerIgnoreCollisions::OnCollisionBegin(const eng::Collision2D& c) {
  eng::GameObject* other = c.gameObject.Get();
  if (other && other->CompareTag("Player")) detail::IgnoreFirstColliders(gameObject(), *other, "PlayerIgnoreCollisions");
}

}  // namespace game
