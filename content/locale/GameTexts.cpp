#include "content/locale/GameTexts.h"

#include <memory>
#include <system_error>
#include <vector>

#include "content/locale/TextFile.h"
#include "engine/core/GameData.h"

namespace content {

namespace {
using P = game::Phrase;

// Texts still written in code, in the columns ru, en, tr, pt, de ("{0}" is filled in by the code that
// shows the text). The game's texts are in the data folder's texts.json; a row here only gives a
// key that file does not have, until it is moved there.
const std::vector<P> kCodeRows = {
};

struct LoadedTexts {
  std::filesystem::path game;  // the data folder read
  std::filesystem::path mods;  // the player folder whose mods were read; empty: none
  std::unique_ptr<TextTable> table;
};

LoadedTexts& Loaded() {
  static LoadedTexts loaded;
  return loaded;
}

// Tables replaced by a load for another player folder stay alive: a label may still hold a view of one.
std::vector<std::unique_ptr<TextTable>>& Retired() {
  static std::vector<std::unique_ptr<TextTable>> retired;
  return retired;
}

const TextTable& TableFor(const std::filesystem::path& playerFolder) {
  std::error_code ec;
  const std::filesystem::path mods = !playerFolder.empty() && std::filesystem::is_directory(playerFolder / "mods", ec) ? playerFolder : std::filesystem::path();
  LoadedTexts& loaded = Loaded();
  if (!loaded.table || loaded.mods != mods || loaded.game != eng::GameData::Folder()) {
    if (loaded.table) Retired().push_back(std::move(loaded.table));
    loaded.table = std::make_unique<TextTable>(LoadTextTable(mods, kCodeRows));
    loaded.mods = mods;
    loaded.game = eng::GameData::Folder();
  }
  return *loaded.table;
}

}  // namespace

std::span<const game::Phrase> GameTexts() { return Loaded().table ? Loaded().table->rows : TableFor({}).rows; }

void RegisterTexts(const std::filesystem::path& playerFolder) { game::Phrasebook::Use(TableFor(playerFolder).rows); }

std::string ItemNameKey(game::BlocksNames name) { return "item." + std::string(game::BlocksNamesName(name)); }

std::string ItemNameKey(const CatalogueEntry& row) {
  const CatalogueEntry* first = FindCatalogueEntry(row.name);
  if (!first || first->templatePath == row.templatePath) return ItemNameKey(row.name);
  const std::string_view path = row.templatePath;
  return ItemNameKey(row.name) + "." + std::string(path.substr(path.rfind('/') + 1));
}

}  // namespace content
