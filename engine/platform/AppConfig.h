#pragma once
// What the command line asked of a run: the loop's limits, the output, recording and playback,
// and settings passed through to the game.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/InputScript.h"

namespace eng {

struct AppConfig {
  /// Frames a headless replay runs past its last event when no frame count is given: one second.
  static constexpr long kReplayTailFrames = 60;
  /// Latest last event for which a headless replay may end on its own (an hour of play at 60
  /// frames a second); a later one needs an explicit frame count, so no run goes on for days.
  static constexpr long kLongestSelfEndingReplay = 60L * 60 * 60;

  /// Off-screen rendering, no display, no sound device, fixed frame time.
  bool headless = false;
  /// Frames to run before quitting; 0 runs until the window closes or the app is told to quit
  /// (a headless replay: until kReplayTailFrames after its last event).
  long frames = 0;
  /// Where to write the last frame as PNG (empty: nowhere).
  std::filesystem::path screenshot;
  /// Seed of the world's random numbers; unset: a replay's recorded seed, else 12345 headless,
  /// else a seed from the clock (logged, so the run can be repeated).
  std::optional<uint64_t> seed;
  /// The player's data folder as given (empty: RAGDOLL_DATA_DIR, then the user's data home).
  std::filesystem::path dataDir;
  /// Write every pointer and wheel event with its frame number here (empty: no recording).
  std::filesystem::path recordFile;
  /// Play these events back at their frames (loaded and checked by the command-line parser).
  std::optional<InputScript> replay;
  /// The file the replay came from.
  std::filesystem::path replayFile;
  /// Passed through to the game, which defines what the modes mean (empty: the game's default).
  std::string adsMode;
  /// Window (or headless output) size in pixels; landscape, phone-like by default.
  glm::ivec2 size{1280, 592};
  /// Show info lines on the terminal too (they always reach the log file).
  bool verbose = false;
  /// The scene (build index) to start in; unset: the replay's recorded scene, else the game's choice.
  std::optional<int> startScene;

  /// True when frames run at a fixed 1/60 s instead of the measured frame time.
  bool fixedFrameTime() const { return headless || replay.has_value(); }
  /// Frames the run stops after, 0 for no limit: frames when given, else for a headless replay
  /// the frame of its last event, then kReplayTailFrames more.
  long FrameLimit() const {
    if (frames > 0) return frames;
    if (headless && replay) return replay->LastFrame() + 1 + kReplayTailFrames;
    return 0;
  }
};

}  // namespace eng
