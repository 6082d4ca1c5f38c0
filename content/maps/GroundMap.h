#pragma once
// The maps: a row of values per map, and the builder that lays one out in the game scene.
#include <span>
#include <string_view>

#include <glm/glm.hpp>

namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace content {

struct MapSpec {
  std::string_view name;
  /// Width of the ground in world units, centred on x = 0; its top is at y = 0.
  float groundWidth;
  /// Colours of the sky at the top and at the horizon (RGB 0..1).
  glm::vec3 skyTop, skyHorizon;
  /// Where the camera's centre may go: x, y, width, height.
  glm::vec4 cameraBounds;
  /// Camera centre and orthographic size at the start.
  glm::vec2 cameraStart;
  float cameraSize;
  /// The closest and the farthest zoom (orthographic sizes) the player can reach.
  float minZoom, maxZoom;
};

/// Every map, by index.
std::span<const MapSpec> Maps();

/// Builds the map's ground and sky under a new "Map" object; an index out of range logs a
/// warning and builds map 0. The ground's picture and the sky follow the main camera, so they
/// fill every view it can show; build the camera first so they follow it within the frame.
eng::GameObject* BuildMap(eng::World& world, int index);

}  // namespace content
