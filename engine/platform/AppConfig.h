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
  /// Off-screen rendering, no display, no sound device, fixed frame time.
  bool headless = false;
  /// Frames to run before quitting; 0 runs until the window closes.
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

  /// True when frames run at a fixed 1/60 s instead of the measured frame time.
  bool fixedFrameTime() const { return headless || replay.has_value(); }
};

}  // namespace eng
