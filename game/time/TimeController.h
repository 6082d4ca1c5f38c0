#pragma once
// The player's hold on the world's clock in the game scene: pause, slow motion at a half and a
// quarter of normal speed, and a single physics step of a paused world. Everything that counts
// the world's scaled time (physics, fuses, routines, the popup offers' cycle, effects) follows;
// what counts real time (the advertisements, the interstitial's pacing, the menus) does not.
//
// The choice lives only as long as the scene: a map always starts at normal speed, and leaving
// it hands the world back at normal speed (also to an advertisement card that pauses the world
// on the way out, so the menu behind it runs when it closes).
#include "engine/scene/Component.h"

namespace game {

class TimeController : public eng::Component {
 public:
  /// The slow speeds a player can choose, as fractions of normal speed.
  static constexpr float kHalf = 0.5f;
  static constexpr float kQuarter = 0.25f;

  /// Stops the world (the camera, the panels and the catalogue go on), or sets it going again at
  /// the chosen speed.
  void SetPaused(bool paused);
  void TogglePause() { SetPaused(!paused_); }
  /// Runs the world at this fraction of normal speed (1, kHalf or kQuarter; others are held to
  /// the nearest of them); a paused world runs again.
  void SetSpeed(float speed);
  /// The slow speed's button: runs at that speed, or at normal speed again when already there.
  void ToggleSpeed(float speed);
  /// One physics step: a running world is paused first, so the step is seen on its own.
  void StepOnce();

  bool IsPaused() const { return paused_; }
  /// The chosen speed (1, kHalf or kQuarter), kept while paused.
  float Speed() const { return speed_; }
  /// Physics steps the single-step button has run since the scene started.
  int StepsTaken() const { return steps_; }

  void OnDestroy() override;

 private:
  void Apply();
  void SetWorldScale(float scale);
  bool paused_ = false;
  float speed_ = 1.f;
  int steps_ = 0;
  bool touched_ = false;  // the player has set the clock (until then the world's scale is left alone)
};

}  // namespace game
