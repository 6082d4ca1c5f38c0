/*
 * Reads, replaces and sets aside files, and picks the folder that holds them. WriteAtomic is the
 * centre: it fills a temporary file beside the target, flushes it, renames it into place and
 * flushes the folder, and CopyAside saves its copies through it. RemoveLeftovers later finds
 * abandoned temporary files by the mark and process id in their names. It belongs before this
 * process's first write, because it also deletes files carrying the process's own id.
 */
#include "engine/core/Files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

// WriteAtomic builds names with this and RemoveLeftovers searches for it, so both must keep using
// the same mark.
constexpr const char* kTempMark = ".tmp-";

bool WriteAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    // A signal can interrupt the call before anything is written; that is a reason to try again,
    // not a failure. A short write is normal too, so the loop carries on from where it stopped.
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= size_t(n);
  }
  return true;
}

// Flushes a folder's entries (a rename in it) to the disk.
bool SyncFolder(const fs::path& folder) {
  // A bare file name has an empty parent path, which means the current folder.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder: nothing more to do
  ::close(fd);
  return ok;
}

void Report(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  else Debug::LogError(text);
}

}  // namespace

std::optional<std::string> Files::Read(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) return std::nullopt;  // a folder reads as nothing
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // For an empty file the insertion sets the fail bit on ss, not on in, so the result is an empty
  // string rather than no value.
  if (in.bad()) return std::nullopt;
  return ss.str();
}

Files::SmallRead Files::ReadSmall(const fs::path& path, size_t maxBytes) {
  SmallRead r;
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (!fs::exists(st)) {
    r.status = SmallRead::Status::Missing;
    return r;
  }
  if (!fs::is_regular_file(st)) {
    r.status = SmallRead::Status::Unreadable;
    return r;
  }
  uintmax_t size = fs::file_size(path, ec);
  // This is only a shortcut: if the size cannot be found, the bounded read below still enforces
  // the limit.
  if (!ec && size > maxBytes) {
    r.status = SmallRead::Status::TooLarge;
    return r;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.status = SmallRead::Status::Unreadable;
    return r;
  }
  // Read at most one byte past the limit: a file that grows while it is read is still refused.
  r.bytes.resize(maxBytes + 1);
  in.read(r.bytes.data(), std::streamsize(r.bytes.size()));
  // A file shorter than the buffer sets the end and fail bits, which is the usual case here; only
  // the bad bit means a read error. gcount then gives the true length.
  if (in.bad()) {
    r.bytes.clear();
    r.status = SmallRead::Status::Unreadable;
    return r;
  }
  r.bytes.resize(size_t(in.gcount()));
  if (r.bytes.size() > maxBytes) {
    r.bytes.clear();
    r.status = SmallRead::Status::TooLarge;
    return r;
  }
  r.status = SmallRead::Status::Ok;
  return r;
}

bool Files::WriteAtomic(const fs::path& path, const std::string& bytes, std::string* error) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  // Being in the same folder keeps the rename within one file system, and the process id keeps two
  // running processes from writing to the same temporary file.
  fs::path tmp = path;
  tmp += kTempMark + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Report(error, LogText("Cannot write ", path.string(), ": the folder is not writable; the old file is kept"));
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  // The data must reach the disk before the rename; otherwise a power cut could leave the new name
  // on incomplete contents.
  if (ok && ::fsync(fd) != 0) ok = false;
  // Runs after a failed write as well, so the descriptor is not leaked. Its result counts because
  // some file systems report a write error only on closing.
  if (::close(fd) != 0) ok = false;
  if (ok) {
    fs::rename(tmp, path, ec);
    if (ec) ok = false;
  }
  if (!ok) {
    fs::remove(tmp, ec);
    Report(error, LogText("Cannot write ", path.string(), " (disk full or no permission); the old file is kept"));
    return false;
  }
  if (!SyncFolder(path.parent_path())) {
    // The new file is in place; only its survival of a power cut is in doubt.
    Report(error, LogText("Wrote ", path.string(), " but could not flush its folder to the disk"));
    return false;
  }
  return true;
}

namespace {
std::optional<fs::path> FreeAsideName(const fs::path& path) {
  std::error_code ec;
  for (int i = 1; i < 1000; ++i) {
    fs::path aside = path;
    aside += ".broken-" + std::to_string(i);
    // symlink_status does not follow links, so a dangling link also counts as a taken name. With
    // ".broken-1" present the answer is ".broken-2"; after 999 taken names there is none.
    if (!fs::exists(fs::symlink_status(aside, ec))) return aside;
  }
  return std::nullopt;
}
}  // namespace

std::optional<fs::path> Files::KeepAside(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
  auto aside = FreeAsideName(path);
  if (!aside) return std::nullopt;
  fs::rename(path, *aside, ec);
  if (ec) {
    Debug::LogError(LogText("Cannot move unreadable ", path.string(), " aside: ", ec.message()));
    return std::nullopt;
  }
  // The result is ignored because the move has already happened.
  SyncFolder(path.parent_path());
  return aside;
}

std::optional<fs::path> Files::CopyAside(const fs::path& path) {
  std::optional<std::string> bytes = Read(path);
  if (!bytes) return std::nullopt;
  auto aside = FreeAsideName(path);
  if (!aside) return std::nullopt;
  std::string error;
  // Passing error keeps WriteAtomic from logging, so the failure appears once, with the name of
  // the original file.
  if (!WriteAtomic(*aside, *bytes, &error)) {
    Debug::LogError(LogText("Cannot keep a copy of ", path.string(), ": ", error));
    return std::nullopt;
  }
  return aside;
}

int Files::RemoveLeftovers(const fs::path& folder) {
  std::error_code ec;
  int removed = 0;
  fs::directory_iterator it(folder, ec), end;
  // A folder that is missing or cannot be opened sets ec, so the loop is skipped and the count
  // stays 0.
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // The last mark is the one WriteAtomic appended: "prefs.json.tmp-4321" yields 4321. A name
    // that begins with the mark has no target name before it and is left alone.
    size_t mark = name.rfind(kTempMark);
    if (mark == std::string::npos || mark == 0) continue;
    std::string digits = name.substr(mark + std::char_traits<char>::length(kTempMark));
    // Anything but plain digits was not named by WriteAtomic, and nine digits still fit a 32-bit
    // process id.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    pid_t pid = pid_t(std::atol(digits.c_str()));
    // A file of this very process is a leftover too: nothing was written yet when the game starts.
    bool alive = pid != ::getpid() && pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
    // Signal 0 delivers nothing and only tests whether the process exists; EPERM means it does but
    // belongs to another user. If an id has been reused by some other program, the file simply
    // stays for a later run.
    if (alive) continue;
    std::error_code rec;
    if (!it->is_regular_file(rec)) continue;
    if (fs::remove(it->path(), rec)) ++removed;
  }
  if (removed > 0) SyncFolder(folder);
  return removed;
}

fs::path DataFolder::Resolve(const fs::path& explicitPath) {
  if (!explicitPath.empty()) return explicitPath;
  // A variable that is set but empty counts as not set, here and in the two steps below.
  if (const char* e = std::getenv("RAGDOLL_DATA_DIR"); e && *e) return fs::path(e);
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "ragdoll-playground";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "ragdoll-playground";
  // The last resort when no variable helps; it depends on the directory the program was started
  // from.
  return fs::current_path() / "ragdoll-playground-data";
}

}  // namespace eng
