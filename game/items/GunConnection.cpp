#include "game/items/GunConnection.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/effects/AudioManager.h"
#include "game/items/AdMarkActions.h"
#include "game/items/GunShoot.h"
#include "game/items/ItemAim.h"
#include "game/items/GunsController.h"
#include "game/panels/ItemPanel.h"

namespace game {

void GunConnection::OnStart() {
  if (!gunShoot) gunShoot = gameObject().GetComponent<GunShoot>();
}

void GunConnection::OnDisable() {
  // The engine ends a routine when its object goes inactive; the flag follows, so the next press
  // of the fire button starts fire again instead of only clearing the flag.
  StopShooting();
}

void GunConnection::SetIsFreeze(bool freeze) {
  _isFreeze = freeze;
  FreezeItem(gameObject(), freeze);
}

void GunConnection::Connect() { ConnectToPanel<GunsController>(*this, "GunsController"); }

void GunConnection::Rotate(int value) { TurnItem(gameObject(), value); }

void GunConnection::Mirror() { MirrorItem(gameObject()); }

void GunConnection::DestroyGun() {
  StopShooting();
  gameObject().Destroy();
}

void GunConnection::OneShotAfterAds() {
  const double now = world().time().time;
  if (now - double(_lastShotTime) < double(_reloadTime)) return;
  MakeShot();
  if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySound(audio->ShootGun);
}

void GunConnection::ShootingAfterAds() {
  _isShooting = !_isShooting;
  if (_isShooting) {
    StopRoutine(_fireRoutine);  // never two: a routine left from before is ended first
    _fireRoutine = StartRoutine(FireRoutine());
  } else {
    StopRoutine(_fireRoutine);
  }
}

void GunConnection::StopShooting() {
  _isShooting = false;
  StopRoutine(_fireRoutine);
}

void GunConnection::MakeShot() {
  _lastShotTime = float(world().time().time);
  if (!gunShoot) gunShoot = gameObject().GetComponent<GunShoot>();
  if (GunShoot* shoot = gunShoot.Get()) shoot->Shot();
  else eng::Debug::LogError(eng::LogText("GunConnection on \"", gameObject().name, "\" has no GunShoot: it cannot fire"));
}

eng::Routine GunConnection::FireRoutine() {
  // A gun on its way out (destroyed by anything but its own button) fires no more.
  while (_isShooting && IsAlive(this)) {
    MakeShot();
    co_await eng::WaitSeconds(_reloadTime);
  }
  _fireRoutine = {};
}

void GunConnection::UpdateBlock() { UpdateBlockFromMark(adMark); }

}  // namespace game
