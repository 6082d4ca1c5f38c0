/*
 * Answers for each map index its identifier, names, template path and card picture, and registers
 * the map builders. The naming table here and the map rows behind MapAt are joined by index alone,
 * so both must keep one order. A card picture is painted on first request; a map itself is built
 * only when its registered template runs.
 */
#include "content/maps/MapTable.h"

#include <vector>

#include "content/art/PictureTexture.h"
#include "content/maps/MapBuilder.h"
#include "content/maps/MapPicture.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace content {

namespace {

struct MapNaming {
  std::string_view id;                    // the map row's name
  std::array<std::string_view, 5> names;  // ru, en, tr, pt, de
};

// By index, as the map rows are.
constexpr std::array<MapNaming, 10> kNaming{{
    {"Meadow", {"Луг", "Meadow", "Çayır", "Campina", "Wiese"}},
    {"City", {"Городская улица", "City Street", "Şehir Sokağı", "Rua da Cidade", "Stadtstraße"}},
    {"Construction", {"Стройка", "Building Site", "İnşaat Alanı", "Canteiro de Obras", "Baustelle"}},
    {"Desert", {"Пустыня", "Desert", "Çöl", "Deserto", "Wüste"}},
    {"Harbour", {"Гавань", "Harbour", "Liman", "Porto", "Hafen"}},
    {"FrozenLake", {"Замёрзшее озеро", "Frozen Lake", "Donmuş Göl", "Lago Congelado", "Zugefrorener See"}},
    {"Playground", {"Детская площадка", "Playground", "Oyun Parkı", "Parquinho", "Spielplatz"}},
    {"Factory", {"Завод", "Factory", "Fabrika", "Fábrica", "Fabrik"}},
    {"Canyon", {"Каньон", "Canyon", "Kanyon", "Cânion", "Schlucht"}},
    {"Arena", {"Арена", "Arena", "Arena", "Arena", "Arena"}},
}};

// Sends every index outside the table to map 0, not to the nearest end: with ten rows both -1 and
// 10 give 0.
int Clamp(int index) { return index >= 0 && index < int(kNaming.size()) ? index : 0; }

}  // namespace

int MapCount() { return int(kNaming.size()); }

std::string_view MapId(int index) { return kNaming[size_t(Clamp(index))].id; }

std::array<std::string_view, 5> MapNames(int index) { return kNaming[size_t(Clamp(index))].names; }

std::string MapTemplatePath(int index) { return "Maps/" + std::string(MapId(index)); }

std::shared_ptr<eng::Sprite> MapThumbnail(int index) {
  // Kept for the rest of the program, one slot per map; an empty slot means the picture is still
  // to be painted.
  static std::array<std::shared_ptr<eng::Sprite>, kNaming.size()> pictures;
  index = Clamp(index);
  auto& p = pictures[size_t(index)];
  if (!p) {
    // The view is raised by 0.3 of the camera size and widened by 1.15: a size of 10 gives 3 units
    // up and a size of 11.5.
    const MapSpec& map = MapAt(index);
    // The start view, a little wider than a phone shows, so the card tells the places apart.
    Picture pic = PaintMapPicture(map, {320, 180}, map.cameraStart + glm::vec2(0.f, 0.3f * map.cameraSize), map.cameraSize * 1.15f);
    p = ToSprite(pic, "map card " + std::string(MapId(index)));
  }
  return p;
}

void RegisterMapTemplates(eng::World& world) {
  for (int i = 0; i < MapCount(); ++i) {
    // The template keeps this pointer and reads the row when it builds, so the row must outlive
    // the template and stay where it is.
    const MapSpec* map = &MapAt(i);
    world.resources().RegisterTemplate(MapTemplatePath(i),
                                       eng::MakeTemplate(std::string(MapId(i)), [map](eng::GameObject& root) { BuildMapInto(root, *map); }));
  }
}

}  // namespace content
