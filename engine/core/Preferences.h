#pragma once
// The preferences store: integers and strings by key, kept in memory until Flush hands them to the
// save writer (or, without one, writes them at once), atomically either way.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class SaveWriter;

class Preferences {
 public:
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value>;

  /// After a change, FlushIfDue writes the store once it has waited this long (changes made
  /// during play reach the disk soon, not only at quit).
  static constexpr double kFlushDelaySeconds = 0.5;

  /// A store backed by this file (empty path: memory only). Loads it at once; a missing file is
  /// a fresh start. A file that is not a JSON object (or cannot be read, or is far too large) is
  /// logged, kept aside and replaced by defaults; in an object, a key whose value is neither an
  /// integer nor a string, or is damaged (a string that is not UTF-8, a number past any range, a
  /// key that is not UTF-8), is dropped with a warning naming it and the other keys are kept (a
  /// copy of the file is kept aside). Writes go through writer when given (it must outlive the store).
  explicit Preferences(std::filesystem::path file = {}, SaveWriter* writer = nullptr);
  /// Flushes pending writes.
  ~Preferences();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  /// Saves the store when something changed since the last flush: hands the bytes to the writer,
  /// or writes the file when there is none. False when the store cannot be saved (the write
  /// failed, or an unreadable file could not be moved aside).
  bool Flush();
  /// Flushes once changes have waited kFlushDelaySeconds; now is any clock in seconds that only
  /// goes forward (the world passes real time every frame).
  void FlushIfDue(double now);
  /// True when changes wait for a flush.
  bool Dirty() const { return dirty_; }
  /// The backing file (may be empty).
  const std::filesystem::path& File() const { return file_; }

  /// What a preferences text holds: ok with the values and the keys dropped for bad values, or
  /// not ok with what is wrong with the text as a whole.
  struct Parsed {
    bool ok = false;
    Values values;
    std::vector<std::string> dropped;  // "key (why)", key cut short when long
    std::string error;
  };
  static Parsed Parse(std::string_view text);
  /// The file text of these values.
  static std::string ToText(const Values& values);

 private:
  void Load();
  void MarkDirty();
  std::filesystem::path file_;
  SaveWriter* writer_ = nullptr;
  Values values_;
  bool dirty_ = false;
  double dirtySince_ = -1;  // FlushIfDue's clock when it first saw the pending changes
  // Set when an unreadable file could not be moved aside: saving would destroy it.
  bool readOnly_ = false;
};

}  // namespace eng
