#pragma once
// Keeps a tiled ground sprite under the whole of the main camera's view, however far it pans or
// zooms out: the sprite moves with the camera by whole tiles, so its picture stays put in the
// world, and it is always wider than the view (and, when it has no fixed height, reaches below
// the view's bottom edge). The sprite's pivot must be its bottom centre.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Camera;
}

namespace game {

class GroundFollowCamera : public eng::Component {
 public:
  /// One tile of the sprite's picture in world units.
  glm::vec2 tile{1.f, 1.f};
  /// World y of the sprite's top edge.
  float top = 0.f;
  /// Fixed height in world units; 0: from top down past the bottom of the view, in whole tiles.
  float height = 0.f;
  /// Tiles added on every side beyond the view, for a camera that moves after this update (a shake).
  int marginTiles = 1;

  void OnUpdate() override;

 private:
  eng::Ref<eng::Camera> camera_;  // the main camera, looked up again only once it is gone
};

}  // namespace game
