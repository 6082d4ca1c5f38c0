/*
 * Turns JSON files on disk into parsed DataFile values, and reports rows that later fail their
 * checks. ReadGameFile and ReadModFiles only work out paths; both go through ReadDataFile, which
 * does the size-limited read, the parse and the error log. A failed read comes back as an empty
 * optional, so callers can go on with the files that did load.
 */
#include "content/data/DataFiles.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/GameData.h"
#include "engine/core/Log.h"

namespace content {

std::optional<DataFile> ReadDataFile(const std::filesystem::path& path) {
  const eng::Files::SmallRead read = eng::Files::ReadSmall(path, kMaxDataFileBytes);
  switch (read.status) {
    case eng::Files::SmallRead::Status::Ok:
      break;
    case eng::Files::SmallRead::Status::Missing:
      eng::Debug::LogError(eng::LogText("Data file missing: ", path.string()));
      return std::nullopt;
    case eng::Files::SmallRead::Status::Unreadable:
      eng::Debug::LogError(eng::LogText("Data file unreadable: ", path.string()));
      return std::nullopt;
    case eng::Files::SmallRead::Status::TooLarge:
      eng::Debug::LogError(eng::LogText("Data file too large, not read: ", path.string()));
      return std::nullopt;
  }
  // With exceptions off, bad JSON gives a discarded value instead of a throw, so is_discarded()
  // has to be checked before the json is used.
  DataFile file{path, nlohmann::json::parse(read.bytes, nullptr, /*allow_exceptions=*/false)};
  if (file.json.is_discarded()) {
    eng::Debug::LogError(eng::LogText("Data file is not valid JSON, not read: ", path.string()));
    return std::nullopt;
  }
  return file;
}

std::optional<DataFile> ReadGameFile(std::string_view relative) {
  return ReadDataFile(eng::GameData::File(relative));
}

std::vector<DataFile> ReadModFiles(const std::filesystem::path& playerFolder, std::string_view relative) {
  std::vector<DataFile> out;
  if (playerFolder.empty()) return out;
  const std::filesystem::path mods = playerFolder / "mods";
  std::error_code ec;
  if (!std::filesystem::is_directory(mods, ec)) return out;
  std::vector<std::filesystem::path> paths;
  // The loose file goes in ahead of the folders' files, and the error_code overloads make a failed
  // lookup count as no file instead of throwing.
  if (std::filesystem::is_regular_file(mods / relative, ec)) paths.push_back(mods / relative);
  std::vector<std::filesystem::path> folders;
  for (std::filesystem::directory_iterator it(mods, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) folders.push_back(it->path());
  }
  // Directory iteration has no fixed order; sorting keeps the mod order the same from run to run.
  std::sort(folders.begin(), folders.end());
  for (const auto& f : folders) {
    if (std::filesystem::is_regular_file(f / relative, ec)) paths.push_back(f / relative);
  }
  for (const auto& p : paths) {
    if (auto file = ReadDataFile(p)) out.push_back(std::move(*file));
  }
  return out;
}

namespace {
// The game's own file by its name; a player's from its "mods" folder on, so the message says which mod.
std::string ShownName(const std::filesystem::path& path) {
  std::filesystem::path shown;
  bool inMods = false;
  for (const auto& part : path) {
    // Clearing at each "mods" makes the last one count: /mods/game/mods/a/guns.json shows as
    // mods/a/guns.json.
    if (part == "mods") inMods = true, shown.clear();
    if (inMods) shown /= part;
  }
  return inMods ? shown.generic_string() : path.filename().string();
}
}  // namespace

void LogBadRow(const DataFile& file, size_t index, std::string_view rowName, std::string_view field,
               std::string_view why) {
  eng::Debug::LogWarning(eng::LogText(ShownName(file.path), ": row ", index, " (", rowName, "): field \"",
                                      field, "\": ", why, "; row dropped"));
}

}  // namespace content
