#pragma once
// Game time (scaled), frame time, the physics step, the time scale and real time.

namespace eng {

struct Time {
  /// Game seconds since start (scaled).
  double time = 0;
  /// Seconds of this frame (scaled); inside a physics step, the step length.
  float deltaTime = 0;
  /// Seconds of this frame, unscaled.
  float unscaledDeltaTime = 0;
  /// Length of one physics step.
  float fixedDeltaTime = 0.02f;
  /// Game seconds simulated by physics steps so far.
  double fixedTime = 0;
  /// Multiplies the passing of game time; 0 pauses the world.
  float timeScale = 1;
  /// Physics steps a paused world still owes (a single step asked for while the time scale is 0):
  /// the next frames run one each, and game time moves on by one step length with it. Dropped
  /// when the world runs again.
  int stepsPending = 0;
  /// Real seconds since start, unaffected by the time scale.
  double realtimeSinceStartup = 0;
  /// Frames completed so far.
  long frameCount = 0;
  /// Most physics steps one frame may run (a slow frame does not spiral).
  int maxStepsPerFrame = 8;
  /// True while physics steps run.
  bool inFixedStep = false;
};

}  // namespace eng
