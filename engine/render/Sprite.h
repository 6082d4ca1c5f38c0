#pragma once
// A picture to draw: an area of a texture, the point it is placed by, and its size in world units.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace eng {

class Sprite {
 public:
  /// A sprite over rect (pixels, lower-left corner and size) of texture; pivot as a fraction of the rect;
  /// border: left, bottom, right, top widths in pixels for nine-slice drawing. A rect reaching outside
  /// the texture is clipped to it (logged); a null texture becomes the missing-texture picture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.f, glm::vec4 border = glm::vec4(0.f));
  /// A sprite over the whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.f, glm::vec4 border = glm::vec4(0.f));

  /// The texture the sprite shows part of (never null).
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// The sprite's area of the texture in pixels (x, y of the lower-left corner, width, height).
  const Rect& rect() const { return rect_; }
  /// The placing point as a fraction of the rect (0, 0 is the lower-left corner).
  glm::vec2 pivot() const { return pivot_; }
  /// The placing point in pixels from the rect's lower-left corner.
  glm::vec2 pivotPixels() const { return pivot_ * rect_.size(); }
  /// Texture pixels per world unit.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Nine-slice border widths in pixels: left, bottom, right, top.
  glm::vec4 border() const { return border_; }
  /// Natural size in world units.
  glm::vec2 size() const { return rect_.size() / pixelsPerUnit_; }
  /// The box the sprite covers at its natural size in local units, the pivot at the origin.
  Rect localBounds() const;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  glm::vec2 pivot_{0.5f};
  float pixelsPerUnit_ = 100.f;
  glm::vec4 border_{0.f};
};

}  // namespace eng
