#pragma once
// The effects registry: loads the effect templates from the resource store once and hands them out
// (blood, blasts, smoke, muzzle flashes); shows the full-screen flash overlay.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace eng {
class GameObject;
}

namespace game {

class VfxHolder : public eng::Component {
 public:
  /// The registry of the current scene: the newest one created; empty once its scene is gone.
  static eng::Ref<VfxHolder> Inctance;

  /// Resource paths of the twelve effect templates, in the order they are loaded.
  static constexpr const char* kBloodHitPath = "VFX/BloodHit";
  static constexpr const char* kBloodDropPath = "VFX/BloodDrop";
  static constexpr const char* kExplosionPath = "VFX/GrenadeExp";
  static constexpr const char* kGrenadeDestroyPath = "VFX/GrenadeAnimDestroy";
  static constexpr const char* kGrenadeDestroy2Path = "VFX/Grenade01-01";
  static constexpr const char* kGrenadeDestroy3Path = "VFX/Bomb-01-3";
  static constexpr const char* kGrenadeSmokePath = "VFX/SmokeVfx";
  static constexpr const char* kFuelBarrelPath = "VFX/Barrel-01";
  static constexpr const char* kMuzzleFlashAssaultRiflePath = "VFX/Muzzle-flash-assault-rifle";
  static constexpr const char* kMuzzleFlashGunPath = "VFX/Muzzle-flash-gun";
  static constexpr const char* kMuzzleFlashShotgunPath = "VFX/Muzzle-flash-shotgun";
  static constexpr const char* kMuzzleFlashSniperRiflePath = "VFX/Muzzle-flash-sniper-rifle";

  /// The full-screen flash overlay, set by the scene; hidden when the registry is created.
  eng::Ref<eng::GameObject> _flashUI;

  /// Each returns the template loaded from its path, or empty when the store had nothing there.
  eng::TemplateRef GetBloodHit() const { return _bloodHit; }
  eng::TemplateRef GetBloodDrop() const { return _bloodDrop; }
  eng::TemplateRef GetExplosion() const { return _explosion; }
  eng::TemplateRef GetGrenadeDestroy() const { return _grenadeDestroy; }
  eng::TemplateRef GetGrenadeDestroy2() const { return _grenadeDestroy2; }
  eng::TemplateRef GetGrenadeDestroy3() const { return _grenadeDestroy3; }
  eng::TemplateRef GetGranedeSmoke() const { return _grenadeSmoke; }
  eng::TemplateRef GetFuelBarrel() const { return _fuelBarrel; }
  eng::TemplateRef GetMuzzleFlashAssaultRifle() const { return _muzzleFlashAssaultRifle; }
  eng::TemplateRef GetMuzzleFlashGun() const { return _muzzleFlashGun; }
  eng::TemplateRef GetMuzzleFlashShotgun() const { return _muzzleFlashShotgun; }
  eng::TemplateRef GetMuzzleFlashSniperRifle() const { return _muzzleFlashSniperRifle; }

  /// Shows the flash overlay (nothing in code hides it: the overlay fades and hides itself).
  void UseFlash();

  void OnCreate() override;

 private:
  eng::TemplateRef _bloodHit, _bloodDrop, _explosion, _grenadeDestroy, _grenadeDestroy2, _grenadeDestroy3,
      _grenadeSmoke, _fuelBarrel, _muzzleFlashAssaultRifle, _muzzleFlashGun, _muzzleFlashShotgun,
      _muzzleFlashSniperRifle;
};

}  // namespace game
