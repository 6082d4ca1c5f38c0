#pragma once
// Mirrors a ragdoll's pictures: the sprites flip, positions, colliders and joints stay.
#include "engine/scene/Component.h"

namespace game {

class RotateRagdoll : public eng::Component {
 public:
  /// Inverts flipX of every sprite on this object and its active descendants.
  void RotateRagdoll180();
};

}  // namespace game
