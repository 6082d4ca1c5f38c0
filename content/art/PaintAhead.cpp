#include "content/art/PaintAhead.h"

#include "engine/core/Log.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace content {

PaintAhead::~PaintAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PaintAhead::Queue(std::function<void()> job) {
  if (!job) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    ++queued_;
  }
  wake_.notify_one();
}

void PaintAhead::WaitIdle() {
  Start();
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

int PaintAhead::jobsRun() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return run_;
}

void PaintAhead::OnLateUpdate(eng::World&) {
  if (!thread_.joinable()) {
    if (++frames_ >= kQuietFrames) Start();
    return;
  }
  int run = 0, queued = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    run = run_;
    queued = queued_;
  }
  if (told_ || run < queued) return;
  told_ = true;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
  eng::Debug::Log(eng::LogText("Painted ahead: ", run, " jobs in ", int(ms), " ms"));
}

void PaintAhead::Start() {
  if (thread_.joinable()) return;
  started_ = std::chrono::steady_clock::now();
  thread_ = std::thread([this] { Work(); });
}

void PaintAhead::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (stop_) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    job();
    job = nullptr;  // what it held goes here, off the lock
#if defined(__GLIBC__)
    // The painters' scratch canvases were freed into this thread's own heap, which keeps the pages
    // unless told: handed back, they do not stay in the game's memory for the rest of the run.
    malloc_trim(0);
#endif
    lock.lock();
    busy_ = false;
    ++run_;
    if (jobs_.empty()) idle_.notify_all();
  }
}

void PaintLater(eng::World& world, std::function<void()> job) {
  if (auto* ahead = world.GetSystem<PaintAhead>()) ahead->Queue(std::move(job));
}

}  // namespace content
