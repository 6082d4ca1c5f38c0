// What a player sees of the ragdolls: every character draws, standing and after a fall.
#include <gtest/gtest.h>

#include "content/ragdolls/RagdollTemplates.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/ragdoll/FreezePlayer.h"
#include "game/ragdoll/PlayerConnection.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

// Places ragdolls side by side before a fixed camera, freezes them to hold their pose, and draws
// them with a headless renderer. One test reads the drawn pixels while they stand, then lets them
// fall and checks how low they lie; the other stretches them and compares joints, pictures and
// colliders. Pixels are read from the last rendered picture, so Render has to come before any
// count. The saved screenshots are not compared with anything.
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
    // The slab's top is at y = -2, inside the view, but it has no sprite and so never counts as a
    // drawn pixel.
    ground->transform().SetPosition({0, -2.25f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 0.5f});
  }
  void TearDown() override {
    // The renderer is released while the world still exists.
    renderer.reset();
    WorldFixture::TearDown();
  }
  // Samples every second pixel both ways, so a 60 by 280 box gives 30 * 140 = 4200 samples at
  // most.
  int CountNonSky(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) {
        Color32 c = renderer->ReadPixel(x, y);
        // The background 0.55, 0.75, 0.95 comes to about 140, 191, 242 in bytes; the margin of 30
        // over the three channels absorbs rounding.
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
    // World x = 0 is pixel 480, so the first character at -3.75 has its centre at 480 - 405 = 75
    // and is searched from 45 to 105.
    int cx = 480 + int((-3.75f + i * 1.5f) * 108.f);
    EXPECT_GT(CountNonSky(cx - 30, 100, cx + 30, 380), 400) << names[i];
  }
  for (auto* d : dolls) d->GetComponent<game::FreezePlayer>()->Freze(false);
  StepSeconds(3.0);
  renderer->Render(*world);
  renderer->SaveScreenshot("ragdolls_fallen.png");
  // With the ground at -2, the torso has to end less than one unit above it, lower than it stood.
  for (auto* d : dolls) EXPECT_LT(d->transform().position().y, -1.f) << d->name;
}

TEST_F(RagdollLookTest, AStretchedRagdollStaysInOnePiece) {
  // Covers a stretch along each axis, an even shrink, and a mix of both, where the axes could be
  // confused.
  struct Case {
    float x, y;
  } cases[] = {{1.3f, 1.f}, {1.f, 1.3f}, {0.7f, 0.7f}, {1.5f, 0.8f}};
  std::vector<GameObject*> dolls;
  for (int i = 0; i < 4; ++i) {
    GameObject* d = world->Instantiate(world->resources().LoadTemplate(content::RagdollTemplatePath("Scientist")),
                                       {-3.f + i * 2.f, 0.5f, 0});
    dolls.push_back(d);
  }
  Step();
  for (int i = 0; i < 4; ++i) {
    auto* pc = dolls[size_t(i)]->GetComponent<game::PlayerConnection>();
    pc->SetScaleX(cases[i].x);
    pc->SetScaleY(cases[i].y);
    pc->SetIsFreeze(true);
  }
  StepSeconds(0.5);
  renderer->Render(*world);
  renderer->SaveScreenshot("ragdolls_stretched.png");
  // Every joint holds its two pins together: the parts were put where the stretched joints expect them.
  for (int i = 0; i < 4; ++i)
    for (HingeJoint2D* j : dolls[size_t(i)]->GetComponentsInChildren<HingeJoint2D>()) {
      // Each anchor is local to its own body, so both are turned into world points before they are
      // compared. The allowed gap of 0.03 units is about three pixels here.
      glm::vec2 own = j->attachedRigidbody()->GetRelativePoint(j->anchor());
      glm::vec2 other = j->connectedBody()->GetRelativePoint(j->connectedAnchor());
      EXPECT_LT(glm::length(own - other), 0.03f) << "case " << i << " " << j->gameObject().name;
    }
  // A part's picture and its shape grow by the factor, once: the shape still fits the picture.
  for (int i = 0; i < 4; ++i)
    for (const char* name : {"Body", "Belly", "LegFrontUp"}) {
      GameObject* part = name == std::string("Body") ? dolls[size_t(i)] : &dolls[size_t(i)]->transform().Find(name)->gameObject();
      Rect drawn = part->GetComponent<SpriteRenderer>()->worldBounds();
      Bounds2D shape = part->GetComponent<Collider2D>()->bounds();
      // With a factor of 1.3 applied twice to the collider, it would be 1.69 times its size
      // against a picture of 1.3 times, well outside the margin.
      EXPECT_NEAR(shape.size().x, drawn.width, 0.05f) << "case " << i << " " << name;
      EXPECT_NEAR(shape.size().y, drawn.height, 0.05f) << "case " << i << " " << name;
    }
  Transform& head = dolls[0]->transform().Find("Head")->gameObject().transform();
  // The world scale is read, not the head's own, so a factor counted twice would show as 1.69.
  EXPECT_NEAR(head.lossyScale().x, 1.3f, 1e-5f);
}
