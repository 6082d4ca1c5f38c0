#pragma once
// The one painter of every gun: a gun row's parts, each in its material, shaded from a light top,
// outlined. Pixels run bottom-up, as eng::Texture::FromPixels takes them.
#include <glm/glm.hpp>

#include "content/art/Picture.h"
#include "content/guns/GunRows.h"

namespace content {

/// Texture pixels per world unit of a gun's picture.
constexpr float kGunPixelsPerUnit = 160.f;

struct GunPicture {
  Picture picture;
  /// The gun's origin within the picture, as a fraction of its size (the sprite's pivot).
  glm::vec2 pivot{0.5f};
};

/// The gun as it lies in the world: its parts at kGunPixelsPerUnit, with a small clear margin.
GunPicture PaintGun(const GunRow& row);
/// The gun turned by degrees (counter-clockwise) and fitted into a clear square of size pixels.
Picture PaintGunIcon(const GunRow& row, int size, float turnDegrees);

/// The box around the gun's parts, in world units.
void GunBounds(const GunRow& row, glm::vec2& lo, glm::vec2& hi);

}  // namespace content
