#pragma once
// Keeps a backdrop sprite filling the main camera's view, wherever it pans and however it zooms.
#include "engine/scene/Component.h"

namespace game {

class BackdropFollowCamera : public eng::Component {
 public:
  /// How far behind the world the backdrop sits (world z, larger is further back).
  float depth = 50.f;
  void OnUpdate() override;
};

}  // namespace game
