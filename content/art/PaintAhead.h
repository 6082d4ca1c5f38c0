#pragma once
// Painting the game is sure to want soon, done ahead on a second thread while the player looks at
// the first frames: the pictures of hidden panels, the effects, the sounds. Everything it paints is
// painted lazily anyway (once, guarded, by whoever asks first), so a job that has not run yet
// costs nothing but the wait of a frame that needs it, and a run without the painter (headless,
// replays, tests) gets the very same pictures, painted when first shown.
//
// Only a run with real time has one (the game adds it to the world): a fixed-time run measures
// and compares frames, and a second thread would only blur its figures.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/scene/World.h"

namespace content {

class PaintAhead : public eng::WorldSystem {
 public:
  /// Frames drawn before the painter starts: the first frames have the machine to themselves.
  static constexpr int kQuietFrames = 2;

  PaintAhead() = default;
  /// Lets the job in hand finish, drops the rest and joins the thread.
  ~PaintAhead() override;
  PaintAhead(const PaintAhead&) = delete;
  PaintAhead& operator=(const PaintAhead&) = delete;

  /// Queues a job for the thread. A job may only touch what it holds itself and lazily painted
  /// things guarded for threads; never the world, its objects or the log.
  void Queue(std::function<void()> job);
  /// Waits until every queued job has run (tests; starts the thread if it has not started).
  void WaitIdle();
  /// Jobs run so far.
  int jobsRun() const;

  /// Starts the thread once the quiet frames are drawn; logs once when everything queued so far
  /// is done ("Painted ahead: N jobs in T ms").
  void OnLateUpdate(eng::World&) override;

 private:
  void Start();
  void Work();
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  int run_ = 0;
  int queued_ = 0;
  int frames_ = 0;
  bool told_ = false;
  std::chrono::steady_clock::time_point started_{};
  std::thread thread_;
};

/// Hands job to the world's PaintAhead when it has one; otherwise does nothing (what the job would
/// have painted is painted when first needed).
void PaintLater(eng::World& world, std::function<void()> job);

}  // namespace content
