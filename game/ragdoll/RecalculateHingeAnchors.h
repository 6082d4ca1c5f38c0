#pragma once
// Re-pins every hinge joint of this object and its active descendants at its own part's origin.
#include "engine/scene/Component.h"

namespace game {

class RecalculateHingeAnchors : public eng::Component {
 public:
  void RecalculateAnchors();
};

}  // namespace game
