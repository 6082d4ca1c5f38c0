#include "game/items/GrenedeController.h"
#include "game/sandbox/SandboxNotes.h"

#include "engine/scene/World.h"
#include "game/camera/CameraController.h"
#include "game/effects/AudioManager.h"
#include "game/items/ExploseTime.h"
#include "game/items/FuseLight.h"
#include "game/items/GrenedeConnection.h"

namespace game {

namespace {

FuseLight* FuseOf(GrenedeConnection* c) { return IsAlive(c) ? c->gameObject().GetComponent<FuseLight>() : nullptr; }

}  // namespace

void GrenedeController::GunConnection(GrenedeConnection* grenadeCon) {
  // A grenade selected while the use delay runs is the one that goes off: its fuse burns now.
  if (useRunning_ && grenadeCon != _grenadeConnection.Get()) {
    if (FuseLight* was = FuseOf(_grenadeConnection.Get())) {
      // The one pressed first no longer goes off now: its light goes out, or back to its own fuse.
      was->PutOut();
      if (const auto* own = was->gameObject().GetComponent<ExploseTime>()) was->Light(own->SecondsLeft());
    }
    if (FuseLight* now = FuseOf(grenadeCon)) now->Light(float(useEndsAt_ - world().time().time));
  }
  SelectItem(openController, &OpenController::OpenGrenadeCont, _grenadeConnection, grenadeCon, _freezeToggle.Get());
  PanelAdButton::ShowFor(AdsBtn, grenadeCon);
}

void GrenedeController::Rotate(int diraction) {
  if (GrenedeConnection* c = LiveSelection(_grenadeConnection, kNoWeaponWarning)) TurnNoted(*c, diraction * kRotateStep);
}

void GrenedeController::Freeze(bool freeze) {
  if (GrenedeConnection* c = LiveSelection(_grenadeConnection, kNoWeaponWarning)) FreezeNoted(*c, freeze);
}

void GrenedeController::DestroyGun() {
  CloseAllAndDestroy(openController, _grenadeConnection, &GrenedeConnection::DestroyGrenade);
}

void GrenedeController::ShowAds() {
  // An advertisement watched for an item that is gone would earn nothing.
  if (!LiveSelection(_grenadeConnection, kNoWeaponWarning)) return;
  adButton_.Request([this] { OnRewarded(); });
}

void GrenedeController::OnRewarded() { RewardSelected(AdsBtn, _grenadeConnection, kNoWeaponWarning); }

void GrenedeController::Use() {
  if (!LiveSelection(_grenadeConnection, kNoWeaponWarning)) return;
  CloseAllPanels(openController);
  if (FuseLight* fuse = FuseOf(_grenadeConnection.Get())) fuse->Light(kUseDelay);
  StartRoutine(UseGranade());
}

eng::Routine GrenedeController::UseGranade() {
  useRunning_ = true;
  useEndsAt_ = world().time().time + kUseDelay;
  co_await eng::WaitSeconds(kUseDelay);
  useRunning_ = false;
  // The item held now: one selected during the wait takes the place of the one pressed.
  GrenedeConnection* c = _grenadeConnection.Get();
  if (!IsAlive(c) || c->HasDetonated()) co_return;
  const bool marked = c->NeedShowAds;
  c->UseAfterAdd();
  if (marked) c->NeedShowAds = false;
  if (CameraController* cam = _cameraController.Get()) cam->TriggerExplosionShake();
  if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySound(audio->explosionSound);
}

void GrenedeController::OnStart() {
  WireItemPanel(*this, links_, _rotateRight, _rotateLeft, _destroyGrenadeBtn, _freezeToggle, &GrenedeController::DestroyGun);
  if (eng::Button* b = _useBtn.Get()) useLink_ = b->onClick.Connect([this] { Use(); });
  adButton_.Wire(AdsBtn, [this] { ShowAds(); });
  _cameraController = world().FindObjectOfType<CameraController>();
}

}  // namespace game
