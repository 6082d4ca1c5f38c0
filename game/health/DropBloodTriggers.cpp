/*
 * Sends solid and trigger touches through one test that either ignores the other object or
 * destroys the drop.
 */
#include "game/health/DropBloodTriggers.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/GameObject.h"

namespace game {

void DropBloodTriggers::OnCollisionBegin(const eng::Collision2D& c) { Touched(c.gameObject.Get()); }

void DropBloodTriggers::OnTriggerEnter(eng::Collider2D& other) { Touched(&other.gameObject()); }

void DropBloodTriggers::Touched(eng::GameObject* other) {
  // Two touches in one step: the drop lands once.
  if (!other || gameObject().IsDestroying()) return;
  // The range check must precede the shift, since shifting a 32-bit value by a negative count or
  // by 32 or more is undefined. A mask of 8 spares layer 3.
  if (other->layer >= 0 && other->layer < 32 && (_playerLayer & (1u << other->layer))) return;
  eng::Debug::Log(other->name);
  gameObject().Destroy();
}

}  // namespace game
