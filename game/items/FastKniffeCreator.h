#pragma once
// Puts a blade on the "Gun" layer before its first frame (the layer guns and blades share).
#include "engine/scene/Component.h"

namespace game {

class FastKniffeCreator : public eng::Component {
 public:
  /// The layer of guns and blades.
  static constexpr const char* kGunLayer = "Gun";

  void OnStart() override;
};

}  // namespace game
