#pragma once
// The one thread that writes the player's files, so a save never costs the frame its disk's time.
//
// The frame hands over the newest bytes of a file and goes on. Files are written one at a time, in
// the order they were handed over, each atomically and durably (Files::WriteAtomic): a save handed
// over after another reaches the disk only once the earlier one is there. Bytes handed over for the
// file that is already last in the queue replace the queued bytes (the newest state wins); a file
// being written is never touched, its next bytes wait behind it.
//
// A write that fails stays first in the queue and is tried again a little later (or as soon as newer
// bytes for it arrive); what was handed over after it waits, so the order on disk always holds.
// Results come back to the thread that calls Poll or Wait (the main thread): the writer never logs.
//
// A browser page has no second thread to spare (threads there need headers most web hosts do not
// send): the web build writes the queue on the main thread, in order, when it polls (once a frame)
// or waits, with the same order and retry rules; the files are in memory there until the page
// copies them to the browser's storage, which it is told to do after every write.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class SaveWriter {
 public:
  /// Told on the calling thread of Poll/Wait how a write went: ok, or the reason it failed.
  using Done = std::function<void(bool ok, const std::string& error)>;

  SaveWriter();
  /// Writes what is queued (each once more at most), then stops the thread.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  /// Hands over the newest bytes of a file. done is called once the bytes (or newer ones) are on
  /// disk, or when a try failed.
  void Submit(const std::filesystem::path& path, std::string bytes, Done done = {});
  /// Calls the done callbacks of the writes that finished since the last call.
  void Poll();
  /// Blocks until everything handed over so far is written, or the first write in the queue failed
  /// its latest try; then polls. Quitting and going to the background call this.
  void Wait();
  /// Files handed over and not written yet (the one being written counts).
  size_t Pending() const;

  /// Time the writer spent writing so far, and how many writes it finished (successful ones).
  double BusySeconds() const;
  uint64_t WritesDone() const;

  /// Test hook: after n more finished writes the writer stops for good and forgets the rest, as
  /// when the game is killed at that moment. Later hand-overs are dropped; Wait returns at once.
  void KillAfterWrites(int n);
  /// True once KillAfterWrites took effect.
  bool Killed() const;
  /// Test hook: called on the writer thread just before each write, with the file's path (a test
  /// may hold a write in flight there). Set it before handing anything over.
  void SetBeforeWrite(std::function<void(const std::filesystem::path&)> hook);

 private:
  struct Slot {
    std::filesystem::path path;
    std::string bytes;
    std::vector<Done> done;
    bool failedLastTry = false;
    bool reportedFailure = false;
    bool lastTry = false;  // quitting: the failed write gets this one more try
  };
  struct Result {
    std::vector<Done> done;
    bool ok;
    std::string error;
  };
  void Run();
  bool IdleLocked() const;
#ifdef __EMSCRIPTEN__
  void WriteQueued();  // the web build's writer: runs on the calling thread
  std::chrono::steady_clock::time_point retryAt_{};
#endif

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the writer: work, a stop, or the retry time
  std::condition_variable idle_;  // Wait: the queue emptied or stalled
  std::deque<Slot> queue_;
  bool writing_ = false;
  bool stop_ = false;
  bool killed_ = false;
  int killAfter_ = -1;
  const std::chrono::milliseconds retryDelay_{2000};  // a failed write waits this long before its next try
  std::vector<Result> results_;
  std::function<void(const std::filesystem::path&)> beforeWrite_;
  double busySeconds_ = 0;
  uint64_t writesDone_ = 0;
#ifndef __EMSCRIPTEN__
  std::thread thread_;
#endif
};

}  // namespace eng
