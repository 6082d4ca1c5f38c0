#pragma once
// An on/off switch: a click flips it; an optional graphic (a check mark) shows while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Toggle : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  /// Emitted with the new state whenever the state changes by a click or SetIsOn.
  Event<bool> onValueChanged;
  /// Shown (enabled) while on, hidden while off; optional.
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  /// Sets the state; emits onValueChanged when it changed.
  void SetIsOn(bool on);
  /// Sets the state without emitting (for showing a stored value).
  void SetIsOnWithoutNotify(bool on);

  void OnCreate() override;
  void OnUpdate() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void ShowState();
  bool isOn_ = false;
};

}  // namespace eng
