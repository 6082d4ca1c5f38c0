#pragma once
// Recorded input: pointer and wheel events with the frame they arrived in, as a small text file
// that a later run plays back at the same frames.
//
//   # comment
//   version 1
//   screen 1280 592
//   seed 7                         the run's random seed (optional)
//   scene 0                        the scene (build index) the run started in (optional)
//   12 mouse_down 0 640 296        frame, kind, then button or finger id, then x y in pixels
//   13 mouse_move 650 296
//   20 wheel -1
//   31 finger_move 0 410.5 200
//
// Kinds: mouse_move x y | mouse_down b x y | mouse_up b x y | wheel notches |
// finger_down|finger_move|finger_up|finger_cancel id x y. Frames never go backwards.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputEvent.h"

namespace eng {

/// One event and the frame whose start it is applied at.
struct ScriptedEvent {
  /// The frame (World frame count) at whose start the event is applied.
  long frame = 0;
  /// What happened.
  InputEvent event;
  friend bool operator==(const ScriptedEvent&, const ScriptedEvent&) = default;
};

class InputScript {
 public:
  /// Highest finger id a script may name.
  static constexpr int kMaxFingerId = 255;
  /// Highest frame a script may name: over six months of frames at 60 per second.
  static constexpr long kMaxFrame = 1'000'000'000;

  /// Events in frame order.
  std::vector<ScriptedEvent> events;
  /// The output size the script was recorded at (0 x 0 when unknown).
  glm::ivec2 screenSize{0};
  /// The random seed of the recorded run, when known.
  std::optional<uint64_t> seed;
  /// The scene (build index) the recorded run started in, when the file says.
  std::optional<int> scene;

  /// The whole script as text (header included); Parse reads it back to the same script.
  std::string ToText() const;
  /// Reads a script; on a bad line returns nullopt and puts "line N: what is wrong" in error.
  static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr);
  /// Reads a script file; a missing or unreadable file is an error like a bad line.
  static std::optional<InputScript> Load(const std::filesystem::path& path, std::string* error = nullptr);
  /// The last frame with an event (-1 for an empty script).
  long LastFrame() const { return events.empty() ? -1 : events.back().frame; }
};

/// One event as a script line, without the line break.
std::string FormatScriptLine(long frame, const InputEvent& e);

/// Writes events to a script file as they happen, so a run that ends badly still leaves its input.
class InputRecorder {
 public:
  /// Creates or truncates the file and writes the header; false (and error set) when it cannot.
  bool Open(const std::filesystem::path& path, glm::ivec2 screenSize, uint64_t seed, std::string* error = nullptr,
            std::optional<int> scene = std::nullopt);
  /// Appends one event (buffered until Flush).
  void Write(long frame, const InputEvent& e);
  /// Pushes what was written to the file; the app calls it once a frame.
  void Flush();
  /// Flushes and closes; later writes are ignored.
  void Close();
  /// True between a successful Open and Close.
  bool isOpen() const { return out_.is_open(); }
  /// Events written since Open.
  size_t count() const { return count_; }

 private:
  std::ofstream out_;
  size_t count_ = 0;
  bool failed_ = false;
  std::filesystem::path path_;
};

}  // namespace eng
