#pragma once
// Reading the content's data files: the game's own (in the data folder beside the executable) and
// the player's additions (the "mods" folder in the player's data folder, read after the game's).
// Each kind has its own small reader on top of these; a bad row is dropped with a message naming
// the file, the row and the field, and the rest loads.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {

/// One parsed data file and its path (for messages).
struct DataFile {
  std::filesystem::path path;
  nlohmann::json json;
};

/// A content file larger than this is damage (today's biggest is a few tens of kilobytes).
inline constexpr size_t kMaxDataFileBytes = size_t(4) << 20;

/// Reads and parses a file. A missing, oversized or unparsable file logs an error that names it and
/// gives nothing.
std::optional<DataFile> ReadDataFile(const std::filesystem::path& path);
/// The game's own file `relative` in the data folder (e.g. "guns.json").
std::optional<DataFile> ReadGameFile(std::string_view relative);
/// The player's additions of the same name: "<playerFolder>/mods/<relative>", then
/// "<playerFolder>/mods/<any folder>/<relative>" in name order. An unreadable one is logged and skipped;
/// no mods folder is no additions and no message.
std::vector<DataFile> ReadModFiles(const std::filesystem::path& playerFolder, std::string_view relative);

/// Logs that a row was dropped: `<file>: row <index> (<name>): field "<field>": <why>; row dropped`.
void LogBadRow(const DataFile& file, size_t index, std::string_view rowName, std::string_view field,
               std::string_view why);

}  // namespace content
