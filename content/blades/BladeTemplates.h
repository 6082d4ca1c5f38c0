#pragma once
// The edged weapons' templates, one row per blade (data/blades.json), every one painted by the same painter.
#include <memory>
#include <string_view>

namespace eng {
class Sprite;
class World;
}  // namespace eng

namespace content {

/// Registers every blade's template at its catalogue path.
void RegisterBladeTemplates(eng::World& world);
/// The catalogue card's picture of the blade at this template path (nullptr for any other path).
std::shared_ptr<eng::Sprite> BladeCardPicture(eng::World& world, std::string_view templatePath);
/// True when a blade of this name has a row.
bool HasBladeRow(std::string_view id);
/// Reads the blades' files again (see content/catalogue/ItemFiles.h).
void LoadBladeRows();

}  // namespace content
