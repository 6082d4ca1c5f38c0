/*
 * Trigger events on tagged water set or clear isInWater, and each fixed step turns that flag into
 * drag and vertical forces on the body.
 */
#include "game/world/WaterPhysics.h"

#include <glm/glm.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void WaterPhysics::OnStart() {
  if (!rb) rb.Reset(gameObject().GetComponent<eng::Rigidbody2D>());
}

void WaterPhysics::OnFixedUpdate() {
  if (!rb) rb.Reset(gameObject().GetComponent<eng::Rigidbody2D>());
  eng::Rigidbody2D* body = rb.Get();
  if (!body) return;
  if (!isInWater) {
    // Written on every step out of water, so a drag set elsewhere on this body does not last.
    body->SetDrag(0.f);
    return;
  }
  body->SetDrag(dragInWater);
  auto* physics = world().GetSystem<eng::PhysicsWorld>();
  float g = physics ? glm::length(physics->gravity()) : 9.81f;
  float m = body->mass();
  // Straight up whatever way gravity points.
  body->AddForce({0.f, waterDensity * m * g});
  // With density 2 and g 9.81, a mass of 1 gets 19.62 up against a weight of 9.81 and rises. A
  // mass of 3 gets 58.86 up and this extra 29.43 down, which together with its own weight of 29.43
  // comes to zero.
  if (m > waterDensity) body->AddForce({0.f, -m * g});
}

void WaterPhysics::OnTriggerEnter(eng::Collider2D& other) {
  if (other.gameObject().CompareTag(kWaterTag)) isInWater = true;
}

void WaterPhysics::OnTriggerExit(eng::Collider2D& other) {
  if (other.gameObject().CompareTag(kWaterTag)) isInWater = false;
}

}  // namespace game
