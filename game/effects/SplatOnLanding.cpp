/*
 * Turns the first contact that counts into one splash at the point of contact.
 */
#include "game/effects/SplatOnLanding.h"

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void SplatOnLanding::OnCollisionBegin(const eng::Collision2D& collision) {
  if (landed_) return;
  eng::GameObject* other = collision.gameObject.Get();
  if (!other) return;
  // The range check keeps the shift defined; a mask of 8 passes layer 3, since 1 << 3 is 8.
  if (other->layer >= 0 && other->layer < 32 && (_passLayers & (1u << other->layer))) return;
  if (other->GetComponent<SplatOnLanding>()) return;  // drops falling together do not splash on each other
  // Set before the template check, so a drop without a splash also counts as landed.
  landed_ = true;
  if (!_splat) return;
  glm::vec2 at = collision.contacts.empty() ? glm::vec2(transform().position()) : collision.contacts.front().point;
  world().Instantiate(_splat, glm::vec3(at, 0.f));
}

}  // namespace game
