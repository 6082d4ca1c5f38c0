/*
 * Passes a block's freezing, turning and selection to the shared item helpers, and keeps the
 * freeze flag itself so that IsFreeze can report it later.
 */
#include "game/items/BlockConnection.h"

#include "engine/scene/GameObject.h"
#include "game/items/BlockController.h"
#include "game/panels/ItemPanel.h"

namespace game {

void BlockConnection::SetIsFreeze(bool freeze) {
  isFreeze = freeze;
  FreezeItem(gameObject(), freeze);
}

void BlockConnection::Connect() { ConnectToPanel<BlockController>(*this, "BlockController"); }

void BlockConnection::Rotate(int value) { RotateItem(gameObject(), value); }

void BlockConnection::DestroyBlock() { gameObject().Destroy(); }

}  // namespace game
