#pragma once
// A muzzle flash: it removes its own object a moment after it appears.
#include "engine/scene/Component.h"

namespace game {

class MuzzleEffect : public eng::Component {
 public:
  /// Seconds the flash lives.
  float _duration = 0.1f;

  void OnStart() override;
};

}  // namespace game
