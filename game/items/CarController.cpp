/*
 * Runs the car panel: its widgets act on the selected car, and the engine mark and camera are
 * brought into line with that car's engine. GunConnection makes the selection, which the other
 * operations look up again when used, since the car may be gone by then. The advertisement takes a
 * longer way, from ShowAds through adButton_ to OnRewarded once it was watched.
 */
#include "game/items/CarController.h"
#include "game/sandbox/SandboxNotes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/camera/CameraController.h"
#include "game/items/CarConnection.h"

namespace game {

void CarController::GunConnection(CarConnection* carCon) {
  SelectItem(openController, &OpenController::OpenCarCont, _carConnection, carCon, _freezeToggle.Get());
  PanelAdButton::ShowFor(AdsBtn, carCon);
  ShowEngineState();
  // Selecting a car at rest leaves the camera as it is; only a running engine calls for following.
  if (IsAlive(carCon) && carCon->IsWorkEngine()) FollowWithCamera(*carCon);
}

void CarController::FollowWithCamera(CarConnection& car) {
  auto* camera = world().FindObjectOfType<CameraController>();
  if (!camera) return;
  if (car.IsWorkEngine()) camera->Follow(&car.gameObject());
  else camera->StopFollowing(&car.gameObject());
}

void CarController::ShowEngineState() {
  eng::GameObject* mark = _engineOnMark.Get();
  if (!mark) return;
  const CarConnection* c = _carConnection.Get();
  // With no live selection the mark goes dark, so it never shows the engine of a car that is gone.
  mark->SetActive(IsAlive(c) && c->IsWorkEngine());
}

void CarController::Use() {
  if (CarConnection* c = LiveSelection(_carConnection, kNoCarWarning)) {
    // The switch comes first, because FollowWithCamera reads the new engine state to choose
    // between following and letting go.
    c->Use();
    FollowWithCamera(*c);
  }
  ShowEngineState();
}

void CarController::Rotate(int diraction) {
  if (CarConnection* c = LiveSelection(_carConnection, kNoCarWarning)) TurnNoted(*c, diraction * kRotateStep);
}

void CarController::RotateY() {
  if (CarConnection* c = LiveSelection(_carConnection, kNoCarWarning)) FlipNoted(*c, &CarConnection::RotateY, "turn about");
}

void CarController::Freeze(bool freeze) {
  if (CarConnection* c = LiveSelection(_carConnection, kNoCarWarning)) FreezeNoted(*c, freeze);
}

void CarController::DestroyCar() {
  if (CarConnection* c = LiveSelection(_carConnection, kNoCarWarning)) {
    CloseAllPanels(openController);
    // The removal is noted while the car's object is still there to be noted, so this has to stay
    // ahead of DestroyCar.
    NoteRemoval(c->gameObject());
    c->DestroyCar();
  }
}

void CarController::ShowAds() {
  adButton_.Request([this] { OnRewarded(); });
}

// The reward goes to the car selected when the advertisement completes, which may differ from the
// one selected at the request.
void CarController::OnRewarded() { RewardSelected(AdsBtn, _carConnection, kNoCarWarning); }

void CarController::OnStart() {
  WireItemPanel(*this, links_, _rotateRight, _rotateLeft, _destroyCarBtn, _freezeToggle, &CarController::DestroyCar);
  if (eng::Button* b = _useBtn.Get()) useLink_ = b->onClick.Connect([this] { Use(); });
  if (eng::Button* b = _rotateYBtn.Get()) rotateYLink_ = b->onClick.Connect([this] { RotateY(); });
  adButton_.Wire(AdsBtn, [this] { ShowAds(); });
  // Brings the mark to its right state before any car is selected, whatever the scene left it at.
  ShowEngineState();
}

}  // namespace game
