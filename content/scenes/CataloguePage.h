#pragma once
// The catalogue of the game scene: a strip along the bottom with one page per kind of item
// (ragdolls, guns, blades, explosives, cars, blocks), each a scrolling row of catalogue buttons,
// and at the strip's right end the page buttons, each showing its kind, with the two clean-up
// buttons (every ragdoll, every spawned item) beside them: inside the strip on a sideways screen,
// on its top edge on an upright one (CatalogueTabs).
#include <memory>

#include "content/art/CatalogueArt.h"

namespace eng {
class World;
class GameObject;
class RectTransform;
class Sprite;
}  // namespace eng

namespace content {

/// Builds the pages under the canvas with a button for every row of the catalogue table on the
/// page of its kind, the page buttons and the clean-up buttons; only the ragdolls' page shows.
/// Returns the first ragdoll button's rect (the tutorial hand starts there), or nullptr when there is none.
eng::RectTransform* BuildCataloguePage(eng::World& world, eng::GameObject* canvas);

/// The icon as a sprite, painted once per world and kept in its resource store.
std::shared_ptr<eng::Sprite> CatalogueIconSprite(eng::World& world, CatalogueIcon icon);

}  // namespace content
