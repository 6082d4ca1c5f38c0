#pragma once
// Animators: an Animator component plays the states of a shared AnimatorController on its
// object. This header also brings in the clip and controller data types.
//
// Each update (OnUpdate; scaled time unless set to unscaled, for menus): at most one transition
// is taken, then the current state's clip advances and its tracks are applied: local position
// and local scale to the transform, alpha and the sprite frame through the hooks (bound by
// whoever owns the sprite or image), then the events passed over are called in time order.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace eng {

enum class AnimatorUpdateMode {
  /// Game time: stops while the world is paused, slows with the time scale.
  Scaled,
  /// Real frame time: menus keep moving while the world is paused.
  Unscaled,
};

class Animator : public Component {
 public:
  /// Uses this controller (null: nothing animates). Parameters take their defaults and, when
  /// active, the animator enters the default state at once.
  void SetController(AnimatorControllerRef controller);
  const AnimatorControllerRef& controller() const { return controller_; }

  /// Sets a boolean parameter; an unknown name logs a warning and changes nothing. Works on an
  /// inactive animator too; transitions look at it on the next update.
  void SetBool(std::string_view name, bool value);
  /// A boolean parameter; an unknown name logs a warning and reads false.
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const { return ParameterIndex(name) >= 0; }

  /// Jumps to the named state at its start (no conditions checked); unknown names log an error.
  void Play(std::string_view state);
  /// The current state's name; empty without a controller.
  std::string_view CurrentState() const;
  bool IsInState(std::string_view state) const { return CurrentState() == state; }
  /// Seconds since the current state was entered, within the current pass when looping.
  float StateTime() const;
  /// True when the current state's clip does not loop and has reached its end.
  bool StateFinished() const;

  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

  /// Receives the alpha track's value each update (for example a sprite's or image's alpha).
  /// Hooks outlive frames: capture a Ref to the target, never a raw pointer.
  void SetAlphaHook(std::function<void(float)> hook) { alphaHook_ = std::move(hook); }
  /// Receives the frame track's index each update (for example a sprite sheet's frame).
  void SetFrameHook(std::function<void(int)> hook) { frameHook_ = std::move(hook); }

  /// Re-enabling restarts the default state; parameters keep their values.
  void OnEnable() override;
  void OnUpdate() override;

 private:
  int ParameterIndex(std::string_view name) const;
  int StateIndex(std::string_view name) const;
  void Resolve();
  void EnterState(int index);
  void TryTransition();
  void Advance(double dt);
  void Apply(float t);
  bool FireEvents(double from, double to, bool includeFrom);
  void FireEvent(const AnimationEvent& e, const AnimationClip& clip);

  struct ResolvedTransition {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<std::pair<int, bool>> conditions;
    bool afterEnd = false;
  };

  AnimatorControllerRef controller_;
  std::vector<bool> values_;
  std::vector<ResolvedTransition> transitions_;
  int state_ = -1;
  double stateTime_ = 0;  // unwrapped: whole passes included
  bool firstAdvance_ = true;
  uint64_t entered_ = 0;  // counts state entries, so events can tell the state changed under them
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Scaled;
  std::function<void(float)> alphaHook_;
  std::function<void(int)> frameHook_;
};

}  // namespace eng
