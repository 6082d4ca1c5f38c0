/*
 * Passes a blade's freeze, turn, mirror and removal on to the helpers shared with guns; its own
 * state is just the freeze flag, which KnifeInput reads to decide whether to lock or free the
 * body.
 */
#include "game/items/KnifeConnection.h"

#include "engine/scene/GameObject.h"
#include "game/items/ItemAim.h"
#include "game/items/KnifeController.h"
#include "game/panels/ItemPanel.h"

namespace game {

void KnifeConnection::SetIsFreeze(bool freeze) {
  _isFreeze = freeze;
  FreezeItem(gameObject(), freeze);
}

void KnifeConnection::Connect() { ConnectToPanel<KnifeController>(*this, "KnifeController"); }

void KnifeConnection::Rotate(int value) { TurnItem(gameObject(), value); }

void KnifeConnection::Mirror() { MirrorItem(gameObject()); }

void KnifeConnection::DestroyKnife() { gameObject().Destroy(); }

}  // namespace game
