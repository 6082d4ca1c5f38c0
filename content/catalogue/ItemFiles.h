#pragma once
// The item files: the catalogue and one file per kind (guns, blades, explosives, building blocks,
// cars, ragdolls) in the game's data folder, then the player's additions of the same names in
// "<player folder>/mods". A bad row is dropped with a message naming the file, the row and the
// field, and the rest loads. A missing or unreadable game file is an error naming it; the game
// then runs without its items (the player's records in blocks.json are kept: the store keeps
// every record of a known number).
//
// Every row names its item ("item": the last part of its template path, "SCAR") and the record
// blocks.json keeps for it: "number" (6), with "record" naming it when it is not the item's own
// name (the free blades share the knife's record "unlockOnStart"). A mod's item has no record of
// its own: it shares record 0, free from the start, so blocks.json only ever holds the game's
// numbers, and a mod row that names an item or a number of the game's is refused.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/RowReader.h"
#include "game/catalogue/BlocksNames.h"

namespace content {

/// Who an item row is about.
struct ItemIdentity {
  std::string item;
  game::BlocksNames record = game::BlocksNames::unlockOnStart;
};

/// Reads "item", "record" and "number" (see above); a mod row may leave out "number" or give 0.
ItemIdentity ReadItemIdentity(RowReader& row, bool mod);

/// Reads every item file again, the player's mods from playerFolder (none when it is empty), and
/// replaces the tables. Templates registered before keep the rows they were built from.
void LoadItemFiles(const std::filesystem::path& playerFolder = {});
/// Reads the game's own item files once, if nothing has read them yet (every table calls it).
void EnsureItemFiles();
/// The player folder the tables were read with (empty: the game's own files only).
const std::filesystem::path& ItemModsFolder();

/// Text kept for the rest of the run, so rows can hold views of it.
std::string_view KeepText(std::string text);

/// Reads one kind's rows: the game's file `name`, then each mod file of that name. A row whose
/// item is already there is refused (a mod cannot replace an item). `read` gives the row or
/// nothing (having marked the reader bad).
template <class Row>
std::vector<Row> ReadKindFiles(std::string_view name, const std::function<std::optional<Row>(RowReader&, bool mod)>& read,
                               const std::function<std::string_view(const Row&)>& itemOf);

// --- implementation of the template

/// Every file of this name in reading order, with whether it is a mod's.
std::vector<std::pair<DataFile, bool>> ItemFilesNamed(std::string_view name);

template <class Row>
std::vector<Row> ReadKindFiles(std::string_view name, const std::function<std::optional<Row>(RowReader&, bool mod)>& read,
                               const std::function<std::string_view(const Row&)>& itemOf) {
  std::vector<Row> rows;
  for (const auto& [file, mod] : ItemFilesNamed(name)) {
    ForEachRow(file, "rows", [&, mod = mod, &file = file](const nlohmann::json& json, size_t index) {
      RowReader reader(file, index, json);
      std::optional<Row> row = read(reader, mod);
      if (row && reader.ok()) {
        for (const Row& other : rows)
          if (itemOf(other) == itemOf(*row)) {
            reader.Bad("item", mod ? "an item of this name is there already; a mod cannot replace it" : "is there twice");
            break;
          }
      }
      if (reader.Done() && row) rows.push_back(std::move(*row));
    });
  }
  return rows;
}

}  // namespace content
