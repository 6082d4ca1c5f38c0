#pragma once
// The building blocks' templates (data/building_blocks.json): glass panels and blocks, stone slabs
// and blocks, wooden stairs.
#include <memory>
#include <string_view>

#include "game/catalogue/BlocksNames.h"

namespace eng {
class Sprite;
class World;
}  // namespace eng

namespace content {

/// Registers every block's template at its catalogue path.
void RegisterBlockTemplates(eng::World& world);
/// A block's catalogue card picture: the block itself, from its row's own painter (registered
/// once under "UI/Sprites/Icons/Blocks/"); nullptr for an item that is not a block.
std::shared_ptr<eng::Sprite> BlockCardPicture(eng::World& world, std::string_view id);
/// True when a block of this name has a row.
bool HasBlockRow(std::string_view id);
/// Reads the blocks' files again (see content/catalogue/ItemFiles.h).
void LoadBlockRows();

}  // namespace content
