#pragma once
// What comes out of a gun: a muzzle flash and a bullet from the spawn point (the gun's first child),
// the bullet along the spawn point's negative x axis at the gun's bullet speed.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/items/GunNames.h"

namespace eng {
class GameObject;
}

namespace game {

class GunShoot : public eng::Component {
 public:
  /// Which bullet template the gun loads (every gun has the one bullet).
  BuletName _bulletName = BuletName::MAGNUMAMMO357;
  /// Which of the effects registry's muzzle flashes the gun shows.
  GunMuzzleName _muzzleName = GunMuzzleName::MuzzleFlashAssaultRifle;
  /// World units a second.
  float _bulletSpeed = 1;
  /// The health one bullet takes.
  float _bulletDamage = 1;
  /// The gun's first child, taken before the first frame.
  eng::Ref<eng::GameObject> _booletSpawnPoint;
  /// Loaded from "Bullets/<name>" before the first frame.
  eng::TemplateRef _bullet;
  /// Chosen from the effects registry before the first frame; a muzzle name outside the four
  /// leaves what the template set.
  eng::TemplateRef _muzzleFlash;

  /// Plays the rifle clip, then puts a muzzle flash and a bullet at the spawn point. Without a
  /// bullet template every shot logs an error after the flash, and makes no bullet.
  void Shot();

  /// Takes the templates and the spawn point (the first frame does it; a shot before it too).
  void Prepare();

  void OnStart() override { Prepare(); }

 private:
  bool prepared_ = false;
};

}  // namespace game
