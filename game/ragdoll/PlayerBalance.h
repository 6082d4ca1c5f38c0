#pragma once
// Keeps a body part turned toward a target angle: the ragdoll's balance.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class PlayerBalance : public eng::Component {
 public:
  /// Target angle in degrees, counter-clockwise.
  float _targetRotation = 0;
  /// Share of the remaining angle covered per second of frame time (the share is at most 1 per frame).
  float _force = 0;
  /// The body of the same object, taken before the first frame.
  eng::Ref<eng::Rigidbody2D> rb;

  void OnStart() override;
  void OnUpdate() override;

  /// The shortest signed turn from a to b in degrees, in (-180, 180].
  static float ShortestTurn(float a, float b);
};

}  // namespace game
