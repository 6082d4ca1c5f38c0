#pragma once
// One raw pointer event as the input system takes it: what the app makes of an SDL event, what a
// recording stores and what tests inject. Positions are screen pixels, origin at the bottom left.
#include <glm/glm.hpp>

namespace eng {

enum class InputEventType {
  /// The mouse moved to `position`.
  MouseMove,
  /// A mouse button went down at `position`.
  MouseDown,
  /// A mouse button went up at `position`.
  MouseUp,
  /// The wheel turned by `wheel` notches (positive away from the player, "up").
  MouseWheel,
  /// A finger touched the screen at `position`.
  FingerDown,
  /// A finger moved to `position`.
  FingerMove,
  /// A finger left the screen at `position`.
  FingerUp,
  /// The system took a finger away (the app lost focus); no click or release action should follow.
  FingerCancel,
};

/// Mouse buttons as the input system numbers them.
enum MouseButton : int { kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2 };

struct InputEvent {
  /// What happened; says which of the fields below count.
  InputEventType type = InputEventType::MouseMove;
  /// Screen position in pixels, origin at the bottom left, y up (unused for the wheel).
  glm::vec2 position{0.f};
  /// Mouse button (0 left, 1 right, 2 middle) for MouseDown and MouseUp.
  int button = kMouseLeft;
  /// Small finger number (0 and up, reused after the finger lifts) for the finger events.
  int fingerId = 0;
  /// Wheel notches for MouseWheel.
  float wheel = 0.f;

  /// Shorthands that build one event each.
  static InputEvent MouseMove(glm::vec2 p) { return {InputEventType::MouseMove, p, kMouseLeft, 0, 0.f}; }
  static InputEvent MouseDown(glm::vec2 p, int button = kMouseLeft) { return {InputEventType::MouseDown, p, button, 0, 0.f}; }
  static InputEvent MouseUp(glm::vec2 p, int button = kMouseLeft) { return {InputEventType::MouseUp, p, button, 0, 0.f}; }
  static InputEvent Wheel(float notches) { return {InputEventType::MouseWheel, glm::vec2(0.f), kMouseLeft, 0, notches}; }
  static InputEvent FingerDown(int id, glm::vec2 p) { return {InputEventType::FingerDown, p, kMouseLeft, id, 0.f}; }
  static InputEvent FingerMove(int id, glm::vec2 p) { return {InputEventType::FingerMove, p, kMouseLeft, id, 0.f}; }
  static InputEvent FingerUp(int id, glm::vec2 p) { return {InputEventType::FingerUp, p, kMouseLeft, id, 0.f}; }
  static InputEvent FingerCancel(int id, glm::vec2 p) { return {InputEventType::FingerCancel, p, kMouseLeft, id, 0.f}; }

  /// True for the four finger events.
  bool IsFinger() const {
    return type == InputEventType::FingerDown || type == InputEventType::FingerMove || type == InputEventType::FingerUp ||
           type == InputEventType::FingerCancel;
  }
  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace eng
