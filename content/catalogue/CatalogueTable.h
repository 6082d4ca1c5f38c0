#pragma once
// The catalogue: one row per card (data/catalogue.json, then the player's mods) with what players
// see, where the item's template sits in the resource store, the item's kind, and its starting
// economy (lock, way, price, ad rate).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/catalogue/Block.h"

namespace content {

enum class ItemKind { Ragdoll, Gun, Blade, Explosive, Car, Block };

struct CatalogueEntry {
  game::BlocksNames name;
  /// The name shown to players.
  std::string_view displayName;
  ItemKind kind;
  /// Resource-store path of the item's template.
  std::string_view templatePath;
  /// Starting state of the item's record.
  bool unlocked;
  game::BlockWayToUnclock way;
  int32_t cost;         // crystals, for crystals items
  int32_t howOftenAds;  // for useForAds items: the spawn count from which spawns are due an advertisement
  /// The item's own name, the last part of templatePath ("SCAR", "Cleaver").
  std::string_view id;
};

/// Every row, in the file's order (the game's, then the mods').
std::span<const CatalogueEntry> CatalogueTable();
/// The first row of this identifier, or nullptr.
const CatalogueEntry* FindCatalogueEntry(game::BlocksNames name);
/// The row of the item of this name, or nullptr.
const CatalogueEntry* FindCatalogueItem(std::string_view id);
/// Reads the catalogue's files again (see ItemFiles.h); a card whose kind has no row of its item is dropped.
void LoadCatalogueRows();
/// The record a row starts with (spawn counter 0).
game::Block InitialRecord(const CatalogueEntry& entry);
/// The store's starting list: one record per identifier, in table order.
std::vector<game::Block> InitialBlocks();
/// True for the kinds whose spawns can carry the ad mark (guns, explosives, cars).
bool CarriesAdMark(ItemKind kind);

}  // namespace content
