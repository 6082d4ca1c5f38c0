#pragma once
// The maps as the menus see them: identifiers, names in five languages (the texts "map.<id>"),
// template paths, level-selection pictures, and the registration of every map template.
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class World;
class Sprite;
}  // namespace eng

namespace content {
/// Number of maps; "MapIndex" runs 0..MapCount()-1.
int MapCount();
/// Map i's identifier (ASCII, for logs and file names).
std::string_view MapId(int index);
/// Map i's name as players read it: {ru, en, tr, pt, de}, written as a native speaker would.
std::array<std::string_view, 5> MapNames(int index);
/// Resource-store path of map i's template ("Maps/<id>").
std::string MapTemplatePath(int index);
/// A picture of map i for its level-selection card (painted once, shared; about 320x180 px).
std::shared_ptr<eng::Sprite> MapThumbnail(int index);
/// Registers every map template in the world's resource store, with the maps of the player's mods
/// folder in the world's data folder.
void RegisterMapTemplates(eng::World& world);
}  // namespace content
