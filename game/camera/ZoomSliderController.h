#pragma once
// The zoom-speed setting in the menu: a slider whose whole value is stored under "ZoomCameraSet";
// the camera controller reads it when it starts.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/camera/CameraController.h"

namespace eng {
class Slider;
}

namespace game {

class ZoomSliderController : public eng::Component {
 public:
  /// The zoom-speed slider (named after the volume slider it was copied from); set by the scene.
  eng::Ref<eng::Slider> volumeSlider;

  /// Stores value truncated toward zero in _value and under "ZoomCameraSet".
  void OnSliderValueChanged(float value);
  /// The last stored setting.
  int Value() const { return _value; }

  void OnStart() override;

 private:
  int _value = CameraController::kDefaultZoomStep;
  eng::ScopedConnection sliderLink_;
};

}  // namespace game
