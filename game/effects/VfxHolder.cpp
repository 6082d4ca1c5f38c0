/*
 * Loads the effect templates when the registry is created, so the getters only hand out stored
 * references, and switches the flash overlay on at request.
 */
#include "game/effects/VfxHolder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

eng::Ref<VfxHolder> VfxHolder::Inctance;

void VfxHolder::OnCreate() {
  // Replaces any earlier registry without a check, so the newest one is used.
  Inctance.Reset(this);
  // An overlay left active in the scene stays hidden until UseFlash.
  if (eng::GameObject* flash = _flashUI.Get()) flash->SetActive(false);
  const eng::Resources& res = world().resources();
  _bloodHit = res.LoadTemplate(kBloodHitPath);
  _bloodDrop = res.LoadTemplate(kBloodDropPath);
  _explosion = res.LoadTemplate(kExplosionPath);
  _grenadeDestroy = res.LoadTemplate(kGrenadeDestroyPath);
  _grenadeDestroy2 = res.LoadTemplate(kGrenadeDestroy2Path);
  _grenadeDestroy3 = res.LoadTemplate(kGrenadeDestroy3Path);
  _grenadeSmoke = res.LoadTemplate(kGrenadeSmokePath);
  _fuelBarrel = res.LoadTemplate(kFuelBarrelPath);
  _muzzleFlashAssaultRifle = res.LoadTemplate(kMuzzleFlashAssaultRiflePath);
  _muzzleFlashGun = res.LoadTemplate(kMuzzleFlashGunPath);
  _muzzleFlashShotgun = res.LoadTemplate(kMuzzleFlashShotgunPath);
  _muzzleFlashSniperRifle = res.LoadTemplate(kMuzzleFlashSniperRiflePath);
}

void VfxHolder::UseFlash() {
  // Without an overlay the call does nothing.
  if (eng::GameObject* flash = _flashUI.Get()) flash->SetActive(true);
}

}  // namespace game
