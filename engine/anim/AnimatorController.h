#pragma once
// The shape of an animator as data, shared by every object that uses it: boolean parameters,
// states each playing one clip, and transitions between states that wait on parameters.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

struct AnimatorParameter {
  std::string name{};
  bool defaultValue = false;
};

/// Holds when the parameter has this value.
struct AnimatorCondition {
  std::string parameter{};
  bool value = true;
};

/// Moves from one state to another at the start of an update once every condition holds (and,
/// with afterEnd, once the state's clip has played one whole pass). Transitions are instant,
/// without blending; they are tried in the order given and at most one is taken per update.
struct AnimatorTransition {
  /// The state it leaves; kAnyState for any state other than `to`.
  std::string from{};
  std::string to{};
  std::vector<AnimatorCondition> conditions{};
  bool afterEnd = false;
};

struct AnimatorState {
  std::string name{};
  AnimationClip clip{};
  /// Playback rate of the clip in this state (negative values count as 0).
  float speed = 1;
};

struct AnimatorController {
  /// A transition `from` value that matches every state.
  static constexpr const char* kAnyState = "*";

  std::vector<AnimatorParameter> parameters{};
  std::vector<AnimatorState> states{};
  std::vector<AnimatorTransition> transitions{};
  /// Where an animator starts (and restarts when re-enabled); empty means the first state.
  std::string defaultState{};
};
using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

/// The controller made ready to share: clips prepared (PrepareClip), and mistakes reported once
/// in the log: duplicate names are dropped, transitions to or from unknown states or waiting on
/// unknown parameters are dropped, an unknown default state falls back to the first state.
AnimatorControllerRef MakeController(AnimatorController controller);

}  // namespace eng
