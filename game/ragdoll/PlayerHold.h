#pragma once
// A hand that holds a released gun or blade on a breakable joint.
#include "engine/scene/Component.h"

namespace eng {
class Rigidbody2D;
class FixedJoint2D;
}

namespace game {

class PlayerHold : public eng::Component {
 public:
  /// The force above which a hold joint breaks.
  static constexpr float kBreakForce = 250.f;
  /// Adds one more fixed joint from this hand to rb (a hand may carry any number). What the hand
  /// holds no longer collides with the ragdoll holding it: a held knife does not cut its holder
  /// and a held gun does not knock its head; everything else it still meets.
  eng::FixedJoint2D* SetNewJoint(eng::Rigidbody2D* rb);

 private:
  void IgnoreHolder(eng::Rigidbody2D* rb);
};

}  // namespace game
