#include "game/world/BackdropFollowCamera.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void BackdropFollowCamera::OnUpdate() {
  eng::Camera* cam = eng::Camera::main(world());
  auto* sr = gameObject().GetComponent<eng::SpriteRenderer>();
  if (!cam || !sr) return;
  glm::vec3 c = cam->transform().position();
  float h = cam->orthographicSize * 2.f;
  float w = h * cam->aspect();
  transform().SetPosition({c.x, c.y - h * 0.5f, depth});
  sr->size = {w * 1.02f, h * 1.02f};
}

}  // namespace game
