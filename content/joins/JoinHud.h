#pragma once
// The game scene's joining tool and its buttons.
namespace eng {
class GameObject;
class RectTransform;
class World;
}  // namespace eng

namespace game {
class JoinTool;
}

namespace content {

class GameHudLayout;

/// Puts the tool on the canvas: call first after making the canvas, so its press catcher lies under
/// every other widget.
game::JoinTool* BuildJoinTool(eng::World& world, eng::GameObject& canvas);
/// The tool's buttons ("Join", the four kinds, the selected join's panel): call after the rest of
/// the interface so they lie over it. Gives the group the layout keeps clear of banners.
eng::RectTransform* BuildJoinButtons(eng::World& world, eng::GameObject& canvas, game::JoinTool& tool);
/// Has the layout hang the buttons just below `above` (the time buttons, anchored to the top right
/// corner as the buttons are), at the same distance from the right edge, and keep the control panels
/// and the offers clear of them.
void PlaceJoinButtons(GameHudLayout& layout, eng::RectTransform& buttons, eng::RectTransform* above);

}  // namespace content
