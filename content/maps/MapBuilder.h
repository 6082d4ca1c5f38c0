#pragma once
// The one builder of every map: the sky, the skyline, the ground and the map's pieces.
#include "content/maps/MapRows.h"

namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace content {

/// Builds the map's sky, skyline, ground and pieces under root. The ground's picture, the skyline and
/// the sky follow the main camera, so they fill every view it can show; build the camera first so
/// they follow it within the frame.
void BuildMapInto(eng::GameObject& root, const MapSpec& map);

/// The map of that index, or map 0 for an index out of range.
const MapSpec& MapAt(int index);

}  // namespace content
