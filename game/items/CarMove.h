#pragma once
// A car's drive. While the engine runs, every physics step: standing on something, the car is
// pushed along its own length (the way it faces) up to its top speed; in the air it loses its
// horizontal speed and drops straight down. The engine's sound loops on the car's own source
// while it runs, so it ends with the engine or with the car.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class AudioSource;
class GameObject;
class Rigidbody2D;
}  // namespace eng

namespace game {

class CarMove : public eng::Component {
 public:
  /// The centre of the ground search (set on the template).
  eng::Ref<eng::GameObject> groundCheckPoint;
  /// The radius of the ground search, in world units.
  float groundCheckDistance = 2;
  /// The drive's strength: each step's push is 10000 × _speed × the step's length.
  float _speed = 5;
  /// The speed along the car's length (world units a second) above which the drive stops pushing.
  float _maxSpeed = 14;
  /// The drive runs.
  bool isWork = false;
  /// The car's body, taken before the first frame.
  eng::Ref<eng::Rigidbody2D> rb;
  /// The two wheels (set on the template). A wheel with a body of its own turns on its joint.
  eng::Ref<eng::GameObject> wheel1;
  eng::Ref<eng::GameObject> wheel2;
  /// The source the engine's loop plays on (the car's own; added when missing).
  eng::Ref<eng::AudioSource> engineSource;

  /// The engine starts: the drive runs and the engine sound loops.
  void StartMove();
  /// The engine stops: the sound ends, the drive stops and the car loses its horizontal speed once.
  void StopMove();
  /// Whether anything but the car itself lies within groundCheckDistance of groundCheckPoint.
  bool IsGrounded() const;
  /// Puts the wheels back on their axles with the body's speed (after the body was moved by hand).
  void KeepWheelsOnAxles();

  void OnStart() override;
  void OnFixedUpdate() override;
  /// Keeps the engine sound at the sound manager's car volume (the volume slider moves it).
  void OnUpdate() override;
  /// Back in play with the engine still on: its sound takes up again.
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool TakeParts();
  void StopHorizontal();
  void PlaceWheelDepth();
  void SpinWheels(float degrees);
  void StopEngineSound();
  // Each wheel's centre in the body's frame, taken before the first frame.
  glm::vec2 axle_[2]{};
  bool haveAxles_ = false;
  // The last ground state logged since the engine started (-1: none yet).
  int loggedGround_ = -1;
  bool resumeSound_ = false;
};

}  // namespace game
