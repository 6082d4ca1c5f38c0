#pragma once
// Draws a sprite in the world with its object's full transform.
//
// What is on top: a higher sortingOrder; at equal order, the smaller world z (nearer to a camera
// that looks along +z from negative z); at equal z, the renderer created later.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace eng {

enum class SpriteDrawMode {
  /// The sprite at its natural size.
  Simple,
  /// Nine-slice at `size`: corners keep their size, edges and centre stretch.
  Sliced,
  /// The sprite repeated at its natural size to fill `size`.
  Tiled,
};

class SpriteRenderer : public Component {
 public:
  /// The world keeps these on their own list (World::Listed): the frame looks them up every frame.
  using ListedType = SpriteRenderer;
  /// What to draw; empty draws nothing.
  std::shared_ptr<Sprite> sprite;
  /// Tint multiplied into the sprite's pixels; alpha fades it.
  Color color = Color::White();
  /// Mirror left-right / upside-down about the object's origin.
  bool flipX = false;
  bool flipY = false;
  /// Higher draws on top.
  int sortingOrder = 0;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// Drawn size in local units in Sliced and Tiled modes (Simple uses the sprite's own size).
  glm::vec2 size{1.f, 1.f};

  /// The drawn box in local units (pivot at the origin, flips ignored); empty without a sprite.
  Rect localBounds() const;
  /// The world-space box around what is drawn.
  Rect worldBounds() const;
  /// Sets size to the sprite's natural size (handy before switching to Sliced or Tiled).
  void ResetSize();
};

}  // namespace eng
