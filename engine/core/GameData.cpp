/*
 * Resolves data file paths against one process-wide folder, which is either set explicitly or
 * located from the executable on first use and then remembered.
 */
#include "engine/core/GameData.h"

#include <optional>
#include <system_error>

namespace eng::GameData {
namespace {

std::optional<std::filesystem::path>& Chosen() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::filesystem::path RunningExecutable() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
#endif
  // An empty path makes LocateFor's candidates relative to the working directory: "data", then
  // "../share/ragdoll-playground/data".
  return {};
}

}  // namespace

std::filesystem::path LocateFor(const std::filesystem::path& executable) {
#ifdef __EMSCRIPTEN__
  (void)executable;
  return "/data";
#else
  const std::filesystem::path dir = executable.parent_path();
  const std::filesystem::path candidates[] = {(dir / "data").lexically_normal(),
                                              (dir / ".." / "share" / "ragdoll-playground" / "data").lexically_normal()};
  std::error_code ec;
  for (const auto& c : candidates) {
    // With the error code overload, a candidate that cannot be examined counts as absent instead
    // of throwing.
    if (std::filesystem::is_directory(c, ec)) return c;
  }
  return candidates[0];
#endif
}

const std::filesystem::path& Folder() {
  auto& chosen = Chosen();
  if (!chosen) chosen = LocateFor(RunningExecutable());
  return *chosen;
}

// References obtained earlier from Folder() see the new value, since they refer to the same stored
// path.
void SetFolder(std::filesystem::path folder) { Chosen() = std::move(folder); }

// An absolute argument replaces the folder instead of being appended.
std::filesystem::path File(std::string_view relative) { return Folder() / std::filesystem::path(relative); }

}  // namespace eng::GameData
