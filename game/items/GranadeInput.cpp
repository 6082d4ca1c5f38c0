/*
 * A press looks up the object's GrenedeConnection and, if there is one, has it select the item.
 */
#include "game/items/GranadeInput.h"

#include "engine/scene/GameObject.h"
#include "game/items/GrenedeConnection.h"

namespace game {

void GranadeInput::OnPointerDown(const eng::PointerEventData&) {
  if (GrenedeConnection* c = gameObject().GetComponent<GrenedeConnection>()) c->Connect();
}

}  // namespace game
