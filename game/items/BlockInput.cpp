#include "game/items/BlockInput.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/items/BlockConnection.h"

namespace game {

void BlockInput::OnPointerDown(const eng::PointerEventData&) {
  eng::Debug::Log("Клик");
  // Without a BlockConnection the press is only logged, and the panel keeps its current selection.
  if (BlockConnection* c = gameObject().GetComponent<BlockConnection>()) c->Connect();
}

}  // namespace game
