#pragma once
// A timed fuse: from its creation the item hangs still (its body kinematic) for `time` seconds,
// then falls and collides, and 3 seconds later its blast goes off (the blast alone: no wave,
// smoke, flash, shake or sound).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class GrenadeExplosion;

class ExploseTime : public eng::Component {
 public:
  /// Seconds between the fall and the blast.
  static constexpr float kFallSeconds = 3.f;

  /// Seconds the item hangs still; the template sets it.
  float time = 0;
  /// The blast to set off; the template sets it.
  eng::Ref<GrenadeExplosion> exp;
  /// The item's body, taken when the item is created.
  eng::Ref<eng::Rigidbody2D> body;

  /// The fuse. It ends with the item: an item removed before its end sets nothing off.
  eng::Routine num();

  void OnCreate() override;
  /// While it hangs, a release that would throw it (a drag lets go with the finger's speed) leaves it still.
  void OnFixedUpdate() override;

 private:
  bool hanging_ = false;
};

}  // namespace game
