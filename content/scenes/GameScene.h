#pragma once
// The game scene (build index 1) and the services every scene shares.
namespace eng {
class World;
}

namespace content {

constexpr int kMenuSceneIndex = 0;
constexpr int kGameSceneIndex = 1;

/// Creates the single-instance services (catalogue store, crystal wallet, ads service) unless
/// they already exist; they survive scene loads.
void EnsureServices(eng::World& world);

/// Registers every template the scenes use (ragdolls, badges) in the world's resource store.
void RegisterTemplates(eng::World& world);

/// Builds the game scene: the map, the camera, the catalogue page, the crystal label, the control
/// panels, the settings panel, the tutorial.
void BuildGameScene(eng::World& world);

/// The camera's pan factor that makes the world follow a dragging finger one to one on a screen
/// this many pixels high, at this orthographic size and 60 frames a second (the camera scales
/// its pan by the frame time, so at other frame rates the view moves faster or slower).
float PanFactorFor(float screenHeight, float orthographicSize);

struct MapSpec;
/// World height of a map's ground the view rests on the catalogue's top edge (its lowest ground
/// where the view starts).
float RestingGround(const MapSpec& map);

}  // namespace content
