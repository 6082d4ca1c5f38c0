/*
 * Passes file contents through a first-in, first-out queue to the disk and brings the outcomes
 * back to the caller's thread. Submit adds or replaces a slot, Run takes slots from the front and
 * writes them with the lock released, and outcomes gather in results_ until Poll calls their
 * callbacks. One mutex guards the queue, the flags and the counters; wake_ rouses the writer and
 * idle_ rouses Wait. A failed slot returns to the front and holds up the rest. In the web build
 * WriteQueued does the writer's work inside Poll, Wait and the destructor.
 */
#include "engine/core/SaveWriter.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

#ifndef __EMSCRIPTEN__
// The thread may run before this constructor returns. That works because thread_ is the last
// member declared, so the mutex, queue and flags exist by then; it must stay last.
SaveWriter::SaveWriter() : thread_([this] { Run(); }) {}

// Run empties the queue before it ends, so the join lasts as long as the remaining writes. The
// closing Poll calls the last callbacks on the destroying thread, so what they capture must still
// be alive.
SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  Poll();
}
#else
SaveWriter::SaveWriter() = default;

SaveWriter::~SaveWriter() {
  stop_ = true;
  WriteQueued();
  Poll();
}

// Runs until the queue is empty, killed or stalled. While quitting, a slot that fails is marked
// lastTry and written once more in the same loop; if that fails too, the next pass reports the
// slots behind it and gives up.
void SaveWriter::WriteQueued() {
  bool wrote = false;
  while (!queue_.empty() && !killed_) {
    Slot& front = queue_.front();
    if (front.failedLastTry) {
      if (stop_ && !front.lastTry) {
        front.lastTry = true;
      } else if (stop_) {
        std::string first = front.path.string();
        for (Slot& s : queue_)
          if (!s.done.empty() && !s.reportedFailure)
            results_.push_back({std::move(s.done), false,
                                LogText("Not saved: ", s.path.string(), " waits behind ", first, ", which could not be written")});
        queue_.clear();
        break;
      } else if (std::chrono::steady_clock::now() < retryAt_) {
        break;  // what came after it waits, so the order on disk holds
      }
    }
    Slot slot = std::move(queue_.front());
    queue_.pop_front();
    if (beforeWrite_) beforeWrite_(slot.path);
    auto t0 = std::chrono::steady_clock::now();
    std::string error;
    bool ok = Files::WriteAtomic(slot.path, slot.bytes, &error);
    busySeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (ok) {
      wrote = true;
      ++writesDone_;
      if (!slot.done.empty()) results_.push_back({std::move(slot.done), true, {}});
      if (killAfter_ > 0 && --killAfter_ == 0) killed_ = true;
    } else {
      slot.failedLastTry = true;
      retryAt_ = std::chrono::steady_clock::now() + retryDelay_;
      if (!slot.reportedFailure) {
        slot.reportedFailure = true;
        results_.push_back({slot.done, false, error});
      }
      queue_.push_front(std::move(slot));
      if (!stop_) break;  // tried again after the retry delay; quitting, it gets one more try
    }
  }
  if (killed_) queue_.clear();
  // The page copies the written files to the browser's storage (one transaction: a reload in the
  // middle keeps the old files or the new ones).
  if (wrote) EM_ASM({ if (Module["rpFilesWritten"]) Module["rpFilesWritten"](); });
}
#endif

// Only the last slot can take newer bytes. Handing over A, B, A leaves three slots: merging the
// second A into the first would put it on disk ahead of B.
void SaveWriter::Submit(const std::filesystem::path& path, std::string bytes, Done done) {
  {
    std::lock_guard lock(mutex_);
    if (killed_) return;
    // Newer bytes for a file whose write failed: try it again now rather than at the retry time.
    if (!queue_.empty() && queue_.front().path == path) queue_.front().failedLastTry = false;
    if (!queue_.empty() && queue_.back().path == path) {
      // Not being written (that one left the queue): the newest bytes take its place.
      Slot& last = queue_.back();
      last.bytes = std::move(bytes);
      last.failedLastTry = false;
      // Callbacks of the replaced bytes stay in the list and are answered by the write of the
      // newer ones.
      if (done) last.done.push_back(std::move(done));
    } else {
      Slot s;
      s.path = path;
      s.bytes = std::move(bytes);
      if (done) s.done.push_back(std::move(done));
      queue_.push_back(std::move(s));
    }
  }
  wake_.notify_one();
}

// Needs mutex_ held. A stalled front slot counts as idle, or Wait would hang for as long as the
// disk refuses the write.
bool SaveWriter::IdleLocked() const {
  return killed_ || (!writing_ && (queue_.empty() || queue_.front().failedLastTry));
}

// Holds the lock except while it waits or writes. Each pass handles one case, in this order:
// killed, nothing queued, front stalled, front ready. After a wait the loop starts over, because
// the state may have changed.
void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (killed_) {
      queue_.clear();
      idle_.notify_all();
      return;
    }
    if (queue_.empty()) {
      if (stop_) return;
      wake_.wait(lock);
      continue;
    }
    if (queue_.front().failedLastTry) {
      if (stop_ && !queue_.front().lastTry) {
        queue_.front().lastTry = true;
        queue_.front().failedLastTry = false;
        continue;
      }
      if (stop_) {
        // Quitting with a write that keeps failing: what came after it is not written either, so
        // the files on disk stay in the order they were saved.
        std::string first = queue_.front().path.string();
        // The stuck slot has already reported its own failure, so the test leaves it out.
        for (Slot& s : queue_)
          if (!s.done.empty() && !s.reportedFailure)
            results_.push_back({std::move(s.done), false,
                                LogText("Not saved: ", s.path.string(), " waits behind ", first, ", which could not be written")});
        queue_.clear();
        idle_.notify_all();
        return;
      }
      // False means the delay ran out with no other reason to wake.
      bool woken = wake_.wait_for(lock, retryDelay_, [&] {
        return stop_ || killed_ || queue_.empty() || !queue_.front().failedLastTry;
      });
      if (!woken && !queue_.empty()) queue_.front().failedLastTry = false;  // time for another try
      continue;
    }
    // The slot leaves the queue before the lock is released, so Submit cannot change bytes that
    // are being written; writing_ keeps it counted in Pending and Wait.
    Slot slot = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    // Copied under the lock, since SetBeforeWrite may replace the hook while the write runs
    // unlocked.
    auto hook = beforeWrite_;
    lock.unlock();
    if (hook) hook(slot.path);
    auto t0 = std::chrono::steady_clock::now();
    std::string error;
    bool ok = Files::WriteAtomic(slot.path, slot.bytes, &error);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    lock.lock();
    // Cleared under the same lock that puts a failed slot back, so Wait never finds that slot
    // neither in flight nor queued.
    writing_ = false;
    busySeconds_ += seconds;
    if (ok) {
      ++writesDone_;
      if (!slot.done.empty()) results_.push_back({std::move(slot.done), true, {}});
      // The count starts at -1, meaning no limit. KillAfterWrites(2) goes 2, 1, 0 and stops after
      // the second success; failures do not count.
      if (killAfter_ > 0 && --killAfter_ == 0) killed_ = true;
    } else {
      slot.failedLastTry = true;
      if (!slot.reportedFailure) {
        slot.reportedFailure = true;
        // The callbacks are copied, not moved: the slot stays queued, and the same ones hear ok if
        // a later try succeeds.
        results_.push_back({slot.done, false, error});
      }
      queue_.push_front(std::move(slot));
    }
    idle_.notify_all();
  }
}

void SaveWriter::Poll() {
#ifdef __EMSCRIPTEN__
  WriteQueued();
#endif
  std::vector<Result> results;
  {
    std::lock_guard lock(mutex_);
    // Taken out first and called without the lock, so a callback may itself call Submit or
    // Pending; a std::mutex cannot be locked twice by one thread.
    results.swap(results_);
  }
  for (Result& r : results)
    for (Done& d : r.done) d(r.ok, r.error);
}

void SaveWriter::Wait() {
#ifdef __EMSCRIPTEN__
  WriteQueued();
  Poll();
  return;
#endif
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return IdleLocked(); });
  }
  Poll();
}

size_t SaveWriter::Pending() const {
  std::lock_guard lock(mutex_);
  return killed_ ? 0 : queue_.size() + (writing_ ? 1 : 0);
}

double SaveWriter::BusySeconds() const {
  std::lock_guard lock(mutex_);
  return busySeconds_;
}

uint64_t SaveWriter::WritesDone() const {
  std::lock_guard lock(mutex_);
  return writesDone_;
}

// Zero or less kills at once. The wake lets a sleeping writer notice, clear the queue and release
// a blocked Wait.
void SaveWriter::KillAfterWrites(int n) {
  {
    std::lock_guard lock(mutex_);
    if (n <= 0) killed_ = true;
    else killAfter_ = n;
  }
  wake_.notify_all();
}

void SaveWriter::SetBeforeWrite(std::function<void(const std::filesystem::path&)> hook) {
  std::lock_guard lock(mutex_);
  beforeWrite_ = std::move(hook);
}

bool SaveWriter::Killed() const {
  std::lock_guard lock(mutex_);
  return killed_;
}

}  // namespace eng
