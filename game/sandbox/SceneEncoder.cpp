/*
 * Makes a sandbox file's text on one worker thread. Start leaves a job under mutex_ and wakes Run,
 * which encodes it and signals done_; Take collects the text. There is one slot for a job and one
 * for a text, so take each text before the next Start.
 */
#include "game/sandbox/SceneEncoder.h"

#include "game/sandbox/SceneFile.h"

namespace game {

// thread_ is declared last, so the mutex and flags exist before Run touches them.
SceneEncoder::SceneEncoder() : thread_([this] { Run(); }) {}

SceneEncoder::~SceneEncoder() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SceneEncoder::Start(std::vector<CapturedItem> items, int map) {
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(items);
    map_ = map;
    hasJob_ = pending_ = true;
    ready_ = false;
  }
  wake_.notify_all();
}

bool SceneEncoder::Pending() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

std::optional<std::pair<std::string, size_t>> SceneEncoder::Take(bool wait) {
  std::unique_lock lock(mutex_);
  if (!pending_) return std::nullopt;
  if (wait) done_.wait(lock, [this] { return ready_; });
  if (!ready_) return std::nullopt;
  pending_ = ready_ = false;
  return std::make_pair(std::move(text_), items_);
}

void SceneEncoder::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return hasJob_ || stop_; });
    if (!hasJob_) return;  // stopped with nothing in hand
    std::vector<CapturedItem> items = std::move(job_);
    int map = map_;
    hasJob_ = false;
    // Encoding runs unlocked, so Pending and Take(false) do not hold up the frame.
    lock.unlock();
    SandboxScene scene;
    scene.map = map;
    scene.items.reserve(items.size());
    for (const CapturedItem& c : items) scene.items.push_back(Expand(c));
    std::string text = SceneToJson(scene);
    lock.lock();
    text_ = std::move(text);
    items_ = scene.items.size();
    ready_ = true;
    done_.notify_all();
  }
}

}  // namespace game
