#pragma once
// The names a gun picks its bullet and its muzzle flash by. The values' names are resource names:
// a bullet template sits at "Bullets/" followed by its name.
#include <string>
#include <string_view>

namespace game {

enum class BuletName : int { MAGNUMAMMO357 = 0 };

enum class GunMuzzleName : int {
  MuzzleFlashAssaultRifle = 0,
  MuzzleFlashGun = 1,
  MuzzleFlashShotgun = 2,
  MuzzleFlashSniperRifle = 3,
};

/// The value's name ("MAGNUMAMMO357"), or an empty view for a value outside the enumeration.
std::string_view BuletNameName(BuletName name);
/// "Bullets/" followed by the value's name.
std::string BulletTemplatePath(BuletName name);
std::string_view GunMuzzleNameName(GunMuzzleName name);

}  // namespace game
