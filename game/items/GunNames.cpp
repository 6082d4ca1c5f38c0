/*
 * Maps the gun enumerations to resource names, one case per value; a value added to either needs
 * its case here, or its name comes back empty.
 */
#include "game/items/GunNames.h"

namespace game {

std::string_view BuletNameName(BuletName name) {
  switch (name) {
    case BuletName::MAGNUMAMMO357: return "MAGNUMAMMO357";
  }
  return {};
}

// A value without a name gives just "Bullets/", which names no bullet.
std::string BulletTemplatePath(BuletName name) { return "Bullets/" + std::string(BuletNameName(name)); }

std::string_view GunMuzzleNameName(GunMuzzleName name) {
  switch (name) {
    case GunMuzzleName::MuzzleFlashAssaultRifle: return "MuzzleFlashAssaultRifle";
    case GunMuzzleName::MuzzleFlashGun: return "MuzzleFlashGun";
    case GunMuzzleName::MuzzleFlashShotgun: return "MuzzleFlashShotgun";
    case GunMuzzleName::MuzzleFlashSniperRifle: return "MuzzleFlashSniperRifle";
  }
  return {};
}

}  // namespace game
