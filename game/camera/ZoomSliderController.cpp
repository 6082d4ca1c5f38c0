#include "game/camera/ZoomSliderController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"

namespace game {

namespace {
constexpr const char* kZoomKey = "ZoomCameraSet";
}

void ZoomSliderController::OnStart() {
  // A player who never chose shows the step the camera zooms with.
  _value = world().prefs().GetInt(kZoomKey, CameraController::kDefaultZoomStep);
  eng::Slider* slider = volumeSlider.Get();
  if (!slider) {
    eng::Debug::LogWarning("ZoomSliderController: no slider is set; the zoom-speed setting cannot be changed here");
    return;
  }
  // Show the stored setting without writing it back: a change event here would overwrite the player's choice.
  slider->SetValueWithoutNotify(float(_value));
  sliderLink_ = slider->onValueChanged.Connect([this](float v) { OnSliderValueChanged(v); });
}

void ZoomSliderController::OnSliderValueChanged(float value) {
  // Rejects infinities as well as NaN, neither of which has an int value.
  if (!std::isfinite(value)) {
    eng::Debug::LogWarning("ZoomSliderController: ignored a zoom-speed value that is not a number");
    return;
  }
  double whole = std::trunc(double(value));
  // Clamped as double, which holds both int limits exactly, because converting an out-of-range
  // value to int is undefined. Ordinary input is just cut: 2.9 stores 2.
  whole = std::clamp(whole, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
  _value = int(whole);
  world().prefs().SetInt(kZoomKey, _value);
}

}  // namespace game
