#pragma once
// An orthographic camera looking along +z at the x/y plane; its transform gives the position
// (and a turn about z). Screen points are pixels with the origin at the bottom left.
#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace eng {

class World;

class Camera : public Component {
 public:
  /// The world keeps these on their own list (World::Listed): the frame looks them up every frame.
  using ListedType = Camera;
  /// Half the visible height in world units.
  float orthographicSize = 5.f;
  /// What the screen is cleared to before the world is drawn.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};

  /// World x, y under a screen pixel; z is the camera's z plus the point's z.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
  /// Screen pixel of a world point; z is the point's distance in front of the camera.
  glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
  /// Width over height of the screen.
  float aspect() const;
  /// Screen pixels per world unit.
  float PixelsPerUnit() const;
  /// The visible world rectangle (axis-aligned box around it when the camera is turned).
  glm::vec4 VisibleWorldBox() const;

  /// The first active camera tagged "MainCamera", else the first active camera, else nullptr.
  static Camera* main(World& world);
};

}  // namespace eng
