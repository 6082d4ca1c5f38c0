#pragma once
// The look of one catalogue button: a framed tile with the item's picture and, while the item is
// locked, a padlock; its CreateItem set up from the item's catalogue row.
//
// Put the buttons into the content of a scroll view (scroll view -> viewport -> content ->
// button): the button looks for the scroll view three levels up to hold the list still while an
// item is dragged out.
#include <memory>

#include "content/catalogue/CatalogueTable.h"

namespace eng {
class GameObject;
class Sprite;
class World;
}  // namespace eng
namespace game {
class CreateItem;
}

namespace content {

/// Side of a catalogue button in canvas units.
inline constexpr float kCatalogueButtonSize = 160.f;

/// Builds a button for the row under content and returns its CreateItem. The row gives the item,
/// its template path, whether it is a ragdoll, and the lock values used when the catalogue store
/// has no record of it. picture may be empty (the tile then shows no item picture).
/// RegisterUiTemplates must have run for the frame, lock and badges.
game::CreateItem* BuildCatalogueButton(eng::World& world, eng::GameObject& content, const CatalogueEntry& row,
                                       std::shared_ptr<eng::Sprite> picture);

/// The catalogue picture of a ragdoll row (painted once per world and kept in its resource store),
/// or nullptr for the other kinds.
std::shared_ptr<eng::Sprite> RagdollCataloguePicture(eng::World& world, const CatalogueEntry& row);

}  // namespace content
