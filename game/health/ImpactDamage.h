#pragma once
// Hard impacts hurt a body part: a touch whose relative speed passes _hurtSpeed takes health from the
// part's PlayerHP in proportion to the excess, and a hard enough one leaves a bleeding wound.
// Bullets and attack items are left to their own damage (they call UpdateHP themselves), and blood
// drops are too light to hurt.
#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

class ImpactDamage : public eng::Component {
 public:
  /// Relative speed (world units per second) above which a touch hurts.
  float _hurtSpeed = 6;
  /// Health taken per world unit per second above _hurtSpeed.
  float _damagePerSpeed = 1;
  /// A hit taking at least this much health starts a blood emitter (one at a time per part).
  float _bleedDamage = 6;

  /// The health a touch at this relative speed takes (0 at or below _hurtSpeed).
  float DamageFor(float speed) const;

  void OnCollisionBegin(const eng::Collision2D& c) override;

 private:
  bool Bleeding() const;
  // A part whose collider is made of several shapes begins several touches with one body in one
  // step; only the first of them hurts.
  double _lastHitStep = -1;
  uint64_t _lastHitOther = 0;
};

}  // namespace game
