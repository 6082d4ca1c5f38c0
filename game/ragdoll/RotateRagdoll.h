#pragma once
// Mirrors a ragdoll's pictures: the sprites flip, positions, colliders and joints stay.
#include "engine/scene/Component.h"

namespace game {

class RotateRagdoll : public eng::Component {
 public:
  /// Inverts flipX of every sprite on this object and its active descendants.
  void RotateRagdoll180();
};

/// Re-pins every hinge joint of this object and its active descendants at its own part's origin.
class RecalculateHingeAnchors : public eng::Component {
 public:
  void RecalculateAnchors();
};

}  // namespace game
