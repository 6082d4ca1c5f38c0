/*
 * Turns the object a little on each update, through the angular velocity of an active kinematic
 * body if it has one, otherwise by multiplying a small z rotation onto its local rotation.
 */
#include "game/world/MapObjectRotation.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace game {

void MapObjectRotation::Rotate() {
  float sign = rotateClockwise ? 1.f : -1.f;
  auto* rb = gameObject().GetComponent<eng::Rigidbody2D>();
  if (rb && rb->isActiveAndEnabled() && rb->bodyType() == eng::RigidbodyType2D::Kinematic) {
    rb->SetAngularVelocity(sign * rotationSpeed);
    return;
  }
  // At a speed of 100 and a frame of 0.02 s this is 2 degrees.
  float degrees = sign * rotationSpeed * eng::TimeOf(*this).deltaTime;
  transform().SetLocalRotation(transform().localRotation() * eng::QuatFromZ(degrees));
}

}  // namespace game
