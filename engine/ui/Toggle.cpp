/*
 * Holds an on/off state, flips it on a click while interactable and enables or disables the
 * graphic to match. Pointer down and up change only the pressed tint.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace eng {

void Toggle::OnCreate() {
  Selectable::OnCreate();
  ShowState();
}

void Toggle::OnUpdate() {
  Selectable::OnUpdate();
  ShowState();  // the graphic may have been assigned after creation
}

void Toggle::SetIsOn(bool on) {
  // Stops a repeated value from emitting, so a handler that sets the same state again does not
  // loop.
  if (on == isOn_) return;
  isOn_ = on;
  ShowState();
  onValueChanged.Emit(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) SetPressed(true);
}

void Toggle::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace eng
