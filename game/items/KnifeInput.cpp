#include "game/items/KnifeInput.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/items/HandCheck.h"
#include "game/items/KnifeConnection.h"
#include "game/panels/ItemPanel.h"

namespace game {

void KnifeInput::OnStart() {
  TakeDragParts(*this);
  connection = gameObject().GetComponent<KnifeConnection>();
}

KnifeConnection* KnifeInput::Connection() {
  if (!connection) connection = gameObject().GetComponent<KnifeConnection>();  // pressed before its first frame
  return connection.Get();
}

void KnifeInput::OnPointerDown(const eng::PointerEventData&) {
  KnifeConnection* c = Connection();
  if (!c) {
    eng::Debug::LogError(eng::LogText("KnifeInput on \"", gameObject().name,
                                      "\" has no KnifeConnection on its object: the blade cannot be selected"));
    return;
  }
  // Selected first: the panel writes the freeze flag it shows back into the blade, and that write
  // would take away a hold placed before it.
  c->Connect();
  if (!IsAlive(c) || c->IsFreeze()) return;
  if (eng::Rigidbody2D* body = rb.Get()) {
    body->SetConstraints(eng::RigidbodyConstraints2D::FreezeAll);
    holding_ = true;
  }
}

void KnifeInput::ReleaseHold() {
  const bool wasHolding = holding_;
  holding_ = false;
  KnifeConnection* c = Connection();
  // A blade frozen meanwhile (or frozen all along) keeps its locks; so does one that this press
  // never locked.
  if (!wasHolding || !c || c->IsFreeze()) return;
  if (eng::Rigidbody2D* body = rb.Get()) body->SetConstraints(eng::RigidbodyConstraints2D::None);
}

void KnifeInput::OnPointerUp(const eng::PointerEventData&) {
  EndDrag();
  ReleaseHold();
  ReleaseAndCheckHand();
}

void KnifeInput::OnDisable() {
  EndDrag();
  ReleaseHold();
}

void KnifeInput::ReleaseAndCheckHand() {
  if (eng::Rigidbody2D* body = rb.Get()) GiveToHandInReach(*body);
}

}  // namespace game
