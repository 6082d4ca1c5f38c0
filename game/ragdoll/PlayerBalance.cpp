/*
 * Turns the body each frame by a share of the angle left, taking the shorter way round.
 */
#include "game/ragdoll/PlayerBalance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void PlayerBalance::OnStart() { rb = gameObject().GetComponent<eng::Rigidbody2D>(); }

float PlayerBalance::ShortestTurn(float a, float b) {
  float v = b - a;
  // From 350 to 10, v is -340 and wraps to 20; from 10 to 350 it is 340, which becomes -20 below.
  float delta = std::clamp(v - std::floor(v / 360.f) * 360.f, 0.f, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

void PlayerBalance::OnUpdate() {
  eng::Rigidbody2D* body = rb.Get();
  if (!body) {
    eng::Debug::LogError(eng::LogText("PlayerBalance on \"", gameObject().name, "\" has no rigid body to balance"));
    return;
  }
  float a = body->rotation();
  // Capped at 1 so a long frame cannot overshoot the target.
  float t = std::clamp(_force * world().time().deltaTime, 0.f, 1.f);
  body->MoveRotation(a + ShortestTurn(a, _targetRotation) * t);
}

}  // namespace game
