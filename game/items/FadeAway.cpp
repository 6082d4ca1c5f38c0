/*
 * Ages the object each frame, then either destroys it or drifts and fades it, measured against an
 * end time that Hurry can bring forward.
 */
#include "game/items/FadeAway.h"

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void FadeAway::Hurry() { seconds = std::min(seconds, age_ + fadeSeconds); }

void FadeAway::OnUpdate() {
  const float dt = world().time().deltaTime;
  age_ += dt;
  if (age_ >= seconds) {
    gameObject().Destroy();
    return;
  }
  if (drift != glm::vec2(0.f) && !gameObject().GetComponent<eng::Rigidbody2D>()) {
    const glm::vec3 p = transform().position();
    transform().SetPosition(p + glm::vec3(drift * dt, 0.f));
  }
  const float left = seconds - age_;
  if (left < fadeSeconds) {
    const float a = std::clamp(left / std::max(fadeSeconds, 1e-3f), 0.f, 1.f);
    // The minimum keeps sprites that were already fainter from brightening.
    for (eng::SpriteRenderer* sr : gameObject().GetComponentsInChildren<eng::SpriteRenderer>(true)) sr->color.a = std::min(sr->color.a, a);
  }
}

}  // namespace game
