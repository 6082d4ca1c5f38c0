#pragma once
// The game scene's way back to the menu: a menu button in the top left corner that asks first.
namespace eng {
class GameObject;
class RectTransform;
class World;
}  // namespace eng

namespace game {
class SelectionPanelInteraction;
}

namespace content {

/// Builds the menu button and the question panel it shows ("back to the menu?": go, stay) on the canvas.
game::SelectionPanelInteraction* BuildBackToMenu(eng::World& world, eng::GameObject& canvas);
/// The menu button BuildBackToMenu made (for the layout that keeps it clear of banners).
eng::RectTransform* MenuButtonOf(game::SelectionPanelInteraction& back);

}  // namespace content
