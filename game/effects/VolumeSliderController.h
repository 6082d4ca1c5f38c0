#pragma once
// The volume slider: scales the sound manager's three class volumes by the slider's value.
// Nothing is stored: every run starts at full default volume.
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

  /// Passes the three initial volumes times value to the sound manager.
  void OnSliderValueChanged(float value);

  /// Puts the slider at 1 (without telling the sound manager) and starts listening to it.
  void OnStart() override;

 private:
  eng::ScopedConnection sliderLink_;
};

}  // namespace game
