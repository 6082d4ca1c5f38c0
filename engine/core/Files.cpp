#include "engine/core/Files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>
#include <fcntl.h>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {

std::optional<std::string> Files::Read(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) return std::nullopt;  // a folder reads as nothing
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

bool Files::WriteAtomic(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path tmp = path;
  tmp += ".tmp-" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Debug::LogError(LogText("Cannot write ", path.string(), ": the folder is not writable; the old file is kept"));
    return false;
  }
  const char* p = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= size_t(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok) {
    fs::rename(tmp, path, ec);
    if (ec) ok = false;
  }
  if (!ok) {
    fs::remove(tmp, ec);
    Debug::LogError(LogText("Cannot write ", path.string(), " (disk full or no permission); the old file is kept"));
  }
  return ok;
}

std::optional<fs::path> Files::KeepAside(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return std::nullopt;
  for (int i = 1; i < 1000; ++i) {
    fs::path aside = path;
    aside += ".broken-" + std::to_string(i);
    if (fs::exists(aside, ec)) continue;
    fs::rename(path, aside, ec);
    if (ec) {
      Debug::LogError(LogText("Cannot move unreadable ", path.string(), " aside: ", ec.message()));
      return std::nullopt;
    }
    return aside;
  }
  return std::nullopt;
}

fs::path DataFolder::Resolve(const fs::path& explicitPath) {
  if (!explicitPath.empty()) return explicitPath;
  if (const char* e = std::getenv("RAGDOLL_DATA_DIR"); e && *e) return fs::path(e);
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "ragdoll-playground";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "ragdoll-playground";
  return fs::current_path() / "ragdoll-playground-data";
}

}  // namespace eng
