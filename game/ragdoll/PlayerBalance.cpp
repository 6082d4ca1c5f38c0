/*
 * Turns a body part toward its target angle and puts the whole ragdoll to sleep once it has
 * settled. OnUpdate passes the body's angle to ShouldDrive, which updates the part's Rest record.
 * If that record is quiet, SleepRagdollIfSettled checks the records of the ragdoll's other
 * balanced parts too, so whichever part's update finds everything settled puts all the bodies to
 * sleep.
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

// From 350 to 10, v is -340 and the floor term adds a full turn, giving 20. From 10 to 350 it
// gives 340, which becomes -20.
float PlayerBalance::ShortestTurn(float a, float b) {
  float v = b - a;
  float delta = std::clamp(v - std::floor(v / 360.f) * 360.f, 0.f, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

bool PlayerBalance::Settled(glm::vec2 velocity, float angularVelocity) {
  return glm::length(velocity) < kSettledSpeed && std::fabs(angularVelocity) < kSettledTurn;
}

bool PlayerBalance::ShouldDrive(Rest& rest, float angleDeg, bool awake, float targetDeg, double now) {
  // Asleep, it stays so: whatever moves it wakes it first.
  if (!awake) {
    rest.slept = true;
    rest.quietSince = std::numeric_limits<double>::infinity();
    return false;
  }
  const float gap = std::fabs(ShortestTurn(angleDeg, targetDeg));
  // Woken, driven for the first time, or pushed well away since it was closest: a fresh start.
  if (rest.slept || std::isinf(rest.bestGap) || gap > rest.bestGap + kPushedTurn) {
    rest.bestGap = gap;
    rest.bestAt = rest.since = now;
    rest.held = rest.slept = false;
  } else if (gap < rest.bestGap - kProgress) {
    // Only a gain of more than kProgress restarts the stuck clock: with a best gap of 20, 19.5
    // leaves bestAt alone and 18.9 renews it.
    rest.bestGap = gap;
    rest.bestAt = now;
  }
  rest.atTarget = gap <= kAtTarget;
  if (rest.atTarget) {
    rest.bestGap = gap;
    rest.bestAt = rest.since = now;
    rest.held = false;
  } else if (now - rest.bestAt >= kStuckSeconds || now - rest.since >= kMostDriveSeconds) {
    rest.held = true;
  }
  if (!rest.Quiet()) rest.quietSince = std::numeric_limits<double>::infinity();
  else if (std::isinf(rest.quietSince)) rest.quietSince = now;
  // A held part is still driven; held only counts it as quiet, so that the ragdoll may sleep.
  return !rest.atTarget;
}

// Runs once per component; parts added to the ragdoll afterwards are not in the lists.
void PlayerBalance::FindRagdoll() {
  foundRagdoll_ = true;
  eng::Transform* top = &transform();
  while (top->parent()) top = top->parent();
  for (eng::Rigidbody2D* b : top->gameObject().GetComponentsInChildren<eng::Rigidbody2D>(true)) ragdollBodies_.emplace_back(b);
  for (PlayerBalance* b : top->gameObject().GetComponentsInChildren<PlayerBalance>(true)) ragdollBalances_.emplace_back(b);
}

bool PlayerBalance::SleepRagdollIfSettled() {
  if (!foundRagdoll_) FindRagdoll();
  for (const auto& ref : ragdollBalances_) {
    const PlayerBalance* b = ref.Get();
    if (b && b->isActiveAndEnabled() && !b->rest_.QuietFor(world().time().fixedTime, kQuietSeconds)) return false;
  }
  // A balanced part's own speed means nothing while it is driven (the drive lasts a step and gives
  // the speed back): the rule has found it held. The others must be still.
  for (const auto& ref : ragdollBodies_) {
    eng::Rigidbody2D* b = ref.Get();
    if (!b || b->gameObject().IsDestroying()) continue;
    if (!b->gameObject().GetComponent<PlayerBalance>() && !Settled(b->velocity(), glm::radians(b->angularVelocity()))) return false;
  }
  for (const auto& ref : ragdollBodies_)
    if (eng::Rigidbody2D* b = ref.Get()) b->Sleep();
  return true;
}

void PlayerBalance::OnUpdate() {
  eng::Rigidbody2D* body = rb.Get();
  if (!body) {
    eng::Debug::LogError(eng::LogText("PlayerBalance on \"", gameObject().name, "\" has no rigid body to balance"));
    return;
  }
  float a = body->rotation();
  driving_ = ShouldDrive(rest_, a, body->IsAwake(), _targetRotation, world().time().fixedTime);
  // Cleared in the same update, so no rotation is requested of a body just put to sleep.
  if (body->IsAwake() && rest_.Quiet() && SleepRagdollIfSettled()) driving_ = false;
  if (!driving_) return;
  // With _force 5 and a frame of 0.02 s the share is 0.1, so a gap of 30 degrees closes by 3. The
  // cap keeps a long frame from turning past the target.
  float t = std::clamp(_force * world().time().deltaTime, 0.f, 1.f);
  body->MoveRotation(a + ShortestTurn(a, _targetRotation) * t);
}

}  // namespace game
