#pragma once
// An orthographic camera looking along +z at the x/y plane; its transform gives the position
// (and a turn about z). Screen points are pixels with the origin at the bottom left.
#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace eng {

class World;

class Camera : public Component {
 public:
  /// The world keeps these on their own list (World::Listed): the frame looks them up every frame.
  using ListedType = Camera;
  /// Half the visible height in world units.
  float orthographicSize = 5.f;
  /// What the camera's part of the screen is cleared to before the world is drawn.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
  /// The part of the screen the world is shown in, as fractions of the screen (x, y from the
  /// bottom left, width, height): a banner over the top of the screen keeps the world below it.
  Rect rect{0.f, 0.f, 1.f, 1.f};
  /// What the screen outside rect shows (the interface drawn over it aside).
  Color outsideColor{0.f, 0.f, 0.f, 1.f};

  /// World x, y under a screen pixel; z is the camera's z plus the point's z.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
  /// Screen pixel of a world point; z is the point's distance in front of the camera.
  glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
  /// Width over height of the camera's part of the screen.
  float aspect() const;
  /// Screen pixels per world unit.
  float PixelsPerUnit() const;
  /// The visible world rectangle (axis-aligned box around it when the camera is turned).
  glm::vec4 VisibleWorldBox() const;
  /// rect in screen pixels (origin bottom left); never narrower or lower than one pixel.
  Rect pixelRect() const;
  /// Whether a screen point lies in the camera's part of the screen.
  bool ShowsScreenPoint(glm::vec2 screenPoint) const;

  /// The first active camera tagged "MainCamera", else the first active camera, else nullptr.
  static Camera* main(World& world);
};

}  // namespace eng
