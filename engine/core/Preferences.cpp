/*
 * Keeps a map of named integers and strings that mirrors a JSON object on disk. The constructor
 * loads the file through Parse, which sorts good keys from bad ones. Setters change memory and
 * raise the dirty mark; Flush then turns the whole map into text and passes it to the save writer,
 * or writes it directly when there is none. FlushIfDue, called with a clock, gathers changes made
 * close together into one write. The store takes no lock of its own, so its calls belong on one
 * thread.
 */
#include "engine/core/Preferences.h"

#include <limits>
#include <new>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/LenientJson.h"
#include "engine/core/Log.h"
#include "engine/core/SaveWriter.h"

namespace eng {

using nlohmann::json;

Preferences::Preferences(std::filesystem::path file, SaveWriter* writer) : file_(std::move(file)), writer_(writer) { Load(); }

Preferences::~Preferences() { Flush(); }

// A fault in the text as a whole returns with ok false and no values; a fault in one key lands in
// dropped and the loop goes on. Booleans, fractions, nulls, arrays and objects end up there too.
Preferences::Parsed Preferences::Parse(std::string_view text) {
  Parsed r;
  // A bad byte in one string or a number past every range spoils only its own key.
  LenientJson read = ParseLenientJson(text);
  if (!read.ok) {
    r.error = read.error;
    return r;
  }
  const json& j = read.value;
  if (!j.is_object()) {
    r.error = "not an object";
    return r;
  }
  for (auto& [k, v] : j.items()) {
    if (IsDamaged(v)) {
      r.dropped.push_back(LogText("\"", PrintableInput(k), "\" (damaged: bytes that are not UTF-8, or a number past any range)"));
    } else if (v.is_number_integer()) {
      // A number past int's range would wrap into some other value: that key is damaged.
      bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                         : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                               v.get<int64_t>() <= std::numeric_limits<int>::max();
      // 2147483647 passes and 2147483648 is dropped. A number that fits int also fits int64_t, so
      // this conversion loses nothing, signed or unsigned.
      if (fits) r.values[k] = int(v.get<int64_t>());
      else r.dropped.push_back(LogText("\"", PrintableInput(k), "\" (out of the integer range)"));
    } else if (v.is_string()) {
      r.values[k] = v.get<std::string>();
    } else {
      r.dropped.push_back(LogText("\"", PrintableInput(k), "\" (neither integer nor string)"));
    }
  }
  r.ok = true;
  return r;
}

// Writes the whole map, because each flush replaces the file. A value that is not an int can only
// be a string, so the std::get cannot throw.
std::string Preferences::ToText(const Values& values) {
  json j = json::object();
  for (auto& [k, v] : values) {
    if (auto* i = std::get_if<int>(&v)) j[k] = *i;
    else j[k] = std::get<std::string>(v);
  }
  // Keys and strings come from the game, yet a bad byte in one must not stop the save.
  return j.dump(1, ' ', false, json::error_handler_t::replace);
}

void Preferences::Load() {
  if (file_.empty()) return;
  std::string problem;
  Parsed parsed;
  try {
    Files::SmallRead read = Files::ReadSmall(file_);
    switch (read.status) {
      case Files::SmallRead::Status::Missing: return;  // first run
      case Files::SmallRead::Status::Unreadable: {
        // There but unreadable (permissions, a folder in its place): never overwrite it at the next flush.
        auto aside = Files::KeepAside(file_);
        Debug::LogError(LogText("Preferences file ", file_.string(), " cannot be read; starting from defaults",
                                aside ? ", the old file is kept as " + aside->string() : std::string()));
        if (!aside) readOnly_ = true;
        return;
      }
      case Files::SmallRead::Status::TooLarge:
        problem = LogText("larger than ", Files::kMaxPlayerFileBytes / 1024, " KB, far more than any real one");
        break;
      case Files::SmallRead::Status::Ok:
        parsed = Parse(read.bytes);
        if (!parsed.ok) problem = parsed.error;
        break;
    }
  } catch (const std::bad_alloc&) {
    problem = "out of memory while reading it";
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) {
    auto aside = Files::KeepAside(file_);
    Debug::LogError(LogText("Preferences file ", file_.string(), " is unreadable (", problem, "); starting from defaults",
                            aside ? ", the old file is kept as " + aside->string() : std::string()));
    if (!aside) readOnly_ = true;
    // Nothing is marked dirty here: the fresh store reaches the disk with the first later change,
    // not by itself.
    values_.clear();
    return;
  }
  values_ = std::move(parsed.values);
  if (!parsed.dropped.empty()) {
    // Keep what is good; the file is copied aside and written again without the bad keys.
    auto aside = Files::CopyAside(file_);
    std::string keys;
    for (auto& d : parsed.dropped) keys += (keys.empty() ? "" : ", ") + d;
    Debug::LogWarning(LogText("Preferences file ", file_.string(), ": dropped ", keys, "; the other keys are kept",
                              aside ? ", a copy of the old file is kept as " + aside->string() : std::string()));
    // Lets the next flush write the cleaned map, so the same warning does not come back at every
    // start.
    MarkDirty();
  }
}

// A key that holds a string gives the default, just as a missing key does; the stored value is
// neither converted nor changed.
int Preferences::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return defaultValue;
}

void Preferences::MarkDirty() { dirty_ = true; }

// The key takes the new type along with the new value. Setting an equal value still marks the
// store dirty.
void Preferences::SetInt(const std::string& key, int value) {
  values_[key] = value;
  MarkDirty();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  MarkDirty();
}

bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::DeleteKey(const std::string& key) {
  if (values_.erase(key)) MarkDirty();
}

void Preferences::DeleteAll() {
  values_.clear();
  MarkDirty();
}

void Preferences::FlushIfDue(double now) {
  if (!dirty_) {
    dirtySince_ = -1;
    return;
  }
  if (dirtySince_ < 0) dirtySince_ = now;
  if (now - dirtySince_ + 1e-9 >= kFlushDelaySeconds) Flush();
}

// With a writer, true says only that the bytes were handed over; a later failure reaches the
// callback instead.
bool Preferences::Flush() {
  if (readOnly_) {
    if (dirty_)
      Debug::LogWarning(LogText("Preferences are not saved: ", file_.string(), " could not be read or moved aside"));
    dirty_ = false;
    dirtySince_ = -1;
    return false;
  }
  if (!dirty_ || file_.empty()) {
    dirty_ = false;
    dirtySince_ = -1;
    return true;
  }
  std::string text = ToText(values_);
  // Cleared before the outcome is known: the writer keeps failed bytes and retries them itself, so
  // only the direct write below has to set the mark again.
  dirty_ = false;
  dirtySince_ = -1;
  if (writer_) {
    // The callback runs at some later Poll, perhaps after this store is gone, so it holds its own
    // copy of the path.
    std::filesystem::path file = file_;
    writer_->Submit(file_, std::move(text), [file](bool ok, const std::string& error) {
      if (!ok) Debug::LogError(error.empty() ? LogText("Cannot write ", file.string()) : error);
    });
    return true;
  }
  // After a failure dirtySince_ is still -1, so FlushIfDue waits the full delay again before the
  // next try.
  if (!Files::WriteAtomic(file_, text)) {
    dirty_ = true;  // try again at the next flush
    return false;
  }
  return true;
}

}  // namespace eng
