#include "game/world/GroundFollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void GroundFollowCamera::OnUpdate() {
  if (!camera_) camera_ = eng::Camera::main(world());
  eng::Camera* cam = camera_.Get();
  auto* sr = gameObject().GetComponent<eng::SpriteRenderer>();
  if (!cam || !sr || tile.x <= 0.f || tile.y <= 0.f) return;
  glm::vec4 view = cam->VisibleWorldBox();  // lo.x, lo.y, hi.x, hi.y
  float centre = std::round(float(cam->transform().position().x) / tile.x) * tile.x;
  // An even count of tiles about a tile boundary keeps the tiles' edges where they were.
  float halfView = std::max(centre - view.x, view.z - centre);
  int halfTiles = int(std::ceil(halfView / tile.x)) + std::max(marginTiles, 0);
  float width = 2.f * float(halfTiles) * tile.x;
  float h = height;
  if (h <= 0.f) {
    int rows = std::max(1, int(std::ceil((top - view.y) / tile.y)) + std::max(marginTiles, 0));
    h = float(rows) * tile.y;
  }
  float z = transform().position().z;
  transform().SetPosition({centre, top - h, z});
  sr->size = {width, h};
}

}  // namespace game
