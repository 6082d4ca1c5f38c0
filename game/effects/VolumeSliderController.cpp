/*
 * Turns a slider change into three volumes for the AudioManager. Start-up positions the slider
 * before connecting the handler, and the manager is looked up at every change rather than kept.
 */
#include "game/effects/VolumeSliderController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "game/effects/AudioManager.h"

namespace game {

void VolumeSliderController::OnStart() {
  eng::Slider* slider = volumeSlider.Get();
  if (!slider) {
    eng::Debug::LogWarning("VolumeSliderController: no slider is set; the volume cannot be changed here");
    return;
  }
  slider->SetValueWithoutNotify(1.f);
  sliderLink_ = slider->onValueChanged.Connect([this](float v) { OnSliderValueChanged(v); });
}

void VolumeSliderController::OnSliderValueChanged(float value) {
  if (!std::isfinite(value)) {
    eng::Debug::LogWarning("VolumeSliderController: ignored a volume that is not a number");
    return;
  }
  AudioManager* manager = AudioManager::Instance.Get();
  if (!manager) {
    eng::Debug::LogWarning("VolumeSliderController: there is no sound manager; the volume was not changed");
    return;
  }
  // The factors are the initial volumes, not the current ones, so repeated moves do not compound:
  // with the defaults, 0.5 gives 0.25, 0.15 and 0.125.
  manager->SetVolume(initialBaseVolume * value, initialShootingWeaponVolume * value, initialCarVolume * value);
}

}  // namespace game
