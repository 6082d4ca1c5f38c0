#pragma once
// The shared part of every clickable widget: the interactable flag and the tints that show its state.
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"

namespace eng {

class Graphic;

class Selectable : public Component {
 public:
  /// When false the widget ignores pointers and looks greyed out.
  bool interactable = true;
  /// Tints of the target graphic in each state.
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};
  /// The graphic that shows the state; a Graphic on the same object when left empty.
  Ref<Graphic> targetGraphic;

  /// Interactable, active and enabled.
  bool IsInteractable() const;
  /// True between a pointer down and its up while interactable.
  bool isPressed() const { return pressed_; }

  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;

 protected:
  /// Puts the tint of the current state on the target graphic.
  void RefreshTint();
  void SetPressed(bool on);

 private:
  bool pressed_ = false;
};

}  // namespace eng
