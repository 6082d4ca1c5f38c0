/*
 * Each update adds wind times frame time to the drift, caps its length and places the cloud from
 * its parent's position.
 */
#include "game/effects/SmokeDrift.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace game {

void SmokeDrift::OnStart() {
  // Read before the first OnUpdate, which overwrites the transform.
  placement_ = transform().localPosition();
  OnUpdate();
}

void SmokeDrift::OnUpdate() {
  eng::Transform& t = transform();
  drifted_ += wind * world().time().deltaTime;
  const float far = glm::length(drifted_);
  // Shortens the drift but keeps its direction: length 1.5 with a cap of 1.2 is scaled by 0.8.
  if (far > maxDrift && far > 0.f) drifted_ *= maxDrift / far;
  const glm::vec3 anchor = t.parent() ? t.parent()->position() : glm::vec3(0.f);
  // Smoke rises whichever way the item lies.
  t.SetPositionAndRotation(anchor + placement_ + glm::vec3(drifted_, 0.f), glm::quat(1, 0, 0, 0));
}

}  // namespace game
