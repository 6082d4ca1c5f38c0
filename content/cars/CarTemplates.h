#pragma once
// The cars' templates: a body and two wheels on hinges, one row per car (data/cars.json), painted by
// one painter.
#include <memory>
#include <string_view>

#include "game/catalogue/BlocksNames.h"

namespace eng {
class Sprite;
class World;
}  // namespace eng

namespace content {

/// Registers every car's template at its catalogue path.
void RegisterCarTemplates(eng::World& world);
/// The catalogue card's picture of a car, wheels and all (nullptr for an identifier of no car).
std::shared_ptr<eng::Sprite> CarCardPicture(eng::World& world, std::string_view id);
/// True when a car of this name has a row.
bool HasCarRow(std::string_view id);
/// Reads the cars' files again (see content/catalogue/ItemFiles.h).
void LoadCarRows();

}  // namespace content
