// A ragdoll held by the finger while it is dragged out of the catalogue stays in one piece: every
// hinge's two pins meet on every frame of the hold, however fast the finger moves.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameEntry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/BlocksNames.h"
#include "game/shop/CreateItem.h"
#include "game/ragdoll/FreezePlayer.h"
#include "game/shop/MobTag.h"
#include "tests/support/HingeGaps.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

const std::filesystem::path kReplay = std::filesystem::path(RP_TEST_DATA_DIR) / "held_ragdolls_dragged_fast.replay";

using test::WidestHingeGap;

}  // namespace

TEST(HeldRagdoll, EveryHingeHoldsWhileRagdollsAreHeldAndDraggedFast) {
  test::TempDir dir;
  LogCapture log;
  auto parsed = ParseCommandLine(std::vector<std::string>{"--headless", "--replay", kReplay.string(), "--frames", "2300",
                                                          "--data-dir", dir.path().string()});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  App app(parsed.config);
  ASSERT_TRUE(app.Init(RegisterGame));
  World& world = app.world();

  int heldFrames = 0;
  float widest = 0;
  std::string where;
  int frame = 0;
  while (app.Step()) {
    ++frame;
    for (game::MobTag* tag : world.FindObjectsOfType<game::MobTag>()) {
      GameObject& doll = tag->gameObject();
      auto* freeze = doll.GetComponent<game::FreezePlayer>();
      if (!freeze || !freeze->isFreze) continue;
      ++heldFrames;
      std::string part;
      float gap = WidestHingeGap(doll, &part);
      if (gap > widest) {
        widest = gap;
        where = doll.name + "/" + part + " at frame " + std::to_string(frame);
      }
    }
  }
  EXPECT_GT(heldFrames, 300) << "the recording holds ragdolls for several seconds";
  EXPECT_LT(widest, 0.02f) << "a hinge came apart: " << where;
}

// The faults the recording shows, in one gesture: a ragdoll pulled out of the catalogue (where the
// world behind the catalogue is ground), whipped back and forth through the ground and through a
// ragdoll lying on it, then held still.
TEST(HeldRagdoll, HingesHoldWhileWhippedThroughTheGroundAndAnotherRagdoll) {
  test::TempDir dir;
  LogCapture log;
  auto parsed = ParseCommandLine(
      std::vector<std::string>{"--headless", "--scene", "1", "--frames", "100000", "--data-dir", dir.path().string()});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  App app(parsed.config);
  ASSERT_TRUE(app.Init(RegisterGame));
  World& world = app.world();
  auto step = [&](int n = 1) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app.Step());
  };
  step();

  game::CreateItem* card = nullptr;
  for (game::CreateItem* b : world.FindObjectsOfType<game::CreateItem>())
    if (b->_blockName == game::BlocksNames::Scientist) card = b;
  ASSERT_NE(card, nullptr);
  Rect r = RectTransform::Of(card->gameObject()).GetScreenRect();
  const glm::vec2 onCard{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  Camera* cam = Camera::main(world);
  ASSERT_NE(cam, nullptr);
  auto screenOf = [&](glm::vec2 w) { return glm::vec2(cam->WorldToScreenPoint(glm::vec3(w, 0.f))); };

  // The first one is dropped from the air and left to lie on the ground.
  app.input().QueueEvent(InputEvent::MouseDown(onCard));
  step();
  const glm::vec2 air = screenOf({0.f, 4.f});
  app.input().QueueEvent(InputEvent::MouseMove(glm::mix(onCard, air, 0.5f)));
  step();
  app.input().QueueEvent(InputEvent::MouseMove(air));
  step();
  app.input().QueueEvent(InputEvent::MouseUp(air));
  step(240);
  auto dolls = world.FindObjectsOfType<game::MobTag>();
  ASSERT_EQ(dolls.size(), 1u);
  const glm::vec2 lying = glm::vec2(dolls.front()->transform().position());
  ASSERT_LT(lying.y, 1.5f) << "the first ragdoll lies on the ground";

  // The second is whipped between the ground under the first one, the air and deep ground.
  app.input().QueueEvent(InputEvent::MouseDown(onCard));
  step();
  app.input().QueueEvent(InputEvent::MouseMove(onCard + glm::vec2(30.f, 20.f)));
  step();
  GameObject* held = card->spawnedObject.Get();
  ASSERT_NE(held, nullptr);
  const glm::vec2 stops[] = {screenOf(lying), screenOf({lying.x + 3.f, 5.f}), screenOf({lying.x - 2.f, -1.f}),
                             screenOf(lying + glm::vec2(0.3f, 0.2f)), screenOf({lying.x - 4.f, 3.f})};
  float widest = 0;
  std::string where;
  auto check = [&](const char* phase, int i) {
    std::string part;
    float gap = WidestHingeGap(*held, &part);
    if (gap > widest) {
      widest = gap;
      where = std::string(phase) + " " + std::to_string(i) + ": " + part;
    }
  };
  for (int i = 0; i < 150; ++i) {
    app.input().QueueEvent(InputEvent::MouseMove(stops[i % 5]));
    step();
    ASSERT_TRUE(held->GetComponent<game::FreezePlayer>()->isFreze);
    check("whipped, frame", i);
  }
  app.input().QueueEvent(InputEvent::MouseMove(screenOf(lying)));
  for (int i = 0; i < 90; ++i) {
    step();
    check("held still inside the other ragdoll, frame", i);
  }
  EXPECT_LT(widest, 0.02f) << "a hinge came apart while held, " << where;

  // Let go inside the other one: both fall apart from each other and touch the world again.
  app.input().QueueEvent(InputEvent::MouseUp(screenOf(lying)));
  step();
  EXPECT_FALSE(held->GetComponent<game::FreezePlayer>()->isFreze);
  for (Rigidbody2D* rb : held->GetComponentsInChildren<Rigidbody2D>()) {
    EXPECT_TRUE(rb->collisionsEnabled()) << rb->gameObject().name;
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints2D::None) << rb->gameObject().name;
  }
  step(180);
  for (Rigidbody2D* rb : held->GetComponentsInChildren<Rigidbody2D>())
    EXPECT_GT(rb->position().y, -0.3f) << rb->gameObject().name << " stands on the ground again, not in it";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
