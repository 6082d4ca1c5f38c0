#pragma once
// File reading and atomic writing, and the persistent data folder.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

namespace Files {
/// Whole file as bytes; empty when it cannot be read (no log: callers say what it meant).
std::optional<std::string> Read(const std::filesystem::path& path);
/// Replaces the file atomically: writes a temporary file beside it, flushes, then renames over it.
/// Creates missing folders. Returns false (and logs an error) when it could not write.
bool WriteAtomic(const std::filesystem::path& path, const std::string& bytes);
/// Renames an unreadable file out of the way ("name.broken-N") so it is never overwritten.
/// Returns the new path, or empty when nothing was there or the rename failed.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path);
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
