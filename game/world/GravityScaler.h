#pragma once
// Puts the world's gravity back to the ordinary pull when its scene starts.
#include "engine/scene/Component.h"

namespace game {

class GravityScaler : public eng::Component {
 public:
  /// A control's change handler (registered as the operation "GravChange" for scene bindings):
  /// gravity becomes (0, -9.81) whatever the value.
  void GravChange(float value);

  void OnCreate() override;
  /// Resets gravity and logs it as "(0.00, -9.81)".
  void OnStart() override;
};

}  // namespace game
