#include "content/maps/GroundMap.h"

#include <array>

#include "content/art/PictureTexture.h"
#include "content/art/UiArt.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/world/BackdropFollowCamera.h"
#include "game/world/GroundFollowCamera.h"

namespace content {

namespace {

constexpr std::array<MapSpec, 1> kMaps{{
    // The ground's box reaches far past what the widest view at the farthest zoom shows from the
    // bounds' edges, so nothing seen lies beyond it.
    {"Meadow", 400.f, {0.36f, 0.62f, 0.93f}, {0.78f, 0.90f, 0.98f}, {-20.f, 0.f, 40.f, 20.f}, {0.f, 3.5f}, 7.f, 3.f, 20.f},
}};

}  // namespace

std::span<const MapSpec> Maps() { return kMaps; }

eng::GameObject* BuildMap(eng::World& world, int index) {
  if (index < 0 || index >= int(kMaps.size())) {
    eng::Debug::LogWarning(eng::LogText("Map ", index, " does not exist; showing map 0"));
    index = 0;
  }
  const MapSpec& m = kMaps[size_t(index)];
  eng::GameObject* map = world.CreateObject(std::string(m.name));

  // The sky: a vertical gradient that fills the camera's view wherever it goes.
  {
    std::vector<eng::Color32> px;
    const int h = 64;
    for (int y = 0; y < h; ++y) {
      float t = float(y) / float(h - 1);
      glm::vec3 c = glm::mix(m.skyHorizon, m.skyTop, t);
      px.push_back(eng::Color32::From({c.r, c.g, c.b, 1.f}));
    }
    auto tex = eng::Texture::FromPixels(1, h, px);
    tex->name = "sky";
    eng::GameObject* sky = world.CreateObject("Sky", map);
    auto* sr = sky->AddComponent<eng::SpriteRenderer>();
    sr->sprite = eng::Sprite::Create(tex, {0.5f, 0.f}, 1.f);
    sr->drawMode = eng::SpriteDrawMode::Sliced;
    sr->sortingOrder = -1000;
    sky->AddComponent<game::BackdropFollowCamera>();
  }

  // The ground: a static box whose top is y = 0, drawn with the tiled grass.
  {
    Picture tile = PaintGroundTile();
    float ppu = float(kGroundSurfaceY);  // one unit from the bottom of the tile to the grass line
    eng::GameObject* ground = world.CreateObject("Ground", map);
    const float depth = 6.f;
    ground->transform().SetLocalPosition({0, -depth * 0.5f, 0});
    auto* col = ground->AddComponent<eng::BoxCollider2D>();
    col->SetSize({m.groundWidth, depth});
    col->SetFriction(0.8f);
    eng::GameObject* top = world.CreateObject("GroundTop", ground);
    top->transform().SetLocalPosition({0, depth * 0.5f - 1.f, 0});
    auto* sr = top->AddComponent<eng::SpriteRenderer>();
    sr->sprite = ToSprite(tile, "ground", {0.5f, 0.f}, ppu);
    sr->drawMode = eng::SpriteDrawMode::Tiled;
    glm::vec2 tileUnits = glm::vec2(float(tile.width), float(tile.height)) / ppu;
    sr->size = {m.groundWidth, tileUnits.y};
    sr->sortingOrder = -10;
    auto* edge = top->AddComponent<game::GroundFollowCamera>();
    edge->tile = tileUnits;
    edge->top = tileUnits.y - 1.f;
    edge->height = tileUnits.y;
    // Tiled earth below the edge, down past the bottom of whatever the camera shows.
    Picture earth = PaintDirtTile();
    eng::GameObject* dirt = world.CreateObject("Dirt", ground);
    auto* dsr = dirt->AddComponent<eng::SpriteRenderer>();
    dsr->sprite = ToSprite(earth, "earth", {0.5f, 0.f}, ppu);
    dsr->drawMode = eng::SpriteDrawMode::Tiled;
    dsr->size = {m.groundWidth, depth - 1.f};
    dsr->sortingOrder = -11;
    auto* below = dirt->AddComponent<game::GroundFollowCamera>();
    below->tile = glm::vec2(float(earth.width), float(earth.height)) / ppu;
    below->top = -1.f;
  }
  return map;
}

}  // namespace content
