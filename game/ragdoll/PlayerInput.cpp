/*
 * Selects the ragdoll when one of its parts is pressed and lets the pointer drag that part.
 * Pointer events only start and end the drag; the movement is done in the fixed step and the frame
 * update, and KeepWhole closes the hinges outward from the dragged body.
 */
#include "game/ragdoll/PlayerInput.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/ragdoll/PlayerConnection.h"
#include "game/ragdoll/RagdollPins.h"

namespace game {

void PlayerInput::OnStart() { TakeDragParts(*this); }

void PlayerInput::OnPointerDown(const eng::PointerEventData&) {
  eng::GameObject& root = transform().root()->gameObject();
  PlayerConnection* connection = root.GetComponent<PlayerConnection>();
  if (!connection) {
    eng::Debug::LogError(eng::LogText("PlayerInput on \"", gameObject().name, "\": the ragdoll's top object \"", root.name,
                                      "\" has no PlayerConnection; it cannot be selected"));
    return;
  }
  connection->OpenPlayerSettingsMenu();
}

void PlayerInput::OnDrag(const eng::PointerEventData&) {
  // Once this part is dragging, further drag events skip the search through the ragdoll.
  if (!isDragging) {
    // Two parts pulled to one pointer would tear the ragdoll between them.
    for (PlayerInput* other : transform().root()->gameObject().GetComponentsInChildren<PlayerInput>())
      if (other != this && other->isDragging) other->EndDrag();
  }
  BeginDrag();
}

void PlayerInput::OnPointerUp(const eng::PointerEventData&) { EndDrag(); }

// A part disabled in mid-drag must not stay marked as dragging.
void PlayerInput::OnDisable() { EndDrag(); }

void PlayerInput::OnFixedUpdate() {
  if (!isDragging) return;
  // Whatever the last step opened is closed before the next one.
  KeepWhole();
  DriveTowardPointer();
}

void PlayerInput::OnUpdate() {
  // The hinges are closed only in frames where FollowPointer returns true.
  if (FollowPointer()) KeepWhole();
}

void PlayerInput::KeepWhole() {
  if (eng::Rigidbody2D* body = rb.Get()) PinHingesFrom(*body, transform().root()->gameObject());
}

}  // namespace game
