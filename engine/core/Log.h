#pragma once
// The debug log: info, warning and error lines to the terminal (stderr), an optional log file,
// and any number of captures (tests read what was logged).
//
// Every line reaches the log file and the captures; the terminal shows only lines at or above its
// level (all of them by default; the app shows warnings and errors unless asked to be verbose).
// The log file is capped: once the next line would take it past its limit, it is renamed to
// "<name>.1" (replacing an older one) and a fresh file is started, so at most two files are kept.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>
#include <functional>
#include <sstream>

namespace eng {

enum class LogLevel { Info, Warning, Error };

/// One line of the log as it was written.
struct LogEntry {
  LogLevel level;
  std::string text;
};

/// Shortest decimal text of a float that reads back to the same value ("-4", "0.1").
std::string FormatFloat(float value);
/// Shortest decimal text of a double that reads back to the same value.
std::string FormatDouble(double value);

/// Appends values to a string the way the log shows them (floats in shortest form).
inline void AppendLogValue(std::string& out, std::string_view v) { out += v; }
inline void AppendLogValue(std::string& out, const std::string& v) { out += v; }
inline void AppendLogValue(std::string& out, const char* v) { out += v; }
inline void AppendLogValue(std::string& out, float v) { out += FormatFloat(v); }
inline void AppendLogValue(std::string& out, double v) { out += FormatDouble(v); }
inline void AppendLogValue(std::string& out, bool v) { out += v ? "True" : "False"; }
inline void AppendLogValue(std::string& out, char v) { out += v; }
template <class T>
  requires std::is_integral_v<T>
inline void AppendLogValue(std::string& out, T v) { out += std::to_string(v); }

/// Joins values into one log text.
template <class... A>
std::string LogText(const A&... a) {
  std::string s;
  (AppendLogValue(s, a), ...);
  return s;
}

namespace Debug {
/// Writes an info line.
void Log(std::string_view text);
/// Writes a warning line.
void LogWarning(std::string_view text);
/// Writes an error line.
void LogError(std::string_view text);
/// Writes a line at the given level.
void Write(LogLevel level, std::string_view text);
/// Size at which the log file is started afresh (the older one kept as "<name>.1").
inline constexpr size_t kLogFileLimit = size_t(1) << 20;
/// Also writes every line to this file (appending, capped at limitBytes as above); empty path
/// stops file logging.
void SetLogFile(const std::string& path, size_t limitBytes = kLogFileLimit);
/// Turns the terminal copy on or off (tests turn it off to keep output quiet).
void SetStderr(bool on);
/// Lowest level the terminal shows; lower lines still reach the log file and captures.
void SetTerminalLevel(LogLevel lowest);
/// Where terminal lines go (stderr when null); tests point it at a file to read what was shown.
void SetTerminalStream(std::FILE* stream);
}  // namespace Debug

/// While alive, records every log line. Captures nest; each sees all lines written in its lifetime.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// All captured lines in order.
  const std::vector<LogEntry>& Entries() const { return entries_; }
  /// True when some captured line at this level contains the text.
  bool Contains(std::string_view text, LogLevel level) const;
  /// True when some captured line at any level contains the text.
  bool Contains(std::string_view text) const;
  /// Number of captured lines at the level.
  int Count(LogLevel level) const;
  /// Drops what was captured so far.
  void Clear() { entries_.clear(); }

 private:
  friend void Debug::Write(LogLevel, std::string_view);
  std::vector<LogEntry> entries_;
};

}  // namespace eng
