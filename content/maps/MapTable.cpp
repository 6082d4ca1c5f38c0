#include "content/maps/MapTable.h"

#include <vector>

#include "content/art/PictureTexture.h"
#include "content/locale/GameTexts.h"
#include "content/maps/MapBuilder.h"
#include "content/maps/MapPicture.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/locolize/Phrasebook.h"

namespace content {

namespace {

int Clamp(int index) { return index >= 0 && index < MapCount() ? index : 0; }

}  // namespace

int MapCount() { return int(Maps().size()); }

std::string_view MapId(int index) { return Maps()[size_t(Clamp(index))].name; }

std::array<std::string_view, 5> MapNames(int index) {
  const std::string_view id = MapId(index);
  const std::string key = "map." + std::string(id);
  const game::Phrase* names = game::Phrasebook::Find(key);
  if (!names)
    for (const game::Phrase& p : GameTexts())
      if (p.key == key) names = &p;
  // A map of the player's own with no texts is called by its identifier.
  if (!names) return {id, id, id, id, id};
  return names->texts;
}

std::string MapTemplatePath(int index) { return "Maps/" + std::string(MapId(index)); }

std::shared_ptr<eng::Sprite> MapThumbnail(int index) {
  static std::vector<std::shared_ptr<eng::Sprite>> pictures;
  static int paintedFrom = -1;  // the generation of the map tables they were painted from
  if (paintedFrom != MapTablesGeneration() || pictures.size() != size_t(MapCount())) {
    pictures.assign(size_t(MapCount()), nullptr);
    paintedFrom = MapTablesGeneration();
  }
  index = Clamp(index);
  auto& p = pictures[size_t(index)];
  if (!p) {
    const MapSpec& map = MapAt(index);
    // The start view, a little wider than a phone shows, so the card tells the places apart.
    Picture pic = PaintMapPicture(map, {320, 180}, map.cameraStart + glm::vec2(0.f, 0.3f * map.cameraSize), map.cameraSize * 1.15f);
    p = ToSprite(pic, "map card " + std::string(MapId(index)));
  }
  return p;
}

void RegisterMapTemplates(eng::World& world) {
  UseMapsFor(world.dataFolder());
  for (int i = 0; i < MapCount(); ++i) {
    const MapSpec* map = &MapAt(i);
    world.resources().RegisterTemplate(MapTemplatePath(i),
                                       eng::MakeTemplate(std::string(MapId(i)), [map](eng::GameObject& root) { BuildMapInto(root, *map); }));
  }
}

}  // namespace content
