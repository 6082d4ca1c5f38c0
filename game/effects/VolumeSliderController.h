#pragma once
// The volume slider: scales the sound manager's three class volumes by the slider's value and
// keeps the level in the preferences (AudioManager::kVolumeKey), so the next run starts at it.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Slider;
}

namespace game {

class VolumeSliderController : public eng::Component {
 public:
  /// The slider (0 to 1), set by the scene.
  eng::Ref<eng::Slider> volumeSlider;
  float initialBaseVolume = 0.5f;
  float initialShootingWeaponVolume = 0.3f;
  float initialCarVolume = 0.25f;

  /// Passes the three initial volumes times value to the sound manager and stores the level.
  void OnSliderValueChanged(float value);

  /// Puts the slider at the stored level (1 when none; without telling the sound manager, which
  /// took the level when it was created) and starts listening to it.
  void OnStart() override;

 private:
  eng::ScopedConnection sliderLink_;
};

}  // namespace game
