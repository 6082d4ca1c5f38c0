/*
 * Picks a tint from the interactable and pressed flags and puts it on the target graphic. It is
 * applied again on every update, so changes made directly to the public fields show as well.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace eng {

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

void Selectable::OnCreate() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  RefreshTint();
}

void Selectable::OnUpdate() { RefreshTint(); }

void Selectable::OnDisable() {
  // Otherwise the widget would still count as pressed when enabled again.
  pressed_ = false;
  RefreshTint();
}

void Selectable::SetPressed(bool on) {
  pressed_ = on;
  RefreshTint();
}

void Selectable::RefreshTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (!interactable) g->SetStateTint(disabledColor);
  else if (pressed_) g->SetStateTint(pressedColor);
  else g->SetStateTint(normalColor);
}

}  // namespace eng
