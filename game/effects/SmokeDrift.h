#pragma once
// Keeps a smoke cloud that hangs on an item upright while the item rolls, and lets it drift
// slowly downwind of the item as it billows.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

class SmokeDrift : public eng::Component {
 public:
  /// How fast the cloud drifts away from where it hangs on its item, world units a second.
  glm::vec2 wind{0.3f, 0.08f};
  /// The farthest it drifts, world units.
  float maxDrift = 1.2f;

  /// How far it has drifted so far.
  glm::vec2 drifted() const { return drifted_; }

  void OnStart() override;
  void OnUpdate() override;

 private:
  glm::vec3 placement_{0.f};  // where the template puts it relative to its item, unturned
  glm::vec2 drifted_{0.f};
};

}  // namespace game
