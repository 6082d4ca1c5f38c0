#pragma once
// Lets a body float in water areas (trigger colliders on objects tagged "Water"): up to a mass of
// waterDensity it is lifted by its weight, heavier bodies are held level and only slowed.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class WaterPhysics : public eng::Component {
 public:
  /// The tag of water areas.
  static constexpr const char* kWaterTag = "Water";

  /// The body's linear drag while in water.
  float dragInWater = 2.f;
  /// Buoyancy factor, and the mass above which the body is weighed down.
  float waterDensity = 2.f;
  /// The body on this object, found before the first frame.
  eng::Ref<eng::Rigidbody2D> rb;
  /// Whether the last water event was an entry.
  bool isInWater = false;

  void OnStart() override;
  void OnFixedUpdate() override;
  void OnTriggerEnter(eng::Collider2D& other) override;
  void OnTriggerExit(eng::Collider2D& other) override;
};

}  // namespace game
