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
  // A margin all round: a camera shake moves the camera after this update and before the frame is
  // drawn (by up to half a unit), and the clear colour must never show at the edges.
  float pad = 0.05f * h + 1.f;
  transform().SetPosition({c.x, c.y - h * 0.5f - pad, depth});
  sr->size = {w + 2.f * pad, h + 2.f * pad};
}

}  // namespace game
