#include "content/catalogue/CatalogueTable.h"

#include <array>
#include <set>
#include <string>

#include "content/blades/BladeTemplates.h"
#include "content/blocks/BlockTemplates.h"
#include "content/cars/CarTemplates.h"
#include "content/catalogue/ItemFiles.h"
#include "content/explosives/ExplosiveTemplates.h"
#include "content/guns/GunRows.h"
#include "content/ragdolls/RagdollBuild.h"
#include "engine/core/Log.h"

namespace content {

namespace {
using W = game::BlockWayToUnclock;

// Economy (data/catalogue.json): a few of each kind are free so a new player has something to
// build, hurt and blow up; the rarer ragdolls and the heavier blocks cost crystals (the wheel pays
// 10 to 100) or one rewarded advertisement; guns, explosives and cars are always free but every few
// spawns the stronger ones ask for an advertisement (sooner for the strongest).
std::vector<CatalogueEntry>& Rows() {
  static std::vector<CatalogueEntry> rows;
  return rows;
}

constexpr std::array<std::pair<std::string_view, ItemKind>, 6> kKinds = {{
    {"Ragdoll", ItemKind::Ragdoll}, {"Gun", ItemKind::Gun}, {"Blade", ItemKind::Blade},
    {"Explosive", ItemKind::Explosive}, {"Car", ItemKind::Car}, {"Block", ItemKind::Block},
}};
constexpr std::array<std::pair<std::string_view, W>, 3> kWays = {{
    {"rewardAds", W::rewardAds}, {"crystals", W::crystals}, {"useForAds", W::useForAds},
}};

// Where each kind's templates sit.
std::string_view KindFolder(ItemKind kind) {
  switch (kind) {
    case ItemKind::Ragdoll: return "Items/Ragdolls/";
    case ItemKind::Gun: return "Items/Guns/";
    case ItemKind::Blade: return "Items/Blades/";
    case ItemKind::Explosive: return "Items/Explosives/";
    case ItemKind::Car: return "Items/Cars/";
    case ItemKind::Block: return "Items/Blocks/";
  }
  return "Items/";
}

std::string_view KindFile(ItemKind kind) {
  switch (kind) {
    case ItemKind::Ragdoll: return "ragdolls.json";
    case ItemKind::Gun: return "guns.json";
    case ItemKind::Blade: return "blades.json";
    case ItemKind::Explosive: return "explosives.json";
    case ItemKind::Car: return "cars.json";
    case ItemKind::Block: return "building_blocks.json";
  }
  return "";
}

bool KindHasRow(ItemKind kind, std::string_view id) {
  switch (kind) {
    case ItemKind::Ragdoll: return FindRagdollRow(id) != nullptr;
    case ItemKind::Gun: return FindGunRow(id) != nullptr;
    case ItemKind::Blade: return HasBladeRow(id);
    case ItemKind::Explosive: return FindExplosiveRow(id) != nullptr;
    case ItemKind::Car: return HasCarRow(id);
    case ItemKind::Block: return HasBlockRow(id);
  }
  return false;
}

std::optional<CatalogueEntry> ReadRow(RowReader& r, bool mod, const std::vector<CatalogueEntry>& before) {
  const ItemIdentity id = ReadItemIdentity(r, mod);
  CatalogueEntry e{};
  e.name = id.record;
  e.id = KeepText(id.item);
  e.displayName = KeepText(r.Text("name", 64, id.item));
  e.kind = r.Choice<ItemKind>("kind", kKinds);
  e.templatePath = KeepText(std::string(KindFolder(e.kind)) + id.item);
  if (mod) {
    // Its record is the free one it shares: it starts as the game's first row of record 0 does.
    const CatalogueEntry* free = nullptr;
    for (const CatalogueEntry& b : before)
      if (b.name == game::BlocksNames::unlockOnStart && !free) free = &b;
    e.unlocked = free ? free->unlocked : true;
    e.way = free ? free->way : W::rewardAds;
    e.cost = free ? free->cost : 0;
    e.howOftenAds = free ? free->howOftenAds : 0;
  } else {
    e.unlocked = r.Bool("unlocked");
    e.way = r.Choice<W>("way", kWays);
    e.cost = r.Int("cost", 0, 1000000, 0);
    e.howOftenAds = r.Int("adsFrom", 0, 1000000, 0);
    // Later rows that share an identifier share its record, so they must start as it does.
    for (const CatalogueEntry& b : before)
      if (r.ok() && b.name == e.name &&
          (b.unlocked != e.unlocked || b.way != e.way || b.cost != e.cost || b.howOftenAds != e.howOftenAds)) {
        r.Bad("unlocked", eng::LogText("the record ", game::BlocksNamesName(e.name), " starts differently in row of ", b.id));
        break;
      }
  }
  if (r.ok() && !KindHasRow(e.kind, e.id)) r.Bad("kind", eng::LogText("no ", KindFile(e.kind), " has a good row of ", id.item));
  if (!r.ok()) return std::nullopt;
  return e;
}
}  // namespace

void LoadCatalogueRows() {
  Rows() = ReadKindFiles<CatalogueEntry>(
      "catalogue.json", [](RowReader& r, bool mod) { return ReadRow(r, mod, Rows()); },
      [](const CatalogueEntry& e) { return e.id; });
}

std::span<const CatalogueEntry> CatalogueTable() {
  EnsureItemFiles();
  return Rows();
}

const CatalogueEntry* FindCatalogueEntry(game::BlocksNames name) {
  for (const CatalogueEntry& e : CatalogueTable())
    if (e.name == name) return &e;
  return nullptr;
}

const CatalogueEntry* FindCatalogueItem(std::string_view id) {
  for (const CatalogueEntry& e : CatalogueTable())
    if (e.id == id) return &e;
  return nullptr;
}

game::Block InitialRecord(const CatalogueEntry& entry) {
  game::Block b;
  b.BlockName = entry.name;
  b.IsUnlock = entry.unlocked;
  b.HowUnclock = entry.way;
  b.CostToUnlock = entry.cost;
  b.HowOftenAds = entry.howOftenAds;
  b.HowMuchWasSpawn = 0;
  return b;
}

std::vector<game::Block> InitialBlocks() {
  // Later rows that share an identifier (more free items under unlockOnStart) share its record.
  std::vector<game::Block> out;
  std::set<game::BlocksNames> seen;
  for (const CatalogueEntry& e : CatalogueTable())
    if (seen.insert(e.name).second) out.push_back(InitialRecord(e));
  return out;
}

bool CarriesAdMark(ItemKind kind) { return kind == ItemKind::Gun || kind == ItemKind::Explosive || kind == ItemKind::Car; }

}  // namespace content
