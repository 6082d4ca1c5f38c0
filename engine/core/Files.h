#pragma once
// File reading and atomic, durable writing, and the persistent data folder.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

namespace Files {
/// The player's own files are a few kilobytes; one far larger is damage and is not read at all.
inline constexpr size_t kMaxPlayerFileBytes = size_t(1) << 20;

/// Whole file as bytes; empty when it cannot be read (no log: callers say what it meant).
std::optional<std::string> Read(const std::filesystem::path& path);

/// What reading a small file found.
struct SmallRead {
  enum class Status { Ok, Missing, Unreadable, TooLarge };
  Status status = Status::Missing;
  std::string bytes;
};
/// Reads a file that should be small: refuses (TooLarge, without reading it) one over maxBytes.
SmallRead ReadSmall(const std::filesystem::path& path, size_t maxBytes = kMaxPlayerFileBytes);

/// Replaces the file atomically and durably: writes a temporary file beside it ("name.tmp-PID"),
/// flushes it to the disk, renames it over the file, then flushes the folder so the rename itself
/// survives a power cut. Creates missing folders. Returns false when it could not write; the reason
/// goes to error when given, else to the log (the old file is kept either way).
bool WriteAtomic(const std::filesystem::path& path, const std::string& bytes, std::string* error = nullptr);
/// Renames an unreadable file out of the way ("name.broken-N") so it is never overwritten.
/// Returns the new path, or empty when nothing was there or the rename failed.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path);
/// Keeps a copy of a partly damaged file ("name.broken-N") and leaves the file where it is, for a
/// reader that kept what it could and will write the file again. Empty when it could not copy.
std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& path);
/// Removes the temporary files that writes cut short by a killed run left in this folder (those of
/// a process that still runs are left alone). Returns how many were removed.
int RemoveLeftovers(const std::filesystem::path& folder);
}  // namespace Files

/// The folder that holds the player's files (preferences, blocks.json, the log).
/// Chosen in this order: an explicit folder (command line), the environment variable
/// RAGDOLL_DATA_DIR, then $XDG_DATA_HOME/ragdoll-playground, then ~/.local/share/ragdoll-playground.
class DataFolder {
 public:
  /// Resolves the folder; an empty explicit path means "not given".
  static std::filesystem::path Resolve(const std::filesystem::path& explicitPath = {});
};

}  // namespace eng
