/*
 * Gives a dynamic body a WaterPhysics when one of its solid colliders enters, with this area's
 * drag and density and the body already filled in.
 */
#include "game/world/WaterFloatGiver.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/world/WaterPhysics.h"

namespace game {

void WaterFloatGiver::OnTriggerEnter(eng::Collider2D& other) {
  if (other.isTrigger()) return;
  eng::Rigidbody2D* rb = other.attachedRigidbody();
  if (!rb || rb->bodyType() != eng::RigidbodyType2D::Dynamic) return;
  eng::GameObject& body = rb->gameObject();
  // A body with several colliders can enter more than once; the later entries find the component
  // and stop here.
  if (body.GetComponent<WaterPhysics>()) return;
  auto* water = body.AddComponent<WaterPhysics>();
  water->dragInWater = dragInWater;
  water->waterDensity = waterDensity;
  water->rb.Reset(rb);
  // This entry was the one it would have heard.
  water->isInWater = gameObject().CompareTag(WaterPhysics::kWaterTag);
}

}  // namespace game
