/*
 * Keeps the blade last handed over by KnifeConnection::Connect as the selection, and sends each
 * button press to it through LiveSelection or CloseAllAndDestroy. OnStart wires the buttons, so
 * they act only from then on.
 */
#include "game/items/KnifeController.h"
#include "game/sandbox/SandboxNotes.h"

#include "engine/ui/Button.h"
#include "game/items/ItemAim.h"
#include "game/items/KnifeConnection.h"

namespace game {

void KnifeController::GunConnection(KnifeConnection* knifeCon) {
  SelectItem(openController, &OpenController::OpenEdgeGunContr, _knifeConnection, knifeCon, _freezeToggle.Get());
}

void KnifeController::Rotate(int diraction) {
  // The sign gives the direction: 2 turns the blade 30 degrees counter-clockwise, -1 turns it 15
  // degrees clockwise.
  if (KnifeConnection* c = LiveSelection(_knifeConnection, kNoWeaponWarning)) TurnNoted(*c, diraction * kAimRotateStep);
}

void KnifeController::Mirror() {
  if (KnifeConnection* c = LiveSelection(_knifeConnection, kNoWeaponWarning)) FlipNoted(*c, &KnifeConnection::Mirror);
}

void KnifeController::Freeze(bool freeze) {
  if (KnifeConnection* c = LiveSelection(_knifeConnection, kNoWeaponWarning)) FreezeNoted(*c, freeze);
}

void KnifeController::DestroyKnife() { CloseAllAndDestroy(openController, _knifeConnection, &KnifeConnection::DestroyKnife); }

void KnifeController::OnStart() {
  WireItemPanel(*this, links_, _rotateRight, _rotateLeft, _destroyGunBtn, _freezeToggle, &KnifeController::DestroyKnife);
  // A panel without a mirror button skips this and keeps its other controls.
  if (eng::Button* b = _mirrorBtn.Get()) mirror_ = b->onClick.Connect([this] { Mirror(); });
}

}  // namespace game
