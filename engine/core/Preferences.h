#pragma once
// The preferences store: integers and strings by key, kept in memory until Flush writes them atomically.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace eng {

class Preferences {
 public:
  /// A store backed by this file (empty path: memory only). Loads it at once; a missing file is
  /// a fresh start, an unreadable one is logged, kept aside and replaced by defaults.
  explicit Preferences(std::filesystem::path file = {});
  /// Flushes pending writes.
  ~Preferences();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  /// Writes the store to its file when something changed since the last flush. False when the write failed.
  bool Flush();
  /// The backing file (may be empty).
  const std::filesystem::path& File() const { return file_; }

 private:
  void Load();
  std::filesystem::path file_;
  std::map<std::string, std::variant<int, std::string>> values_;
  bool dirty_ = false;
  // Set when an unreadable file could not be moved aside: saving would destroy it.
  bool readOnly_ = false;
};

}  // namespace eng
