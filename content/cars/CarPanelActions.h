#pragma once
// The car panel's own controls, laid into its "Actions" part: the engine switch, the flip and the
// ad button, with their icons.
namespace eng {
class Button;
class GameObject;
class World;
}  // namespace eng

namespace content {

struct CarPanelButtons {
  eng::Button* engine = nullptr;
  /// The engine button's lit face, shown while the engine runs.
  eng::GameObject* engineOn = nullptr;
  eng::Button* flip = nullptr;
  eng::Button* ad = nullptr;
};

/// Builds the three buttons in a row under actions (the ad button last, at the right).
CarPanelButtons BuildCarPanelActions(eng::World& world, eng::GameObject& actions);

}  // namespace content
