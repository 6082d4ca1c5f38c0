/*
 * The constructor binds the text "Use" to a method that deactivates the whole object.
 */
#include "game/effects/ActiveFalseAfterAnim.h"

#include "engine/scene/GameObject.h"

namespace game {

ActiveFalseAfterAnim::ActiveFalseAfterAnim() { RegisterOperation("Use", [this] { Use(); }); }

void ActiveFalseAfterAnim::Use() { gameObject().SetActive(false); }

}  // namespace game
