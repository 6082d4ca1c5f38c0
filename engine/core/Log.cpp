#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/NumberText.h"

namespace eng {

namespace {
struct LogState {
  // Lines may come from more than one thread (a saving thread, say); each is written whole.
  std::mutex mutex;
  bool toStderr = true;
  LogLevel terminalLevel = LogLevel::Info;
  std::FILE* terminal = nullptr;  // null: stderr
  std::FILE* file = nullptr;
  std::string filePath;
  size_t fileBytes = 0;
  size_t fileLimit = Debug::kLogFileLimit;
  bool toldOldLogLost = false;  // the old log could not be kept: said once a run
  // Not owned: a capture is listed from its constructor to its destructor.
  std::vector<LogCapture*> captures;
};
// Built on first use, so a line logged while other globals are still being constructed finds it
// ready.
LogState& State() {
  static LogState s;
  return s;
}
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

std::string FormatFloat(float value) { return FloatText(value); }

std::string FormatDouble(double value) { return FloatText(value); }

namespace {

std::FILE* OpenLogFile(const std::string& path, bool fresh) {
  return std::fopen(path.c_str(), fresh ? "wbe" : "abe");
}

// Renames the full log file to "<name>.1" and starts an empty one. Should the rename fail, the
// file is started afresh anyway: a log that grows without end is the worse outcome. That the old
// lines are gone is said once a run, first thing in the new file; the text is returned for the
// captures (empty when there is nothing to say).
std::string RotateLogFile(LogState& s) {
  std::fclose(s.file);
  std::error_code ec;
  std::filesystem::path older = s.filePath + ".1";
  std::filesystem::remove(older, ec);
  std::error_code renamed;
  std::filesystem::rename(s.filePath, older, renamed);
  s.file = OpenLogFile(s.filePath, true);
  s.fileBytes = 0;
  if (!s.file && s.toStderr)
    std::fprintf(s.terminal ? s.terminal : stderr, "[warning] cannot reopen log file %s; logging to the terminal only\n",
                 s.filePath.c_str());
  if (renamed && !s.toldOldLogLost) {
    s.toldOldLogLost = true;
    std::string text = LogText("The old log could not be kept as ", older.string(), " (", renamed.message(),
                               "); its lines were dropped. Move that away to keep the next one");
    if (s.toStderr && LogLevel::Warning >= s.terminalLevel)
      std::fprintf(s.terminal ? s.terminal : stderr, "[warning] %s\n", text.c_str());
    if (s.file) {
      std::string line = LogText("[warning] ", text, '\n');
      std::fwrite(line.data(), 1, line.size(), s.file);
      std::fflush(s.file);
      s.fileBytes += line.size();
    }
    return text;
  }
  return {};
}

}  // namespace

namespace Debug {
void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.toStderr && level >= s.terminalLevel)
    std::fprintf(s.terminal ? s.terminal : stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
  if (s.file) {
    std::string line = LogText('[', LevelName(level), "] ", text, '\n');
    if (s.fileBytes > 0 && s.fileBytes + line.size() > s.fileLimit) {
      std::string lost = RotateLogFile(s);
      if (!lost.empty())
        for (LogCapture* c : s.captures) c->entries_.push_back({LogLevel::Warning, lost});
    }
    if (s.file) {
      std::fwrite(line.data(), 1, line.size(), s.file);
      std::fflush(s.file);
      s.fileBytes += line.size();
    }
  }
  for (LogCapture* c : s.captures) c->entries_.push_back({level, std::string(text)});
}
void Log(std::string_view text) { Write(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { Write(LogLevel::Error, text); }
void SetLogFile(const std::string& path, size_t limitBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.filePath = path;
  s.fileBytes = 0;
  s.toldOldLogLost = false;
  s.fileLimit = std::max<size_t>(limitBytes, 1);
  if (path.empty()) return;
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(path, ec);
  s.file = OpenLogFile(path, false);
  if (s.file) {
    s.fileBytes = ec ? 0 : size_t(size);
    // A file already at its limit from an earlier run starts afresh now, not at the next line.
    if (s.fileBytes >= s.fileLimit) RotateLogFile(s);
  } else {
    std::fprintf(s.terminal ? s.terminal : stderr, "[warning] cannot open log file %s; logging to the terminal only\n", path.c_str());
  }
}
void SetStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}
void SetTerminalLevel(LogLevel lowest) {
  std::lock_guard lock(State().mutex);
  State().terminalLevel = lowest;
}
void SetTerminalStream(std::FILE* stream) {
  std::lock_guard lock(State().mutex);
  State().terminal = stream;
}
}  // namespace Debug

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}
LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  auto& c = State().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  for (auto& e : entries_)
    if (e.level == level && e.text.find(text) != std::string::npos) return true;
  return false;
}
bool LogCapture::Contains(std::string_view text) const {
  for (auto& e : entries_)
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}
int LogCapture::Count(LogLevel level) const {
  return int(std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.level == level; }));
}

}  // namespace eng
