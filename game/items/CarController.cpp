#include "game/items/CarController.h"

#include "engine/ui/Button.h"
#include "game/items/CarConnection.h"

namespace game {

void CarController::GunConnection(CarConnection* carCon) {
  SelectItem(openController, &OpenController::OpenCarCont, _carConnection, carCon, _freezeToggle.Get());
  PanelAdButton::ShowFor(AdsBtn, carCon);
}

void CarController::Use() {
  if (CarConnection* c = LiveSelection(_carConnection, kNoCarWarning)) c->Use();
}

void CarController::Rotate(int diraction) {
  if (CarConnection* c = LiveSelection(_carConnection, kNoCarWarning)) c->Rotate(diraction * kRotateStep);
}

void CarController::RotateY() {
  if (CarConnection* c = LiveSelection(_carConnection, kNoCarWarning)) c->RotateY();
}

void CarController::Freeze(bool freeze) {
  if (CarConnection* c = LiveSelection(_carConnection, kNoCarWarning)) c->SetIsFreeze(freeze);
}

void CarController::DestroyCar() {
  if (CarConnection* c = LiveSelection(_carConnection, kNoCarWarning)) {
    CloseAllPanels(openController);
    c->DestroyCar();
  }
}

void CarController::ShowAds() {
  adButton_.Request([this] { OnRewarded(); });
}

void CarController::OnRewarded() { RewardSelected(AdsBtn, _carConnection, kNoCarWarning); }

void CarController::OnStart() {
  WireItemPanel(*this, links_, _rotateRight, _rotateLeft, _destroyCarBtn, _freezeToggle, &CarController::DestroyCar);
  if (eng::Button* b = _useBtn.Get()) useLink_ = b->onClick.Connect([this] { Use(); });
  if (eng::Button* b = _rotateYBtn.Get()) rotateYLink_ = b->onClick.Connect([this] { RotateY(); });
  adButton_.Wire(AdsBtn, [this] { ShowAds(); });
}

}  // namespace game
