#pragma once
// Pictures of the menu: its backdrop, and the white rounded plate its buttons and panels are
// tinted from (nine-slice, kMenuPlateBorder pixels of corner).
#include "content/art/Picture.h"

namespace content {

constexpr int kMenuPlateSize = 64;
constexpr int kMenuPlateBorder = 20;

/// A white rounded rectangle with soft edges, kMenuPlateSize square.
Picture PaintMenuPlate();
/// Dusk sky over rolling hills, a few stick figures tumbling down them; width x height pixels.
Picture PaintMenuBackdrop(int width, int height);

}  // namespace content
