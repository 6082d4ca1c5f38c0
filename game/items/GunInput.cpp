/*
 * Turns a press on a gun into its selection and a release into a possible hand-over: the press
 * goes to GunConnection, the release ends the drag and then offers the body to a hand.
 */
#include "game/items/GunInput.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/items/GunConnection.h"
#include "game/items/HandCheck.h"

namespace game {

void GunInput::OnStart() {
  TakeDragParts(*this);
  connection = gameObject().GetComponent<GunConnection>();
}

void GunInput::OnPointerDown(const eng::PointerEventData&) {
  // Covers a press that arrives before OnStart has filled the reference.
  if (!connection) connection = gameObject().GetComponent<GunConnection>();
  if (GunConnection* c = connection.Get()) c->Connect();
  else eng::Debug::LogError(eng::LogText("GunInput on \"", gameObject().name, "\" has no GunConnection: the gun cannot be selected"));
}

void GunInput::OnPointerUp(const eng::PointerEventData&) {
  EndDrag();
  ReleaseAndCheckHand();
}

eng::FixedJoint2D* GunInput::ReleaseAndCheckHand() {
  if (!rb) rb = gameObject().GetComponent<eng::Rigidbody2D>();
  eng::Rigidbody2D* body = rb.Get();
  return body ? GiveToHandInReach(*body) : nullptr;
}

}  // namespace game
