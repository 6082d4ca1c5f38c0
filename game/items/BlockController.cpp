/*
 * Passes the block panel's widgets on to the selected block, looking the selection up again at
 * each use because the block may have gone since it was chosen.
 */
#include "game/items/BlockController.h"
#include "game/sandbox/SandboxNotes.h"

#include "game/items/BlockConnection.h"

namespace game {

void BlockController::GunConnection(BlockConnection* blockCon) {
  SelectItem(openController, &OpenController::OpenBlockCont, _blockConnection, blockCon, _freezeToggle.Get());
}

void BlockController::Rotate(int diraction) {
  // The sign gives the way round: with steps of 30 degrees, a diraction of -2 turns the block by
  // -60, clockwise.
  if (BlockConnection* c = LiveSelection(_blockConnection, kNoWeaponWarning)) TurnNoted(*c, diraction * kRotateStep);
}

void BlockController::Freeze(bool freeze) {
  if (BlockConnection* c = LiveSelection(_blockConnection, kNoWeaponWarning)) FreezeNoted(*c, freeze);
}

void BlockController::DestroyBlock() { CloseAllAndDestroy(openController, _blockConnection, &BlockConnection::DestroyBlock); }

void BlockController::OnStart() {
  WireItemPanel(*this, links_, _rotateRight, _rotateLeft, _destroyBlockBtn, _freezeToggle, &BlockController::DestroyBlock);
}

}  // namespace game
