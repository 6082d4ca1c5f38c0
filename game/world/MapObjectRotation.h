#pragma once
// Spins a map part about its own axis normal to the screen: windmill sails, carousels, wheels.
#include "engine/scene/Component.h"

namespace game {

class MapObjectRotation : public eng::Component {
 public:
  /// Degrees per second.
  float rotationSpeed = 100.f;
  /// True turns by +rotationSpeed a second (counter-clockwise on screen), false the other way.
  bool rotateClockwise = true;

  /// Turns the part by one frame's worth. A part with a kinematic body is driven through the body's
  /// turning speed instead, at the same rate, so what it touches is carried along rather than
  /// pushed through.
  void Rotate();

  void OnUpdate() override { Rotate(); }
};

}  // namespace game
