/*
 * On contact with an object tagged "Player", has the physics ignore that collider pair, or both
 * ragdolls if their groups differ.
 */
#include "game/ragdoll/IgnoreCollision.h"

#include <string>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/GameObject.h"

namespace game {

void IgnoreCollision::OnCollisionBegin(const eng::Collision2D& c) {
  eng::GameObject* other = c.gameObject.Get();
  if (other && std::string(other->tag) == std::string("Player"))
    detail::IgnoreFirstColliders(gameObject(), *other, "IgnoreCollision");
}

}  // namespace game
