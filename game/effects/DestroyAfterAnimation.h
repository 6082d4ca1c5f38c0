#pragma once
// Destroys its object when the object's animation calls "OnAnimationEnd" at its end: for a
// one-off effect (a blast, a muzzle flash, a splash of blood).
#include "engine/scene/Component.h"

namespace game {

class DestroyAfterAnimation : public eng::Component {
 public:
  DestroyAfterAnimation();
  /// Destroys its own object (at the end of the frame).
  void OnAnimationEnd();
};

}  // namespace game
