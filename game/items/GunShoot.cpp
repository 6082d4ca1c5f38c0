/*
 * Fires one shot: the sound, the muzzle flash, then a bullet that is given its damage and
 * velocity. The first Shot runs Prepare, which loads the bullet template, picks the flash and
 * takes the muzzle point; later shots reuse them. Without a bullet template the shot ends after
 * the sound and the flash.
 */
#include "game/items/GunShoot.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/effects/AudioManager.h"
#include "game/effects/VfxHolder.h"
#include "game/items/BulletCollisions.h"

namespace game {

void GunShoot::Prepare() {
  // Once this is set Shot skips Prepare, so a template that failed to load is not tried again, and
  // a later change of _bulletName or _muzzleName does not reach the loaded parts.
  prepared_ = true;
  _bullet = world().resources().LoadTemplate(BulletTemplatePath(_bulletName));
  if (VfxHolder* vfx = VfxHolder::Inctance.Get()) {
    switch (_muzzleName) {
      case GunMuzzleName::MuzzleFlashAssaultRifle: _muzzleFlash = vfx->GetMuzzleFlashAssaultRifle(); break;
      case GunMuzzleName::MuzzleFlashGun: _muzzleFlash = vfx->GetMuzzleFlashGun(); break;
      case GunMuzzleName::MuzzleFlashShotgun: _muzzleFlash = vfx->GetMuzzleFlashShotgun(); break;
      case GunMuzzleName::MuzzleFlashSniperRifle: _muzzleFlash = vfx->GetMuzzleFlashSniperRifle(); break;
    }
  } else {
    eng::Debug::LogWarning(eng::LogText("GunShoot on \"", gameObject().name,
                                        "\": no effects registry in the scene; the gun shows the flash its template set"));
  }
  const auto& children = transform().children();
  // The first child serves as the muzzle, so the order of a gun's children matters; with no
  // children, a point set earlier stays.
  if (!children.empty()) _booletSpawnPoint = &children.front()->gameObject();
}

void GunShoot::Shot() {
  if (!prepared_) Prepare();
  if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySound(audio->shootRifle);
  eng::Transform* spawn = _booletSpawnPoint ? &_booletSpawnPoint->transform() : nullptr;
  if (!spawn) {
    // Without its muzzle the gun fires from its own origin rather than not at all.
    eng::Debug::LogError(eng::LogText("GunShoot on \"", gameObject().name,
                                      "\": the gun has no child to fire from; it fires from its own origin"));
    spawn = &transform();
  }
  const glm::vec3 at = spawn->position();
  const glm::quat turn = spawn->rotation();
  if (_muzzleFlash) world().Instantiate(_muzzleFlash, at, turn);
  if (!_bullet) {
    eng::Debug::LogError(eng::LogText("GunShoot on \"", gameObject().name, "\": no bullet template at \"",
                                      BulletTemplatePath(_bulletName), "\"; the shot makes no bullet"));
    return;
  }
  eng::GameObject* bullet = world().Instantiate(_bullet, at, turn);
  if (!bullet) return;
  if (auto* hit = bullet->GetComponent<BulletCollisions>()) hit->Damage = _bulletDamage;
  if (auto* body = bullet->GetComponent<eng::Rigidbody2D>()) {
    const glm::vec3 right = turn * glm::vec3(1.f, 0.f, 0.f);
    // The bullet leaves along the muzzle's negative x axis. At a _bulletSpeed of 20, an unturned
    // muzzle gives (-20, 0), and one turned 90 degrees counter-clockwise gives (0, -20).
    body->SetVelocity(-glm::vec2(right.x, right.y) * _bulletSpeed);
  }
}

}  // namespace game
