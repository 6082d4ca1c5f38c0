/*
 * Holds raw events back until a frame starts, then turns as many as fit into the state of that
 * frame. BeginFrame clears the one-frame flags, feeds pending_ to Apply from the front until an
 * event has to wait, and then builds the touch list. Apply also fills frameEvents_, so an event it
 * drops changes neither the state nor what is routed to objects.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

namespace {
// A runaway producer (no frames running) must not eat memory; real input never comes near this.
constexpr size_t kMaxPending = 8192;

// Guards the indexes into the three-element button arrays.
bool ValidButton(int b) { return b >= 0 && b < 3; }
}  // namespace

void Input::QueueEvent(const InputEvent& e) {
  if (pending_.size() >= kMaxPending) {
    if (!overflowWarned_) Debug::LogWarning("Input: too many events wait for a frame; further events are dropped");
    // The flag limits the warning to one per overflow; it is reset as soon as an event fits again.
    overflowWarned_ = true;
    return;
  }
  overflowWarned_ = false;
  pending_.push_back(e);
}

Input::Finger* Input::FindFinger(int id) {
  for (auto& f : fingers_)
    if (f.touch.fingerId == id) return &f;
  return nullptr;
}

void Input::BeginFrame(World& world) {
  long frame = world.time().frameCount;
  if (appliedFrame_ == frame) return;
  appliedFrame_ = frame;

  down_.fill(false);
  up_.fill(false);
  wheel_ = 0.f;
  frameEvents_.clear();
  // A lifted finger stayed in the list for one frame to show its final phase. Removing it here
  // frees its id for a new touch.
  std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
  for (auto& f : fingers_) {
    f.framePosition = f.touch.position;
    f.began = false;
  }

  // Everything behind a waiting event waits too, which keeps the order. Down, up, down of one
  // button queued together take three frames. The flags were just cleared, so the first event
  // never has to wait and the queue always moves on.
  size_t applied = 0;
  while (applied < pending_.size() && Apply(pending_[applied])) ++applied;
  pending_.erase(pending_.begin(), pending_.begin() + long(applied));

  touches_.clear();
  for (auto& f : fingers_) {
    Touch t = f.touch;
    if (f.began) {
      // A finger that touches at x 100 and moves to 105 in the same frame reports position 105,
      // start 100 and delta 0.
      t.deltaPosition = glm::vec2(0.f);
      t.phase = TouchPhase::Began;
    } else {
      t.deltaPosition = t.position - f.framePosition;
      // An ended finger keeps the Ended or Canceled phase that Apply gave it.
      if (!f.ended) t.phase = t.deltaPosition != glm::vec2(0.f) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    touches_.push_back(t);
  }
}

bool Input::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::MouseMove:
      mousePosition_ = e.position;
      break;
    case InputEventType::MouseDown: {
      int b = e.button;
      if (!ValidButton(b)) return true;
      // Either change in this frame blocks another down, so held, down and up never mix two
      // clicks.
      if (down_[b] || up_[b]) return false;
      if (held_[b]) return true;  // a second down without an up: nothing new
      held_[b] = down_[b] = true;
      mousePosition_ = e.position;
      break;
    }
    case InputEventType::MouseUp: {
      int b = e.button;
      if (!ValidButton(b) || !held_[b]) return true;
      if (down_[b]) return false;
      held_[b] = false;
      up_[b] = true;
      mousePosition_ = e.position;
      break;
    }
    case InputEventType::MouseWheel:
      wheel_ += e.wheel * kWheelAxisPerNotch;
      break;
    case InputEventType::FingerDown: {
      if (Finger* f = FindFinger(e.fingerId)) {
        if (f->ended) return false;
        // Down again without a lift: the finger is simply where this event says.
        f->touch.position = e.position;
        // Passed on as a move, so the event system does not take it for a second press.
        frameEvents_.push_back(InputEvent::FingerMove(e.fingerId, e.position));
        return true;
      }
      // The ignored finger gets no entry, so its later moves and its lift find nothing and are
      // dropped as well.
      if (int(fingers_.size()) >= kMaxTouches) return true;
      Finger f;
      f.touch.fingerId = e.fingerId;
      f.touch.position = f.touch.startPosition = f.framePosition = e.position;
      f.touch.phase = TouchPhase::Began;
      f.began = true;
      fingers_.push_back(f);
      break;
    }
    case InputEventType::FingerMove: {
      Finger* f = FindFinger(e.fingerId);
      if (!f || f->ended) return true;
      if (f->touch.position == e.position) return true;
      f->touch.position = e.position;
      break;
    }
    case InputEventType::FingerUp:
    case InputEventType::FingerCancel: {
      Finger* f = FindFinger(e.fingerId);
      if (!f || f->ended) return true;
      // A finger that touched in this frame must show Began first; its lift waits for the next
      // one.
      if (f->began) return false;
      f->touch.position = e.position;
      f->touch.phase = e.type == InputEventType::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      f->ended = true;
      break;
    }
  }
  // Reached only by events that were accepted; the early returns above skip it.
  frameEvents_.push_back(e);
  return true;
}

bool Input::GetMouseButton(int button) const { return ValidButton(button) && held_[button]; }
bool Input::GetMouseButtonDown(int button) const { return ValidButton(button) && down_[button]; }
bool Input::GetMouseButtonUp(int button) const { return ValidButton(button) && up_[button]; }

float Input::GetAxis(std::string_view name) const {
  if (name == "Mouse ScrollWheel") return wheel_;
  if (std::find(unknownAxes_.begin(), unknownAxes_.end(), name) == unknownAxes_.end()) {
    unknownAxes_.emplace_back(name);
    Debug::LogError(LogText("Input: there is no axis named \"", name, "\"; it reads 0"));
  }
  return 0.f;
}

Touch Input::GetTouch(int i) const {
  if (i < 0 || i >= int(touches_.size())) {
    Debug::LogError(LogText("Input: GetTouch(", i, ") with ", int(touches_.size()), " touches; check touchCount first"));
    Touch none;
    // Ended keeps a caller from taking the empty touch for a finger that is down.
    none.phase = TouchPhase::Ended;
    return none;
  }
  return touches_[size_t(i)];
}

std::optional<Touch> Input::FindTouch(int fingerId) const {
  for (auto& t : touches_)
    if (t.fingerId == fingerId) return t;
  return std::nullopt;
}

bool Input::isMobilePlatform() const {
  if (mobileOverride_) return *mobileOverride_;
  const char* p = SDL_GetPlatform();
  return std::strcmp(p, "Android") == 0 || std::strcmp(p, "iOS") == 0;
}

}  // namespace eng
