#include "game/time/TimeController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/ads/sdk/AdsHost.h"

namespace game {

namespace {

float Nearest(float speed) {
  if (!std::isfinite(speed)) return 1.f;
  float best = 1.f;
  for (float s : {TimeController::kHalf, TimeController::kQuarter})
    if (std::fabs(speed - s) < std::fabs(speed - best)) best = s;
  return best;
}

const char* SpeedText(float speed) { return speed == 1.f ? "normal speed" : speed == TimeController::kHalf ? "1/2 speed" : "1/4 speed"; }

}  // namespace

void TimeController::SetPaused(bool paused) {
  if (paused == paused_ && touched_) return;
  paused_ = paused;
  Apply();
  eng::Debug::Log(paused ? eng::LogText("Time: paused") : eng::LogText("Time: running at ", SpeedText(speed_)));
}

void TimeController::SetSpeed(float speed) {
  speed = Nearest(speed);
  if (speed == speed_ && !paused_ && touched_) return;
  speed_ = speed;
  paused_ = false;
  Apply();
  eng::Debug::Log(eng::LogText("Time: running at ", SpeedText(speed_)));
}

void TimeController::ToggleSpeed(float speed) { SetSpeed(!paused_ && Nearest(speed) == speed_ ? 1.f : speed); }

void TimeController::StepOnce() {
  if (!paused_) SetPaused(true);
  eng::Time& t = world().time();
  // Asked for again before the last one ran (two presses in a frame): each press is a step.
  ++t.stepsPending;
  ++steps_;
  eng::Debug::Log(eng::LogText("Time: one step (", steps_, " so far)"));
}

void TimeController::Apply() {
  touched_ = true;
  if (!paused_) world().time().stepsPending = 0;
  SetWorldScale(paused_ ? 0.f : speed_);
}

void TimeController::SetWorldScale(float scale) {
  // An advertisement card holds the world still while it shows and puts back the scale it found:
  // the card gets the new one to put back.
  if (AdsHost* host = AdsHost::Find(world()); host && host->CapturesInput())
    host->SetTimeScaleAfterCard(scale);
  else
    world().time().timeScale = scale;
}

void TimeController::OnDestroy() {
  if (!touched_) return;
  // Normal speed for whatever comes next (the menu, or a card on the way to it).
  world().time().stepsPending = 0;
  SetWorldScale(1.f);
}

}  // namespace game
