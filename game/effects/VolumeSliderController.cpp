/*
 * Ties the volume slider to the stored level and to the sound manager. Each finite value is first
 * saved as a whole percent, then passed on unrounded: 0.334 is stored as 33.
 */
#include "game/effects/VolumeSliderController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "game/effects/AudioManager.h"

namespace game {

void VolumeSliderController::OnStart() {
  eng::Slider* slider = volumeSlider.Get();
  if (!slider) {
    eng::Debug::LogWarning("VolumeSliderController: no slider is set; the volume cannot be changed here");
    return;
  }
  slider->SetValueWithoutNotify(AudioManager::StoredLevel(world().prefs()));
  sliderLink_ = slider->onValueChanged.Connect([this](float v) { OnSliderValueChanged(v); });
}

void VolumeSliderController::OnSliderValueChanged(float value) {
  // Clamping does not remove NaN, and rounding NaN to an integer has no defined result, so it must
  // stop here.
  if (!std::isfinite(value)) {
    eng::Debug::LogWarning("VolumeSliderController: ignored a volume that is not a number");
    return;
  }
  // Kept even without a sound manager: the next run starts at it.
  world().prefs().SetInt(AudioManager::kVolumeKey, int(std::lround(std::clamp(value, 0.f, 1.f) * 100.f)));
  AudioManager* manager = AudioManager::Instance.Get();
  if (!manager) {
    eng::Debug::LogWarning("VolumeSliderController: there is no sound manager; the volume was not changed");
    return;
  }
  // Multiplies the fixed initial volumes, not the manager's current ones, so repeated moves do not
  // compound: 0.5 twice gives a base of 0.25 both times.
  manager->SetVolume(initialBaseVolume * value, initialShootingWeaponVolume * value, initialCarVolume * value);
}

}  // namespace game
