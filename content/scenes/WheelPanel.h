#pragma once
// The fortune wheel in the menu's Shop panel: the wheel with its pointer, the spin and ad buttons,
// the spin count with its marker, the crystal balance, and the reward panel with its seven
// prize pictures, closed by its button or a press beside it.
#include <vector>

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace eng

namespace game {
class FortuneWheel;
}

namespace content {

/// What the wheel's part of the Shop panel is made of, for tests and tools.
struct WheelPanel {
  game::FortuneWheel* wheel = nullptr;
  /// The turning picture, the pointer above it.
  eng::GameObject* picture = nullptr;
  eng::GameObject* pointer = nullptr;
  /// The prize picture over each sector, by sector number less one; upright on the screen.
  std::vector<eng::Image*> sectorPictures;
  eng::Button* spin = nullptr;
  eng::Button* adSpin = nullptr;
  eng::Text* spinsCount = nullptr;
  eng::GameObject* redPoint = nullptr;
  eng::GameObject* rewardPanel = nullptr;
  /// The prize pictures by the prize table's picture index.
  std::vector<eng::Image*> rewardPictures;
  eng::Button* take = nullptr;
  /// The shade around the reward card; a press on it closes the reward panel too.
  eng::Button* shade = nullptr;
};

/// Builds the wheel into the Shop panel's body. The wheel starts at an angle drawn from the
/// world's random numbers, so a fresh menu does not always stop on the same prize.
WheelPanel BuildWheelPanel(eng::World& world, eng::GameObject* body);

}  // namespace content
