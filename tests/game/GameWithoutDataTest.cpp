// The game as a player starts it with its data files gone (a broken install) or with a mods folder:
// the menu and the game scene come up headless, name every file they miss, and play on what they
// have; a mod's map is a card of its own in the level selection.
#include <fstream>

#include <gtest/gtest.h>

#include "content/maps/MapRows.h"
#include "content/maps/MapTable.h"
#include "content/scenes/GameScene.h"
#include "engine/core/GameData.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameEntry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/locolize/Phrasebook.h"
#include "tests/support/TempDir.h"

namespace {

using eng::LogLevel;

std::unique_ptr<eng::App> Start(const test::TempDir& player, int scene) {
  auto parsed = eng::ParseCommandLine(std::vector<std::string>{"--headless", "--scene", std::to_string(scene), "--frames", "100000", "--data-dir",
                                                               player.path().string()});
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  auto app = std::make_unique<eng::App>(parsed.config);
  EXPECT_TRUE(app->Init(RegisterGame));
  return app;
}

// Anywhere under the roots, shown or not (the level selection waits hidden until Play is pressed).
bool Under(const eng::Transform& t, const std::string& name) {
  if (t.gameObject().name == name) return true;
  for (const eng::Transform* c : t.children())
    if (Under(*c, name)) return true;
  return false;
}

bool HasObject(eng::World& world, const std::string& name) {
  for (eng::GameObject* go : world.RootObjects())
    if (Under(go->transform(), name)) return true;
  return false;
}

TEST(GameWithoutData, MenuAndGameSceneComeUpNamingTheMissingFiles) {
  test::TempDir player, empty;
  eng::LogCapture log;
  const std::filesystem::path before = eng::GameData::Folder();
  eng::GameData::SetFolder(empty.path());
  for (int scene : {0, 1}) {
    auto app = Start(player, scene);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(app->Step());
    EXPECT_EQ(content::MapCount(), 1) << "a plain field to play on";
  }
  for (const char* file : {"texts.json", "maps.json", "effects.json", "ragdoll_looks.json"})
    EXPECT_TRUE(log.Contains((empty.path() / file).string(), LogLevel::Error)) << file;
  EXPECT_TRUE(log.Contains("the game plays on a plain field", LogLevel::Error));
  eng::GameData::SetFolder(before);
}

TEST(GameWithoutData, AModsMapHasItsCardInTheLevelSelection) {
  test::TempDir player;
  std::filesystem::create_directories(player.path() / "mods" / "quarry");
  std::ofstream(player.path() / "mods" / "quarry" / "maps.json") << R"({"maps": [{"id": "Quarry", "groundWidth": 100,
      "skyTop": [0.4, 0.6, 0.9], "skyHorizon": [0.8, 0.9, 1], "cameraBounds": {"x": -20, "y": 0, "width": 40, "height": 10},
      "cameraStart": [0, 3], "cameraSize": 6, "minZoom": 3, "maxZoom": 12, "surface": "gravel", "wallLook": "concrete"}]})";
  std::ofstream(player.path() / "mods" / "quarry" / "texts.json") << R"({"texts": [{"key": "map.Quarry", "en": "Quarry", "de": "Steinbruch"}]})";
  eng::LogCapture log;
  auto app = Start(player, 0);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(app->Step());
  EXPECT_TRUE(HasObject(app->world(), "Map Quarry"));
  EXPECT_TRUE(HasObject(app->world(), "Map Meadow"));
  EXPECT_EQ(content::MapNames(content::MapCount() - 1)[game::kGerman], "Steinbruch");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  app.reset();
  content::UseMapsFor({});
}

}  // namespace
