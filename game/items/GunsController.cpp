/*
 * Acts on one selected gun, held in _gunConnection: selecting a gun sets it, and the buttons wired
 * in OnStart look it up again through LiveSelection at each press. A press that finds no live gun
 * does nothing to a gun. Firing is left to the gun itself, which keeps the reload time and the
 * fire routine.
 */
#include "game/items/GunsController.h"
#include "game/sandbox/SandboxNotes.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/items/GunConnection.h"
#include "game/items/ItemAim.h"

namespace game {

void GunsController::GunConnection(game::GunConnection* gunCon) {
  SelectItem(openController, &OpenController::OpenGunsController, _gunConnection, gunCon, _freezeToggle.Get());
  if (gunCon) eng::Debug::Log(eng::LogText("Gun panel: \"", gunCon->gameObject().name, "\" selected"));
  PanelAdButton::ShowFor(AdsBtn, gunCon);
}

void GunsController::OneShot() {
  if (game::GunConnection* c = LiveSelection(_gunConnection, kNoWeaponWarning)) {
    // Stopped first so the routine fires no further shots. Both modes share the last shot time:
    // with a reload of 1 s and a routine shot at 5.0, a press at 5.4 ends the fire and shoots
    // nothing.
    c->StopShooting();
    c->OneShotAfterAds();
  }
}

void GunsController::Shooting() {
  if (game::GunConnection* c = LiveSelection(_gunConnection, kNoWeaponWarning)) c->ShootingAfterAds();
}

void GunsController::Rotate(int diraction) {
  if (game::GunConnection* c = LiveSelection(_gunConnection, kNoWeaponWarning)) TurnNoted(*c, diraction * kAimRotateStep);
}

void GunsController::Mirror() {
  if (game::GunConnection* c = LiveSelection(_gunConnection, kNoWeaponWarning)) FlipNoted(*c, &GunConnection::Mirror);
}

void GunsController::Freeze(bool freeze) {
  if (game::GunConnection* c = LiveSelection(_gunConnection, kNoWeaponWarning)) FreezeNoted(*c, freeze);
}

void GunsController::DestroyGun() {
  // Every panel closes even when there is nothing to destroy; that case also gets the warning.
  CloseAllPanels(openController);
  if (game::GunConnection* c = LiveSelection(_gunConnection, kNoWeaponWarning)) {
    // Noted before the removal, while the gun's object can still be read.
    NoteRemoval(c->gameObject());
    c->DestroyGun();
  }
}

void GunsController::ShowAds() {
  // The gun is looked up when the callback runs, so a selection changed since the request decides
  // which gun is rewarded.
  adButton_.Request([this] { OnRewarded(); });
}

void GunsController::OnRewarded() { RewardSelected(AdsBtn, _gunConnection, kNoWeaponWarning); }

void GunsController::OnStart() {
  WireItemPanel(*this, links_, _rotateRight, _rotateLeft, _destroyGunBtn, _freezeToggle, &GunsController::DestroyGun);
  if (eng::Button* b = _mirrorBtn.Get()) mirror_ = b->onClick.Connect([this] { Mirror(); });
  if (eng::Button* b = _oneShotBtn.Get()) oneShot_ = b->onClick.Connect([this] { OneShot(); });
  if (eng::Button* b = _shotsBtn.Get()) shots_ = b->onClick.Connect([this] { Shooting(); });
  adButton_.Wire(AdsBtn, [this] { ShowAds(); });
}

}  // namespace game
