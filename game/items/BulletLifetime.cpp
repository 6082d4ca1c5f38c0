/*
 * Destroys its object at a maximum age or after a long enough slow spell, whichever comes first,
 * testing both in the physics step.
 */
#include "game/items/BulletLifetime.h"

#include <glm/glm.hpp>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void BulletLifetime::OnStart() { born_ = world().time().time; }

void BulletLifetime::OnFixedUpdate() {
  if (gameObject().IsDestroying()) return;
  const eng::Time& t = world().time();
  if (t.time - born_ >= double(_maxSeconds)) {
    gameObject().Destroy();
    return;
  }
  auto* body = gameObject().GetComponent<eng::Rigidbody2D>();
  if (!body) return;
  // One step at or above _restSpeed resets the count, so separate slow moments never add up.
  slowFor_ = glm::length(body->velocity()) < _restSpeed ? slowFor_ + t.fixedDeltaTime : 0.f;
  if (slowFor_ >= _restSeconds) gameObject().Destroy();
}

}  // namespace game
