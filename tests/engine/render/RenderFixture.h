#pragma once
// A headless world with a renderer and a camera: 200 x 200 pixels, 20 pixels per world unit,
// the camera at the origin so world (0, 0) is pixel (100, 100).
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "engine/scene/World.h"

namespace eng::test {

inline std::shared_ptr<Texture> SolidTexture(int w, int h, Color32 c) {
  auto t = Texture::Create(w, h, c);
  t->filterMode = FilterMode::Point;
  return t;
}

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = Renderer::CreateHeadless(200, 200);
    ASSERT_NE(renderer, nullptr);
    camObj = world.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({0, 0, -10});
    cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5.f;
    cam->backgroundColor = Color::Black();
  }
  /// A sprite object showing a w x h unit block of one colour (4 texture pixels per unit).
  SpriteRenderer* Block(glm::vec2 pos, glm::vec2 units, Color32 c, float z = 0.f) {
    auto tex = SolidTexture(int(units.x * 4), int(units.y * 4), c);
    GameObject* go = world.CreateObject("Block");
    go->transform().SetPosition({pos.x, pos.y, z});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(tex, {0.5f, 0.5f}, 4.f);
    return sr;
  }
  void Draw() {
    world.Frame(0.02f);
    renderer->Render(world);
  }
  Color32 At(int x, int y) { return renderer->ReadPixel(x, y); }

  World world;
  std::unique_ptr<Renderer> renderer;
  GameObject* camObj = nullptr;
  Camera* cam = nullptr;
};

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

}  // namespace eng::test

namespace eng {
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
  return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace eng
