/*
 * Keeps a car's switches and carries out the panel's commands on it. Connect hands the car to the
 * panel, which then calls back into this same object to switch, flip, turn, freeze or remove it.
 * The engine flag is held here for the panel to read, while the motion itself runs in CarMove, so
 * UseAfterAds changes both together.
 */
#include "game/items/CarConnection.h"

#include "engine/core/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/items/AdMarkActions.h"
#include "game/items/CarController.h"
#include "game/items/CarMove.h"
#include "game/panels/ItemPanel.h"

namespace game {

void CarConnection::OnStart() {
  eng::Preferences& prefs = world().prefs();
  if (prefs.GetInt(kFirstCarKey, 0) == 0) prefs.SetInt(kFirstCarKey, 1);
}

void CarConnection::SetIsFreeze(bool freeze) {
  isFreeze = freeze;
  FreezeItem(gameObject(), freeze);
}

void CarConnection::Connect() { ConnectToPanel<CarController>(*this, "CarController"); }

void CarConnection::Rotate(int value) { RotateItem(gameObject(), value); }

void CarConnection::DestroyCar() { gameObject().Destroy(); }

void CarConnection::Use() {
  const bool marked = mark.NeedShowAds;
  UseAfterAds();
  if (marked) mark.NeedShowAds = false;
}

void CarConnection::UseAfterAds() {
  _isWorkEngine = !_isWorkEngine;
  if (CarMove* move = gameObject().GetComponent<CarMove>()) {
    if (_isWorkEngine) move->StartMove();
    else move->StopMove();
  }
}

void CarConnection::RotateY() {
  isRotateY = !isRotateY;
  eng::Transform& t = transform();
  glm::vec3 e = t.eulerAngles();
  // The yaw is set, not added: the first flip gives -180 and the next 0, whatever yaw the car had
  // before.
  e.y = isRotateY ? -180.f : 0.f;
  t.SetEulerAngles(e);
}

void CarConnection::UpdateBlock() { UpdateBlockFromMark(mark); }

}  // namespace game
