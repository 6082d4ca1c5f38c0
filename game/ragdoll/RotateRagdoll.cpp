/*
 * Toggles each sprite's flip instead of setting it, so a second call undoes the first.
 */
#include "game/ragdoll/RotateRagdoll.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace game {

void RotateRagdoll::RotateRagdoll180() {
  for (eng::SpriteRenderer* sr : gameObject().GetComponentsInChildren<eng::SpriteRenderer>()) sr->flipX = !sr->flipX;
}

}  // namespace game
