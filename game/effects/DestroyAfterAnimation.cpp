/*
 * The constructor binds the text "OnAnimationEnd" to a method that destroys the whole object, not
 * just this component.
 */
#include "game/effects/DestroyAfterAnimation.h"

#include "engine/scene/GameObject.h"

namespace game {

DestroyAfterAnimation::DestroyAfterAnimation() {
  RegisterOperation("OnAnimationEnd", [this] { OnAnimationEnd(); });
}

void DestroyAfterAnimation::OnAnimationEnd() { gameObject().Destroy(); }

}  // namespace game
