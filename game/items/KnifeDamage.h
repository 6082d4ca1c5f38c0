#pragma once
// A blade's cut: when the blade begins touching a ragdoll part, the part loses health in
// proportion to the speed the two meet at, bleeds where the blade touched it, and the hit is
// logged. Meetings slower than _minVelocityForDamage only log that they were too slow.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class KnifeDamage : public eng::Component {
 public:
  /// Health lost per world unit per second of impact speed.
  float _damageScale = 0.1f;
  /// The slowest impact (world units per second) that hurts.
  float _minVelocityForDamage = 0.1f;
  /// The blade's body, taken before the first frame.
  eng::Ref<eng::Rigidbody2D> rb;

  /// The health a hit at this impact speed takes (0 below _minVelocityForDamage).
  float DamageFor(float speed) const { return speed < _minVelocityForDamage ? 0.f : speed * _damageScale; }

  void OnStart() override;
  void OnCollisionBegin(const eng::Collision2D& c) override;

 private:
  // A part made of several shapes begins several touches with the blade in one step: one hit.
  double _lastHitStep = -1;
  uint64_t _lastHitOther = 0;
};

}  // namespace game
