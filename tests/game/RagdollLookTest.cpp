// What a player sees of the ragdolls: every character draws, standing and after a fall.
#include <gtest/gtest.h>

#include "content/ragdolls/RagdollTemplates.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/ragdoll/FreezePlayer.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

class RagdollLookTest : public test::WorldFixture {
 protected:
  std::unique_ptr<Renderer> renderer;
  void SetUp() override {
    world->AddSystem<PhysicsWorld>();
    content::RegisterRagdollTemplates(*world);
    renderer = Renderer::CreateHeadless(960, 540);
    ASSERT_TRUE(renderer);
    GameObject* cam = world->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 2.5f;
    camera->backgroundColor = Color(0.55f, 0.75f, 0.95f);
    GameObject* ground = world->CreateObject("Ground");
    ground->transform().SetPosition({0, -2.25f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 0.5f});
  }
  void TearDown() override {
    renderer.reset();
    WorldFixture::TearDown();
  }
  int CountNonSky(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) {
        Color32 c = renderer->ReadPixel(x, y);
        if (std::abs(c.r - 140) + std::abs(c.g - 191) + std::abs(c.b - 242) > 30) ++n;
      }
    return n;
  }
};

}  // namespace

TEST_F(RagdollLookTest, SixCharactersStandAndThenLieOnTheGround) {
  const char* names[] = {"Scientist", "Stive", "TVhead", "SpiderMan", "CameraMan", "Shrek"};
  std::vector<GameObject*> dolls;
  for (int i = 0; i < 6; ++i) {
    GameObject* d = world->Instantiate(world->resources().LoadTemplate(content::RagdollTemplatePath(names[i])),
                                       {-3.75f + i * 1.5f, 0.2f, 0});
    dolls.push_back(d);
  }
  Step();
  for (auto* d : dolls) d->GetComponent<game::FreezePlayer>()->Freze(true);
  Step();
  renderer->Render(*world);
  renderer->SaveScreenshot("ragdolls_standing.png");
  // Each character covers a good part of its column (540 px show 5 units: 108 px a unit).
  for (int i = 0; i < 6; ++i) {
    int cx = 480 + int((-3.75f + i * 1.5f) * 108.f);
    EXPECT_GT(CountNonSky(cx - 30, 100, cx + 30, 380), 400) << names[i];
  }
  for (auto* d : dolls) d->GetComponent<game::FreezePlayer>()->Freze(false);
  StepSeconds(3.0);
  renderer->Render(*world);
  renderer->SaveScreenshot("ragdolls_fallen.png");
  for (auto* d : dolls) EXPECT_LT(d->transform().position().y, -1.f) << d->name;
}
