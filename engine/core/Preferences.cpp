#include "engine/core/Preferences.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace eng {

using nlohmann::json;

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Preferences::~Preferences() { Flush(); }

void Preferences::Load() {
  if (file_.empty()) return;
  auto bytes = Files::Read(file_);
  if (!bytes) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;  // first run
    // There but unreadable (permissions, a folder in its place): never overwrite it at the next flush.
    auto aside = Files::KeepAside(file_);
    Debug::LogError(LogText("Preferences file ", file_.string(), " cannot be read; starting from defaults",
                            aside ? ", the old file is kept as " + aside->string() : std::string()));
    if (!aside) readOnly_ = true;
    return;
  }
  try {
    json j = json::parse(*bytes);
    if (!j.is_object()) throw std::runtime_error("not an object");
    std::map<std::string, std::variant<int, std::string>> loaded;
    for (auto& [k, v] : j.items()) {
      if (v.is_number_integer()) {
        // A number past int's range would wrap into some other value: treat it as damage.
        bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                           : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                 v.get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) throw std::runtime_error("value of \"" + k + "\" is out of the integer range");
        loaded[k] = int(v.get<int64_t>());
      } else if (v.is_string()) {
        loaded[k] = v.get<std::string>();
      } else {
        throw std::runtime_error("value of \"" + k + "\" is neither integer nor string");
      }
    }
    values_ = std::move(loaded);
  } catch (const std::exception& e) {
    auto aside = Files::KeepAside(file_);
    Debug::LogError(LogText("Preferences file ", file_.string(), " is unreadable (", e.what(),
                            "); starting from defaults",
                            aside ? ", the old file is kept as " + aside->string() : std::string()));
    values_.clear();
  }
}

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

void Preferences::SetInt(const std::string& key, int value) {
  values_[key] = value;
  dirty_ = true;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_ = true;
}

bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

void Preferences::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

bool Preferences::Flush() {
  if (readOnly_) {
    Debug::LogWarning(LogText("Preferences are not saved: ", file_.string(), " could not be read or moved aside"));
    return false;
  }
  if (!dirty_ || file_.empty()) {
    dirty_ = false;
    return true;
  }
  json j = json::object();
  for (auto& [k, v] : values_) {
    if (auto* i = std::get_if<int>(&v)) j[k] = *i;
    else j[k] = std::get<std::string>(v);
  }
  if (!Files::WriteAtomic(file_, j.dump(1))) return false;
  dirty_ = false;
  return true;
}

}  // namespace eng
