#pragma once
// On a water area: any dynamic body that comes in without WaterPhysics gets one (counting as in
// the water already), so ragdolls and items spawned from the catalogue float or sink too.
#include "engine/scene/Component.h"

namespace game {

class WaterFloatGiver : public eng::Component {
 public:
  /// Values given to the WaterPhysics it adds.
  float dragInWater = 2.f;
  float waterDensity = 2.f;

  void OnTriggerEnter(eng::Collider2D& other) override;
};

}  // namespace game
