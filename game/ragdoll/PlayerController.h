#pragma once
// The ragdoll panel: keeps the selected ragdoll and turns its widgets' changes into calls on that
// ragdoll's PlayerConnection: stretch along x and y, mirror, freeze, destroy. It sits on an object
// that stays active while the panel itself (the switcher's ragdoll panel object) is hidden.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
class Slider;
class Toggle;
}  // namespace eng

namespace game {

class OpenController;
class PlayerConnection;

class PlayerController : public eng::Component {
 public:
  /// The stretch factors a slider may set; outside them a ragdoll's parts get too thin to hold
  /// together or too long to stand.
  static constexpr float kMinStretch = 0.5f;
  static constexpr float kMaxStretch = 2.f;
  /// Slider value + offset = stretch factor (and factor - offset is shown).
  static constexpr float kSliderXOffset = 0.5f;
  static constexpr float kSliderYOffset = 0.9f;

  // Set by the scene.
  eng::Ref<OpenController> openController;
  eng::Ref<eng::Button> _destroyBtn;
  /// Stretch along x; its change handler OnChangeSliderX is attached by the scene.
  eng::Ref<eng::Slider> _scaleXslider;
  /// Stretch along y; OnChangeSliderY is attached at the first opening.
  eng::Ref<eng::Slider> _scaleYslider;
  /// On: the ragdoll faces as in its template; off: the other way.
  eng::Ref<eng::Toggle> _rotateToggle;
  /// On: the ragdoll is frozen.
  eng::Ref<eng::Toggle> _freezeToggle;
  /// The selected ragdoll: replaced by every selection, kept when the panel closes, empty once destroyed.
  eng::Ref<PlayerConnection> _currentPlayer;

  /// Shows the ragdoll panel, keeps the ragdoll as the selection and shows its values on the
  /// widgets without acting on it.
  void OpenPanel(PlayerConnection* _player);
  /// x factor := x + 0.5, kept within [kMinStretch, kMaxStretch].
  void OnChangeSliderX(float x);
  /// y factor := y + 0.9, kept within [kMinStretch, kMaxStretch].
  void OnChangeSliderY(float y);
  /// Facing 0 when right, -180 otherwise (logged); the ragdoll mirrors.
  void RotateToggle(bool right);
  void FreezeToggle(bool isFreeze);
  /// Closes the panels and destroys the selected ragdoll.
  void DestroyBtnClick();

  /// The slider values that show factor x, y (the inverse of the handlers).
  static float SliderXFor(float factor) { return factor - kSliderXOffset; }
  static float SliderYFor(float factor) { return factor - kSliderYOffset; }

  void OnStart() override;
  void OnDisable() override;

 private:
  PlayerConnection* Selected() const;
  static bool StretchFactor(float sliderValue, float offset, float& factor);
  eng::ScopedConnection rotateLink_, freezeLink_, destroyLink_, sliderYLink_;
};

}  // namespace game
