#pragma once
// A timed fuse: from its creation the item hangs still (its body kinematic) for `time` seconds
// under its parachute, then the parachute is cut away, the item falls and collides, and 3
// seconds later it goes off as a bullet or the panel would set it off (the push, the shake and
// the sound too). Its fuse light burns from the start to the blast.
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
  /// What it hangs from, a child drawn over it (the template's; none: it hangs from nothing).
  eng::Ref<eng::GameObject> parachute;
  /// How long a cut parachute drifts off before it is gone.
  static constexpr float kParachuteSeconds = 1.2f;

  /// The fuse. It ends with the item: an item removed before its end sets nothing off.
  eng::Routine num();

  /// When the fuse started (game time, seconds).
  double StartedAt() const { return startedAt_; }
  /// Seconds until its own blast (the hang and the fall).
  float SecondsLeft() const;

  void OnCreate() override;
  /// Lights the item's fuse light for what is left of the fuse.
  void OnStart() override;
  /// While it hangs, a release that would throw it (a drag lets go with the finger's speed) leaves it still.
  void OnFixedUpdate() override;

 private:
  void CutParachute();
  bool hanging_ = false;
  double startedAt_ = 0;
};

}  // namespace game
