#pragma once
// The world's input state: mouse, wheel and touches as they stand this frame.
//
// Events are queued as they arrive (the app converts SDL events, tests and replays queue their
// own) and applied together at the start of the next frame, so every component of one frame sees
// the same state. A frame shows at most one change per button or finger: when a button would go
// up in the frame it went down (or a finger would lift in the frame it touched, or touch again in
// the frame it lifted), that event and everything after it wait for the following frame. A quick
// tap therefore reads as "went down" in one frame and "went up" in the next, never as nothing.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputEvent.h"
#include "engine/scene/World.h"

namespace eng {

enum class TouchPhase {
  /// The finger touched the screen this frame.
  Began,
  /// The finger moved this frame.
  Moved,
  /// The finger is down and did not move this frame.
  Stationary,
  /// The finger lifted this frame (the touch leaves the list next frame).
  Ended,
  /// The system took the finger away this frame (the touch leaves the list next frame).
  Canceled,
};

/// One finger on the screen.
struct Touch {
  /// Small finger number, stable while the finger is down.
  int fingerId = 0;
  /// Screen position in pixels, origin at the bottom left.
  glm::vec2 position{0.f};
  /// Movement since the previous frame in pixels (zero in the frame the finger touched).
  glm::vec2 deltaPosition{0.f};
  /// Where the finger first touched.
  glm::vec2 startPosition{0.f};
  /// What the finger did this frame.
  TouchPhase phase = TouchPhase::Began;
};

class Input : public WorldSystem {
 public:
  /// Axis units of one wheel notch ("Mouse ScrollWheel").
  static constexpr float kWheelAxisPerNotch = 0.1f;
  /// Most fingers tracked at once; further fingers are ignored until one lifts.
  static constexpr int kMaxTouches = 10;

  /// Queues an event for the start of the next frame.
  void QueueEvent(const InputEvent& e);
  /// Events queued and not yet applied.
  size_t PendingCount() const { return pending_.size(); }

  /// Applies the queued events (once per frame; later calls in the same frame do nothing).
  void BeginFrame(World& world);
  /// The world's frame start: applies the queued events.
  void OnFrameBegin(World& world) override { BeginFrame(world); }

  // Mouse.
  /// Mouse position in pixels, origin at the bottom left (where it was last seen).
  glm::vec2 mousePosition() const { return mousePosition_; }
  /// True while the button is held (0 left, 1 right, 2 middle).
  bool GetMouseButton(int button) const;
  /// True in the frame the button went down.
  bool GetMouseButtonDown(int button) const;
  /// True in the frame the button went up.
  bool GetMouseButtonUp(int button) const;
  /// This frame's value of a named axis; "Mouse ScrollWheel" is the wheel (0.1 per notch, positive up).
  /// Unknown names read 0 and log one error per name.
  float GetAxis(std::string_view name) const;

  // Touch.
  /// Fingers in the list this frame (down, or lifted this frame), oldest first.
  int touchCount() const { return int(touches_.size()); }
  /// The i-th touch of this frame's list; out of range logs an error and returns an empty Ended touch.
  Touch GetTouch(int i) const;
  /// This frame's touch list.
  const std::vector<Touch>& touches() const { return touches_; }
  /// The touch of a finger in this frame's list, if there is one.
  std::optional<Touch> FindTouch(int fingerId) const;

  // Platform.
  /// True on phones and tablets (Android, iOS), false on a desktop, unless overridden.
  bool isMobilePlatform() const;
  /// Forces the answer of isMobilePlatform (tests, a "play as on a phone" switch); nullopt restores it.
  void SetMobilePlatformOverride(std::optional<bool> mobile) { mobileOverride_ = mobile; }

  /// The events applied at the start of this frame, in order, after clean-up (what the event system routes).
  const std::vector<InputEvent>& FrameEvents() const { return frameEvents_; }
  /// The frame count whose events FrameEvents holds (-1 before the first frame).
  long appliedFrame() const { return appliedFrame_; }

 private:
  struct Finger {
    Touch touch;
    glm::vec2 framePosition{0.f};  // position at the start of the frame, for deltaPosition
    bool began = false;
    bool ended = false;
  };
  // Applies one event; false when it must wait for the next frame.
  bool Apply(const InputEvent& e);
  Finger* FindFinger(int id);

  std::vector<InputEvent> pending_;
  bool overflowWarned_ = false;
  std::vector<InputEvent> frameEvents_;
  long appliedFrame_ = -1;

  glm::vec2 mousePosition_{0.f};
  std::array<bool, 3> held_{};
  std::array<bool, 3> down_{};
  std::array<bool, 3> up_{};
  float wheel_ = 0.f;

  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;

  std::optional<bool> mobileOverride_;
  mutable std::vector<std::string> unknownAxes_;
};

}  // namespace eng
