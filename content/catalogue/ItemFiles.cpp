/*
 * Keeps the state behind all item tables, the player's folder and whether anything has been read,
 * and runs the loaders in the order they depend on. Each loader gets its files from ItemFilesNamed
 * and checks a row's item and record through ReadItemIdentity. Tables call EnsureItemFiles before
 * use, so the first lookup triggers a load if none was asked for.
 */
#include "content/catalogue/ItemFiles.h"

#include <deque>

#include "content/blades/BladeTemplates.h"
#include "content/blocks/BlockTemplates.h"
#include "content/cars/CarTemplates.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/explosives/ExplosiveTemplates.h"
#include "content/guns/GunRows.h"
#include "content/ragdolls/RagdollBuild.h"
#include "engine/core/Log.h"

namespace content {

namespace {
std::filesystem::path& ModsFolder() {
  static std::filesystem::path folder;
  return folder;
}
bool& Loaded() {
  static bool loaded = false;
  return loaded;
}
}  // namespace

// A deque leaves its strings in place as it grows, so views handed out earlier stay valid; equal
// texts share one copy.
std::string_view KeepText(std::string text) {
  static std::deque<std::string> kept;
  for (const std::string& k : kept)
    if (k == text) return k;
  return kept.emplace_back(std::move(text));
}

// Faults are marked on the row, so the result counts only while row.ok() holds.
ItemIdentity ReadItemIdentity(RowReader& row, bool mod) {
  ItemIdentity id;
  id.item = row.Name("item");
  if (!row.ok()) return id;
  const nlohmann::json* record = row.Raw("record");
  // A record that is present but not a string names nothing; it does not fall back to the item's
  // name.
  std::optional<game::BlocksNames> named =
      record ? (record->is_string() ? game::BlocksNamesFromName(record->get<std::string>()) : std::nullopt)
             : game::BlocksNamesFromName(id.item);
  if (mod) {
    // A mod's item shares the free record 0; anything else would take over a game item's record.
    if (record && named != game::BlocksNames::unlockOnStart) {
      row.Bad("record", "a mod item cannot take a game item's record; leave it out (the item is free, sharing record 0)");
      return id;
    }
    const int number = row.Int("number", 0, game::kBlocksNamesCount - 1, 0);
    if (row.ok() && number != 0)
      row.Bad("number", eng::LogText(number, " is the number of the game's ", game::BlocksNamesName(game::BlocksNames(number)),
                                     "; a mod item cannot take it (leave it out: the item shares record 0)"));
    id.record = game::BlocksNames::unlockOnStart;
    return id;
  }
  if (!named) {
    row.Bad(record ? "record" : "item", "is not a catalogue identifier of blocks.json");
    return id;
  }
  id.record = *named;
  const int number = row.Int("number", 0, game::kBlocksNamesCount - 1);
  if (row.ok() && number != int(*named))
    row.Bad("number", eng::LogText(number, " is not the number of ", game::BlocksNamesName(*named), " (", int(*named), ")"));
  return id;
}

// The game's file comes first, so when names clash it is the mod's row that is refused.
std::vector<std::pair<DataFile, bool>> ItemFilesNamed(std::string_view name) {
  std::vector<std::pair<DataFile, bool>> files;
  if (auto own = ReadGameFile(name)) files.emplace_back(std::move(*own), false);
  for (DataFile& mod : ReadModFiles(ModsFolder(), name)) files.emplace_back(std::move(mod), true);
  return files;
}

const std::filesystem::path& ItemModsFolder() { return ModsFolder(); }

void LoadItemFiles(const std::filesystem::path& playerFolder) {
  ModsFolder() = playerFolder;
  // Set before the loaders run: the catalogue looks up cars through EnsureItemFiles, which would
  // otherwise start a nested load with an empty player folder.
  Loaded() = true;
  // The kinds first: the catalogue keeps only the cards whose item some kind has a row for.
  LoadGunRows();
  LoadBladeRows();
  LoadExplosiveRows();
  LoadBlockRows();
  LoadCarRows();
  LoadRagdollRows();
  LoadCatalogueRows();
}

void EnsureItemFiles() {
  if (!Loaded()) LoadItemFiles();
}

}  // namespace content
