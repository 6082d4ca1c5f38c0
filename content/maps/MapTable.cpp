#include "content/maps/MapTable.h"

#include <vector>

#include "content/art/PictureTexture.h"
#include "content/maps/GroundMap.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace content {

namespace {

struct MapNaming {
  std::string_view id;
  std::array<std::string_view, 5> names;  // ru, en, tr, pt, de
};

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

int Clamp(int index) { return index >= 0 && index < int(kNaming.size()) ? index : 0; }

}  // namespace

int MapCount() { return int(kNaming.size()); }

std::string_view MapId(int index) { return kNaming[size_t(Clamp(index))].id; }

std::array<std::string_view, 5> MapNames(int index) { return kNaming[size_t(Clamp(index))].names; }

std::string MapTemplatePath(int index) { return "Maps/" + std::string(MapId(index)); }

std::shared_ptr<eng::Sprite> MapThumbnail(int index) {
  static std::array<std::shared_ptr<eng::Sprite>, 10> pictures;
  auto& p = pictures[size_t(Clamp(index))];
  if (!p) {
    // A plain sky over ground until each map's own picture is painted.
    Picture pic{320, 180, {}};
    pic.pixels.resize(size_t(pic.width) * size_t(pic.height));
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x)
        pic.pixels[size_t(y) * size_t(pic.width) + size_t(x)] =
            y < 50 ? eng::Color32(90, 140, 60, 255) : eng::Color32(150, 200, 240, 255);
    p = ToSprite(pic, "map thumbnail " + std::string(MapId(index)));
  }
  return p;
}

void RegisterMapTemplates(eng::World& world) {
  for (int i = 0; i < MapCount(); ++i)
    world.resources().RegisterTemplate(MapTemplatePath(i), eng::MakeTemplate(std::string(MapId(i)), [](eng::GameObject& root) {
                                         BuildMap(root.world(), 0)->transform().SetParent(&root.transform());
                                       }));
}

}  // namespace content
