/*
 * Turns pointer events into the pressed state and the click signal; a release clears the pressed
 * state even when not interactable.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) SetPressed(true);
}

void Button::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Button::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  onClick.Emit();
}

}  // namespace eng
