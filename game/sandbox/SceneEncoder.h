#pragma once
// The thread that makes a sandbox file's text from the numbers the frame took, so a save costs the
// frame only the copying of those numbers. One thread for the saver's life, started at its first
// job: starting a thread for every save would cost the frame more than the copying itself.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/sandbox/ItemSnapshot.h"

namespace game {

class SceneEncoder {
 public:
  SceneEncoder();
  /// Finishes the job in hand, then stops the thread.
  ~SceneEncoder();
  SceneEncoder(const SceneEncoder&) = delete;
  SceneEncoder& operator=(const SceneEncoder&) = delete;

  /// Starts making the text of these items (of map `map`); the caller has taken the last text first.
  void Start(std::vector<CapturedItem> items, int map);
  /// True from Start until the text is taken.
  bool Pending() const;
  /// The text once it is made (waiting for it with wait set), with the number of its items; empty
  /// when no job is pending or, without wait, it is not made yet.
  std::optional<std::pair<std::string, size_t>> Take(bool wait);

 private:
  void Run();
  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<CapturedItem> job_;
  int map_ = -1;
  bool hasJob_ = false, pending_ = false, ready_ = false, stop_ = false;
  std::string text_;
  size_t items_ = 0;
  std::thread thread_;
};

}  // namespace game
