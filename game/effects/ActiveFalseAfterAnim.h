#pragma once
// Hides its object when the object's animation calls "Use" at its end: for an effect that is kept
// and shown again (the flash overlay, a grenade's smoke).
#include "engine/scene/Component.h"

namespace game {

class ActiveFalseAfterAnim : public eng::Component {
 public:
  ActiveFalseAfterAnim();
  /// Makes its own object inactive.
  void Use();
};

}  // namespace game
