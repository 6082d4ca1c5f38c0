// The menu as a player meets it, through the app and a replayed recording: start in the menu,
// switch to German, open Play, unlock a locked map by an advertisement, start it, drag a ragdoll
// out, go back to the menu. The German menu's screenshots are kept in the build folder.
#include <fstream>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/locolize/GameLanguage.h"
#include "game/shop/MobTag.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {
// The frame numbers and screen points in the first test below belong to this recording. If it is
// recorded again, that test's press table and the frames of its checks have to be brought into
// line with it.
const std::filesystem::path kReplay = std::filesystem::path(RP_TEST_DATA_DIR) / "menu_to_map_and_back.replay";
}

TEST(MenuEndToEnd, GermanThenALockedMapUnlockedByAnAdvertisementThenARagdollThenBackToTheMenu) {
  test::TempDir dir;
  LogCapture log;
  // The run is 780 frames long, which leaves room after the last listed press (591) for the return
  // to the menu and for the screenshot of frame 770.
  auto parsed = ParseCommandLine(std::vector<std::string>{"--headless", "--replay", kReplay.string(), "--ads-mode", "complete",
                                                          "--frames", "780", "--data-dir", dir.path().string()});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  // The replay brings its own start scene. In another scene the recorded points would land on
  // other controls, so the test stops here.
  ASSERT_EQ(parsed.config.replay->scene, 0) << "recorded in the menu";
  App app(parsed.config);
  ASSERT_TRUE(app.Init(RegisterGame));
  World& world = app.world();
  EXPECT_EQ(world.CurrentSceneIndex(), 0);

  // Each recorded press lands on the control it was meant for: frame of the press, the object's
  // name, the point.
  struct Press {
    const char* object;
    // A point in screen coordinates, tested against the object's rectangle on the frame of the
    // press.
    glm::vec2 at;
  };
  // Keys are frameCount values read before the frame is stepped. Map Factory is there twice on
  // purpose: the press at 251 brings the advertisement and leaves the menu up, the press at 281
  // starts the map.
  const std::map<long, Press> presses = {
      {31, {"Settings", {640, 120}}}, {71, {"Language de", {847, 147}}}, {111, {"Back", {130, 449}}},
      {201, {"Play", {640, 306}}},    {251, {"Map Factory", {640, 140}}}, {281, {"Map Factory", {640, 140}}},
      {561, {"Menu Button", {83, 549}}}, {591, {"Go", {527, 248}}}};
  // Screenshots of the German menu: frame, file (kept in the build folder as artifacts).
  const std::map<long, std::string> shots = {
      {100, "Menu_de_settings.png"}, {245, "Menu_de_maps.png"}, {770, "Menu_de_main.png"}};
  size_t ragdollsInTheMap = 0;
  while (true) {
    // Read before Step, so the checks below see the world as the previous frame left it, while a
    // screenshot taken after Step under the same number shows this frame's result.
    long frame = world.time().frameCount;
    if (auto p = presses.find(frame); p != presses.end()) {
      GameObject* target = world.Find(p->second.object);
      ASSERT_NE(target, nullptr) << p->second.object << " at frame " << frame;
      EXPECT_TRUE(target->GetComponent<RectTransform>()->ContainsScreenPoint(p->second.at))
          << p->second.object << " at frame " << frame;
    }
    if (frame == 240) {
      EXPECT_EQ(world.CurrentSceneIndex(), 0);
      EXPECT_FALSE(world.prefs().HasKey("map8")) << "still locked before its advertisement";
    }
    // Between the two presses on Map Factory: the first has had 28 frames to unlock the map, the
    // second comes two frames later.
    if (frame == 279) {
      EXPECT_EQ(world.CurrentSceneIndex(), 0) << "the advertisement did not start the map";
      EXPECT_TRUE(world.prefs().HasKey("map8"));
      EXPECT_FALSE(world.Find("Map Factory")->transform().Find("Lock")->gameObject().activeSelf()) << "its lock picture is gone";
    }
    // The blocks match exact frame numbers, so their order in the source does not matter; this one
    // runs after the check at 550.
    if (frame == 700) {
      EXPECT_EQ(world.CurrentSceneIndex(), 0);
      EXPECT_TRUE(log.Contains("interstitial advertisement shown")) << "the interstitial showed as the map was left, before the menu";
    }
    if (frame == 550) {
      EXPECT_EQ(world.CurrentSceneIndex(), 1);
      // Counted while the map is loaded and kept for the check after the loop, when the world is
      // back in the menu.
      ragdollsInTheMap = world.FindObjectsOfType<game::MobTag>().size();
      GameObject* menuButton = world.Find("Menu Button");
      ASSERT_NE(menuButton, nullptr);
      EXPECT_EQ(menuButton->transform().Find("Label")->gameObject().GetComponent<Text>()->text, "Menü");
    }
    // On false the loop ends before the screenshot lookup, so a frame listed in shots has to come
    // before the one that ends the run.
    if (!app.Step()) break;
    if (auto s = shots.find(frame); s != shots.end()) {
      EXPECT_TRUE(app.renderer().SaveScreenshot(s->second)) << s->second;
    }
  }
  EXPECT_EQ(ragdollsInTheMap, 1u) << "one ragdoll came out of the catalogue";
  EXPECT_EQ(world.CurrentSceneIndex(), 0) << "back in the menu";
  GameObject* play = world.Find("Play");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->transform().Find("Label")->gameObject().GetComponent<Text>()->text, "Spielen");
  EXPECT_TRUE(log.Contains("Map unlocked: map8"));
  // The index counts from 0 and the unlock key from 1, so the map stored as map8 starts as
  // MapIndex 7.
  EXPECT_TRUE(log.Contains("MapIndex: 7"));
  EXPECT_TRUE(log.Contains("Ads: interstitial advertisement shown")) << "on the way back from the map";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().text);
  // Shut down before prefs.json is opened, so the file is read as the finished run leaves it.
  ASSERT_TRUE(app.Shutdown());
  // The mode is static, not part of the App, so it would otherwise carry over into later tests of
  // the same process.
  game::AdsSdk::SetMode(game::AdsMode::Interactive);

  // The stored keys, as the next run reads them.
  std::ifstream in(dir.path() / "prefs.json");
  ASSERT_TRUE(in);
  nlohmann::json prefs = nlohmann::json::parse(in);
  EXPECT_EQ(prefs["lastLang"], "de");
  // The value is 0 even for an unlocked map: having the key is what counts. The locked maps are
  // checked with contains, because operator[] on a non-const json object adds a missing key as
  // null.
  EXPECT_EQ(prefs["map8"], 0);
  EXPECT_FALSE(prefs.contains("map9"));
  EXPECT_FALSE(prefs.contains("map10"));
  EXPECT_EQ(prefs["MapIndex"], 7);
  for (auto& [frame, file] : shots) EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

// Where the game starts: the menu, a scene asked for, a replay's recorded scene, and the game scene
// for replays recorded before recordings named their scene.
TEST(FirstScene, TheMenuUnlessAskedOrReplayedElsewhere) {
  test::TempDir dir;
  auto legacy = dir.path() / "legacy.replay";
  auto inMenu = dir.path() / "menu.replay";
  auto inGame = dir.path() / "game.replay";
  // No scene line here, unlike the two recordings below; the table expects such a replay to start
  // in scene 1.
  std::ofstream(legacy) << "version 1\nscreen 1280 592\n3 mouse_move 5 5\n";
  std::ofstream(inMenu) << "version 1\nscreen 1280 592\nscene 0\n3 mouse_move 5 5\n";
  std::ofstream(inGame) << "version 1\nscreen 1280 592\nscene 1\n3 mouse_move 5 5\n";
  struct Case {
    std::vector<std::string> args;
    // The scene expected after Init. An explicit --scene wins over the replay's own, as in the
    // last case, and an unknown number such as 7 falls back to 0 with a warning.
    int scene;
    bool warns;
  } cases[] = {{{"--frames", "2"}, 0, false},
               {{"--frames", "2", "--scene", "1"}, 1, false},
               {{"--frames", "2", "--scene", "0"}, 0, false},
               {{"--frames", "2", "--scene", "7"}, 0, true},
               {{"--replay", legacy.string()}, 1, false},
               {{"--replay", inMenu.string()}, 0, false},
               {{"--replay", inGame.string()}, 1, false},
               {{"--replay", inGame.string(), "--scene", "0"}, 0, false}};
  int run = 0;
  for (const Case& c : cases) {
    // A new capture for each case, so the warning of the --scene 7 case is not found again by the
    // cases after it.
    LogCapture log;
    // Numbered data folders (d0, d1 and so on) keep what one case saves from reaching the next.
    std::vector<std::string> args = {"--headless", "--data-dir", (dir.path() / ("d" + std::to_string(run++))).string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto parsed = ParseCommandLine(args);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    App app(parsed.config);
    ASSERT_TRUE(app.Init(RegisterGame));
    EXPECT_EQ(app.world().CurrentSceneIndex(), c.scene) << args.back();
    EXPECT_TRUE(app.world().systemInfo().preferredLocales.empty()) << "headless runs look alike on every machine";
    EXPECT_EQ(log.Contains("There is no scene 7"), c.warns);
    app.Step();
    ASSERT_TRUE(app.Shutdown());
  }
}

// A recording names the scene the run started in, so its replay starts there again.
TEST(FirstScene, ARecordingNamesTheSceneItStartedIn) {
  test::TempDir dir;
  auto rec = dir.path() / "rec.replay";
  for (int scene : {0, 1}) {
    auto parsed = ParseCommandLine(std::vector<std::string>{"--headless", "--frames", "2", "--scene", std::to_string(scene),
                                                            "--record", rec.string(), "--data-dir", (dir.path() / "d").string()});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    {
      // The inner block destroys the App before the recording is loaded. Both passes write the
      // same path, so the second also shows that the file is replaced: a leftover from the first
      // would still say scene 0.
      App app(parsed.config);
      ASSERT_TRUE(app.Init(RegisterGame));
      EXPECT_EQ(app.Run(), 0);
    }
    std::string err;
    auto script = InputScript::Load(rec, &err);
    ASSERT_TRUE(script.has_value()) << err;
    EXPECT_EQ(script->scene, scene);
  }
}
