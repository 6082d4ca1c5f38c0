#pragma once
// Timed routines as C++20 coroutines: `co_await WaitSeconds(1)`, `co_await WaitRealSeconds(1)`, `co_await NextFrame()`.
#include "engine/scene/CoroutineSupport.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

enum class WaitKind { None, Scaled, Real, Frame };

/// A routine body. Returned by a coroutine function and handed to Component::StartRoutine.
class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0;  // requested wait, turned into a wake time by the scheduler
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_{};
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = kind;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits this many seconds of game time (slowed and paused by the time scale).
inline detail::WaitAwaiter WaitSeconds(double s) { return {WaitKind::Scaled, s}; }
/// Waits this many real seconds, unaffected by the time scale.
inline detail::WaitAwaiter WaitRealSeconds(double s) { return {WaitKind::Real, s}; }
/// Waits until the next frame.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::Frame, 0}; }

/// Names a started routine so it can be stopped. Empty (id 0) when nothing was started.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace eng
