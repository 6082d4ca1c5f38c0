#pragma once
// Keeps one copy of the game per data folder: an advisory lock on a lock file in the folder,
// held while the object lives and dropped by the system when the process ends in any way
// (a crash or a kill included), so a stale lock file never blocks the next start.
//
// The lock is taken on an open file (flock), so even two locks in one process exclude each other.
// Taking it reads nothing else in the folder and writes nothing there but the lock file.
#include <filesystem>
#include <string>

namespace eng {

class FolderLock {
 public:
  /// The lock file's name inside the folder.
  static constexpr const char* kFileName = "game.lock";

  enum class Status {
    /// This object holds the folder.
    Held,
    /// Another holder (another copy of the game) has it.
    InUse,
    /// The lock could not be taken for another reason (see error()); the folder is not held.
    Failed,
  };

  /// Tries once, without waiting, to lock the folder (which must exist).
  explicit FolderLock(const std::filesystem::path& folder);
  /// Drops the lock (the lock file stays).
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  Status status() const { return status_; }
  bool held() const { return status_ == Status::Held; }
  /// Process id of the holder recorded in the lock file when it is in use (0 when unknown).
  long holderPid() const { return holderPid_; }
  /// What went wrong when the status is Failed.
  const std::string& error() const { return error_; }
  /// The lock file.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  Status status_ = Status::Failed;
  long holderPid_ = 0;
  std::string error_;
};

}  // namespace eng
