#pragma once
// A map painted as a still picture (the level-selection cards) from the same rows and pictures the
// builder uses, without a world or a renderer.
#include <glm/glm.hpp>

#include "content/art/Picture.h"
#include "content/maps/MapRows.h"

namespace content {

/// The map as seen from `centre` with `halfHeight` world units above and below it, size pixels.
Picture PaintMapPicture(const MapSpec& map, glm::ivec2 size, glm::vec2 centre, float halfHeight);

}  // namespace content
