#pragma once
// The catalogue page of the game scene: a scrolling strip of catalogue buttons along the bottom.
namespace eng {
class World;
class GameObject;
class RectTransform;
}  // namespace eng

namespace content {

/// Builds the page under the canvas with a button for every ragdoll of the catalogue table;
/// returns the first button's rect (the tutorial hand starts there), or nullptr when there is none.
eng::RectTransform* BuildCataloguePage(eng::World& world, eng::GameObject* canvas);

}  // namespace content
