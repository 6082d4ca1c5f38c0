#pragma once
// Reading the game's texts from "texts.json" and the player's "mods/texts.json": one row per key
// with its text in each of the five languages. A mod's row replaces the languages it gives of a
// key the game has (a translation fix) or adds a new key.
#include <deque>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "content/data/DataFiles.h"
#include "game/locolize/Phrasebook.h"

namespace content {

/// The file the texts are read from, in the data folder and in mods.
inline constexpr const char* kTextsFile = "texts.json";
/// A text longer than this (bytes) is damage, not a label.
inline constexpr size_t kMaxTextBytes = 2000;

/// Rows with the strings they point into (rows and strings stay put while the table lives).
struct TextTable {
  std::deque<std::string> strings;
  std::vector<game::Phrase> rows;

  const game::Phrase* Find(std::string_view key) const;
  /// Adds a row, or with a key already there replaces the texts given (empty ones are kept).
  void Put(std::string_view key, const std::array<std::string_view, 5>& texts);
};

/// Reads the rows of one parsed file into the table. A row without a key or an English text (for
/// a key the table does not have yet) is dropped with a message; a missing translation is mended
/// with the English text and named in the log. Rows that hold only a "note" are comments.
void ReadTextRows(const DataFile& file, TextTable& table);

/// The game's texts file, then the player's additions, then the rows still written in code (for
/// keys the files do not have). A missing or unreadable game file is logged and leaves the rest
/// (a label whose key nothing gives shows the key).
TextTable LoadTextTable(const std::filesystem::path& playerFolder, std::span<const game::Phrase> codeRows = {});

}  // namespace content
