#pragma once
// The game scene's sandbox buttons, a group of their own under the crystal label in the top right
// corner: undo and redo of the player's last actions, and the export and import of the scene
// through the shared-scene file. Each is finger-sized; undo and redo show dimmed while there is
// nothing to take back or do again. The group follows the crystal label wherever the layout puts
// it (below a banner that covers the corner).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
class World;
}  // namespace eng

namespace game {
class SandboxHistory;
class SandboxSaver;
}  // namespace game

namespace content {

class SandboxButtonsPlacement : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> below;  // the crystal label
  float gap = 16.f;
  eng::Ref<eng::Button> undo, redo;
  eng::Ref<game::SandboxHistory> history;
  void OnUpdate() override;
};

/// Canvas units of one button (a fingertip's press with room to spare on a phone).
inline constexpr float kSandboxButtonWidth = 150.f;
inline constexpr float kSandboxButtonHeight = 96.f;

/// The history and the saver of the map, on one object of the scene.
struct SandboxParts {
  game::SandboxHistory* history = nullptr;
  game::SandboxSaver* saver = nullptr;
  eng::RectTransform* buttons = nullptr;
};

/// Builds the map's undo history and its saver, and their buttons on the canvas under crystals.
SandboxParts BuildSandbox(eng::World& world, eng::GameObject& canvas, eng::RectTransform* crystals, int mapIndex);

class GameHudLayout;
/// Hangs the buttons below `above` (anchored to the top right corner, as they are) instead of the
/// crystal label, and keeps the popup offers clear of them.
void PlaceSandboxButtons(GameHudLayout& layout, const SandboxParts& parts, eng::RectTransform* above);

}  // namespace content
