#include "game/items/CarInput.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/items/CarConnection.h"
#include "game/items/CarMove.h"

namespace game {

void CarInput::OnPointerDown(const eng::PointerEventData&) {
  eng::Debug::Log("Клик");
  CarConnection* c = gameObject().GetComponent<CarConnection>();
  if (!c) {
    eng::Debug::LogError(eng::LogText("CarInput on \"", gameObject().name,
                                      "\" has no CarConnection on its object: the car cannot be selected"));
    return;
  }
  c->Connect();
}

void CarInput::OnUpdate() {
  // The body jumps under the pointer; its wheels, bodies of their own, go with it.
  if (FollowPointer())
    if (CarMove* move = gameObject().GetComponent<CarMove>()) move->KeepWheelsOnAxles();
}

}  // namespace game
