#include "content/catalogue/CatalogueTable.h"

#include <array>
#include <set>

namespace content {

namespace {
using game::BlocksNames;
using W = game::BlockWayToUnclock;

// Economy: a few of each kind are free so a new player has something to build, hurt and blow up;
// the rarer ragdolls and the heavier blocks cost crystals (the wheel pays 10 to 100) or one
// rewarded advertisement; guns, explosives and cars are always free but every few spawns the
// stronger ones ask for an advertisement (sooner for the strongest).
constexpr std::array kRows = {
    CatalogueEntry{BlocksNames::unlockOnStart, "Knife", ItemKind::Blade, "Items/Blades/Knife", true, W::rewardAds, 0, 0},
    // More free blades share the knife's identifier (and so its record): blocks.json keeps the
    // identifiers it always had.
    CatalogueEntry{BlocksNames::unlockOnStart, "Cleaver", ItemKind::Blade, "Items/Blades/Cleaver", true, W::rewardAds, 0, 0},
    CatalogueEntry{BlocksNames::unlockOnStart, "Machete", ItemKind::Blade, "Items/Blades/Machete", true, W::rewardAds, 0, 0},
    CatalogueEntry{BlocksNames::GlBlockBig, "Glass Panel", ItemKind::Block, "Items/Blocks/GlBlockBig", true, W::rewardAds, 0, 0},
    CatalogueEntry{BlocksNames::GlassBlockBig, "Glass Block", ItemKind::Block, "Items/Blocks/GlassBlockBig", true, W::rewardAds, 0, 0},
    CatalogueEntry{BlocksNames::StBlockBig, "Stone Slab", ItemKind::Block, "Items/Blocks/StBlockBig", true, W::rewardAds, 0, 0},
    CatalogueEntry{BlocksNames::StoneBlockBig, "Stone Block", ItemKind::Block, "Items/Blocks/StoneBlockBig", false, W::crystals, 30, 0},
    CatalogueEntry{BlocksNames::PFVillagePropsStairsX40, "Wooden Stairs", ItemKind::Block, "Items/Blocks/PFVillagePropsStairsX40", false, W::rewardAds, 0, 0},
    CatalogueEntry{BlocksNames::SCAR, "Assault Rifle", ItemKind::Gun, "Items/Guns/SCAR", true, W::useForAds, 0, 4},
    CatalogueEntry{BlocksNames::REMINGTON870, "Pump Shotgun", ItemKind::Gun, "Items/Guns/REMINGTON870", true, W::useForAds, 0, 4},
    CatalogueEntry{BlocksNames::AWP, "Sniper Rifle", ItemKind::Gun, "Items/Guns/AWP", true, W::useForAds, 0, 3},
    CatalogueEntry{BlocksNames::MINIGUN, "Rotary Gun", ItemKind::Gun, "Items/Guns/MINIGUN", true, W::useForAds, 0, 2},
    CatalogueEntry{BlocksNames::KAR98K, "Bolt Rifle", ItemKind::Gun, "Items/Guns/KAR98K", true, W::useForAds, 0, 5},
    CatalogueEntry{BlocksNames::AK47, "Battle Rifle", ItemKind::Gun, "Items/Guns/AK47", true, W::useForAds, 0, 4},
    CatalogueEntry{BlocksNames::PKPPECHENEG, "Machine Gun", ItemKind::Gun, "Items/Guns/PKPPECHENEG", true, W::useForAds, 0, 3},
    CatalogueEntry{BlocksNames::FuelBarrel, "Fuel Barrel", ItemKind::Explosive, "Items/Explosives/FuelBarrel", true, W::useForAds, 0, 5},
    CatalogueEntry{BlocksNames::BombBig, "Big Bomb", ItemKind::Explosive, "Items/Explosives/BombBig", true, W::useForAds, 0, 3},
    CatalogueEntry{BlocksNames::GRENADE, "Grenade", ItemKind::Explosive, "Items/Explosives/GRENADE", true, W::useForAds, 0, 4},
    CatalogueEntry{BlocksNames::SMOKEGRENADE, "Smoke Grenade", ItemKind::Explosive, "Items/Explosives/SMOKEGRENADE", true, W::useForAds, 0, 5},
    CatalogueEntry{BlocksNames::STUNGRENADE, "Flash Grenade", ItemKind::Explosive, "Items/Explosives/STUNGRENADE", true, W::useForAds, 0, 5},
    CatalogueEntry{BlocksNames::CarAventodor, "Sports Car", ItemKind::Car, "Items/Cars/CarAventodor", true, W::useForAds, 0, 3},
    CatalogueEntry{BlocksNames::CarCornette, "Muscle Car", ItemKind::Car, "Items/Cars/CarCornette", true, W::useForAds, 0, 3},
    CatalogueEntry{BlocksNames::Scientist, "Scientist", ItemKind::Ragdoll, "Items/Ragdolls/Scientist", true, W::rewardAds, 0, 0},
    CatalogueEntry{BlocksNames::Stive, "Builder", ItemKind::Ragdoll, "Items/Ragdolls/Stive", true, W::rewardAds, 0, 0},
    CatalogueEntry{BlocksNames::TVhead, "Screen Head", ItemKind::Ragdoll, "Items/Ragdolls/TVhead", false, W::crystals, 100, 0},
    CatalogueEntry{BlocksNames::SpiderMan, "Masked Acrobat", ItemKind::Ragdoll, "Items/Ragdolls/SpiderMan", false, W::rewardAds, 0, 0},
    CatalogueEntry{BlocksNames::CameraMan, "Camera Head", ItemKind::Ragdoll, "Items/Ragdolls/CameraMan", false, W::crystals, 150, 0},
    CatalogueEntry{BlocksNames::Shrek, "Ogre", ItemKind::Ragdoll, "Items/Ragdolls/Shrek", false, W::rewardAds, 0, 0},
};
}  // namespace

std::span<const CatalogueEntry> CatalogueTable() { return kRows; }

const CatalogueEntry* FindCatalogueEntry(game::BlocksNames name) {
  for (const CatalogueEntry& e : kRows)
    if (e.name == name) return &e;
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
  for (const CatalogueEntry& e : kRows)
    if (seen.insert(e.name).second) out.push_back(InitialRecord(e));
  return out;
}

bool CarriesAdMark(ItemKind kind) { return kind == ItemKind::Gun || kind == ItemKind::Explosive || kind == ItemKind::Car; }

}  // namespace content
