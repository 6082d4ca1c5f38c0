// The game scene as a player meets it: every template builds, and a ragdoll dragged out of the
// catalogue by a replayed gesture falls and lies on the ground, with its spawn saved.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/catalogue/CatalogueTable.h"
#include "content/scenes/GameScene.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Render.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/BlocksNames.h"
#include "game/shop/CreateItem.h"
#include "game/shop/MobTag.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

// Checks the scene at three levels. The fixture tests share a world holding a physics system and
// the registered templates, and they build objects in it directly. The end-to-end test runs a
// whole App from command-line arguments instead, so a recorded gesture passes through input,
// spawning, physics, drawing and saving before the results are read. The last test loads the full
// scene into the fixture's world and compares two renderings of one unchanged state. Error counts
// come from a captured log, so a problem that is merely logged still fails a test.
const std::filesystem::path kReplay = std::filesystem::path(RP_TEST_DATA_DIR) / "drag_ragdoll_out.replay";

class GameSceneTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    world->AddSystem<PhysicsWorld>();
    content::RegisterTemplates(*world);
  }
};

}  // namespace

TEST_F(GameSceneTest, EveryRegisteredTemplateBuildsWithoutErrors) {
  ASSERT_FALSE(world->resources().Templates().empty());
  for (auto& [path, tpl] : world->resources().Templates()) {
    GameObject* go = world->Instantiate(tpl, glm::vec3(0.f));
    ASSERT_NE(go, nullptr) << path;
    // Building alone is not enough: stepping runs the object's components, so errors logged in
    // their first frames count too. The step after Destroy gives the removal a frame before the
    // next template is built in the same world.
    Step(2);
    go->Destroy();
    Step();
  }
  // The count covers the whole loop, so one bad template fails the test at the end. The text shown
  // is the last log entry of whatever level, and the empty check keeps back() off an empty list.
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().text);
}

TEST_F(GameSceneTest, EveryRagdollOfTheCatalogueHasItsTemplate) {
  int ragdolls = 0;
  for (const content::CatalogueEntry& row : content::CatalogueTable()) {
    if (row.kind != content::ItemKind::Ragdoll) continue;
    ++ragdolls;
    EXPECT_TRUE(world->resources().HasTemplate(std::string(row.templatePath))) << row.templatePath;
  }
  // Without an exact count, a table with no ragdoll rows would pass, as the loop would then check
  // nothing.
  EXPECT_EQ(ragdolls, 6);
}

TEST(GameSceneEndToEnd, ReplayedDragSpawnsARagdollThatLiesOnTheGroundAndIsSaved) {
  test::TempDir dir;
  LogCapture log;
  const std::string shot = "GameScene_ragdoll_on_ground.png";  // kept in the build folder as an artifact
  // The fresh data directory means no earlier blocks.json can add to the spawn count checked at
  // the end. The frame limit is what ends the stepping loop below.
  auto parsed = ParseCommandLine(std::vector<std::string>{"--headless", "--replay", kReplay.string(), "--frames", "330",
                                                          "--data-dir", dir.path().string(), "--screenshot", shot});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  App app(parsed.config);
  ASSERT_TRUE(app.Init(RegisterGame));
  World& world = app.world();

  // The gesture starts on the first catalogue button.
  auto buttons = world.FindObjectsOfType<game::CreateItem>();
  ASSERT_FALSE(buttons.empty());
  game::CreateItem* first = buttons.front();
  ASSERT_EQ(first->_blockName, game::BlocksNames::Scientist);
  // A replay carries fixed screen positions, so a layout that moves or reorders the cards would
  // make the drag miss. Checking the card and the point first reports that cause directly, rather
  // than as a missing ragdoll later.
  ASSERT_TRUE(first->gameObject().GetComponent<RectTransform>()->ContainsScreenPoint({67, 61}));

  while (app.Step()) {
  }
  auto spawned = world.FindObjectsOfType<game::MobTag>();
  ASSERT_EQ(spawned.size(), 1u) << "one ragdoll came out of the catalogue";
  GameObject& ragdoll = spawned.front()->gameObject();
  // The starting values lie far outside the scene, so the first body replaces them. With no bodies
  // at all, lowest would stay at 1e9 and fail the ground check.
  float lowest = 1e9f, highest = -1e9f, fastest = 0;
  for (Rigidbody2D* rb : ragdoll.GetComponentsInChildren<Rigidbody2D>()) {
    lowest = std::min(lowest, rb->position().y);
    highest = std::max(highest, rb->position().y);
    fastest = std::max(fastest, glm::length(rb->velocity()));
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints2D::None) << "released, so no longer frozen";
  }
  EXPECT_GT(lowest, -0.1f) << "on the ground, not in it";
  EXPECT_LT(lowest, 0.4f) << "down on the ground";
  EXPECT_LT(highest, 1.6f) << "down on the ground, not hanging in the air";
  EXPECT_LT(fastest, 1.5f) << "settled: only the balance still sways it";
  EXPECT_EQ(world.prefs().GetInt("wasTuto"), 1);

  // What the player sees: the ragdoll drawn where its body is, over the ground.
  Camera* cam = Camera::main(world);
  ASSERT_NE(cam, nullptr);
  glm::vec3 screen = cam->WorldToScreenPoint(ragdoll.transform().position());
  int changed = 0;
  // The reference colour comes from the ragdoll's own column but at row 560, away from the body.
  Color32 sky = app.renderer().ReadPixel(int(screen.x), 560);
  for (int dy = -12; dy <= 12; dy += 3)
    for (int dx = -12; dx <= 12; dx += 3) {
      Color32 c = app.renderer().ReadPixel(int(screen.x) + dx, int(screen.y) + dy);
      // The comparison binds before the addition, so each sample adds 0 or 1. Channel differences
      // of 20, 15 and 10 sum to 45 and count; 20, 10 and 10 sum to exactly 40 and do not. The grid
      // has 9 by 9 samples, of which at least 21 must differ.
      changed += std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) > 40;
    }
  EXPECT_GT(changed, 20) << "the ragdoll shows at " << screen.x << ", " << screen.y;
  // Pixels are read before this point, while the renderer is still running; the screenshot and the
  // saved file are looked at only after it.
  ASSERT_TRUE(app.Shutdown());
  EXPECT_TRUE(std::filesystem::exists(shot));

  // blocks.json holds the raised spawn count.
  std::ifstream in(dir.path() / "blocks.json");
  ASSERT_TRUE(in);
  nlohmann::json j = nlohmann::json::parse(in);
  // Staying at -1 tells a missing Scientist row apart from a row whose count is 0.
  int spawnCount = -1;
  for (auto& b : j["blocks"])
    if (b["BlockName"] == int(game::BlocksNames::Scientist)) spawnCount = b["HowMuchWasSpawn"];
  EXPECT_EQ(spawnCount, 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameSceneTest, TheInterfaceDrawnFromItsPicturesLooksAsDrawnDirectly) {
  auto renderer = Renderer::CreateHeadless(1280, 592);
  ASSERT_NE(renderer, nullptr);
  world->RegisterScene(content::kGameSceneIndex, "Game", content::BuildGameScene);
  world->LoadSceneNow(content::kGameSceneIndex);
  // Samples every second pixel both ways in a fixed order, so equal indices in two results mean
  // the same screen position.
  auto frame = [&] {
    std::vector<Color32> px;
    for (int y = 0; y < 592; y += 2)
      for (int x = 0; x < 1280; x += 2) px.push_back(renderer->ReadPixel(x, y));
    return px;
  };
  for (int i = 0; i < 5; ++i) {
    Step();
    renderer->Render(*world);
  }
  std::vector<Color32> cached = frame();
  for (Canvas* c : world->FindObjectsOfType<Canvas>()) c->cacheDrawing = false;
  // There is no Step between the two pictures, so the world stands still and a difference can only
  // come from how the canvases are drawn.
  renderer->Render(*world);
  std::vector<Color32> direct = frame();
  int worst = 0;
  // Keeps the largest difference of a single colour channel rather than an average, so one wrong
  // spot is not diluted. A red of 200 against 203 passes, 200 against 204 fails.
  for (size_t i = 0; i < cached.size(); ++i)
    for (int d : {cached[i].r - direct[i].r, cached[i].g - direct[i].g, cached[i].b - direct[i].b})
      worst = std::max(worst, std::abs(d));
  EXPECT_LE(worst, 3);
}
