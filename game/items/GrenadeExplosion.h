#pragma once
// An explosive's blast: every ragdoll part within _radius has its health changed by
// _damage / distance * _scale, every other explosive within it goes off a moment later (a
// chain), the blast and the kind's own destruction effect appear, and the item goes (at the end
// of the frame).
#include "engine/scene/Component.h"

namespace game {

/// Which destruction effect a blast shows after the common fireball (values are the effect's number).
enum class grenade : int { hegrenade = 0, grenade = 1, bombBig = 2, FuelBarrel = 3 };

class GrenadeExplosion : public eng::Component {
 public:
  /// Nearest distance the health change is worked out for: a part right on the blast takes the
  /// change at this distance instead of an endless one.
  static constexpr float kNearestDistance = 0.02f;

  /// Reach of the damage pass, world units.
  float _radius = 2;
  grenade grenadeType = grenade::grenade;
  /// Numerator and factor of the health change; UpdateHP adds it, so a blast that hurts has
  /// _damage * _scale below zero.
  float _damage = 1;
  float _scale = 1;

  /// The blast. An item blows up once: later calls (a second bullet, the panel in the same frame)
  /// and calls on an item already being removed do nothing.
  void Use();
  /// True once the blast went off.
  bool HasGoneOff() const { return goneOff_; }

 private:
  bool goneOff_ = false;
};

}  // namespace game
