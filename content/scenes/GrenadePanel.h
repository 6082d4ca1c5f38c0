#pragma once
// The grenade panel's own controls (the use button and the ad button, in the panel's "Actions"
// part) and its component, set on the panels' holder so an explosive finds it while the panel is hidden.
namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace game {
class GrenedeController;
class OpenController;
}  // namespace game

namespace content {

struct ItemPanelWidgets;

/// Builds the use and ad buttons into the panel's actions and sets up the panel's component on holder.
game::GrenedeController* BuildGrenadePanel(eng::World& world, eng::GameObject& holder, const ItemPanelWidgets& widgets,
                                            game::OpenController* switcher);

}  // namespace content
