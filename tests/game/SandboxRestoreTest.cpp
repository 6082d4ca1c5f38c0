// The map's sandbox kept between runs: left and started again it comes back; a damaged file is
// kept aside with a message and the map starts empty; scenes imported from elsewhere keep what
// they can; and the scene file's reader on its own (round trip, bad values, versions).
#include <fstream>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/platform/AppLifecycle.h"
#include "game/menu/ResultMessage.h"
#include "game/ragdoll/PlayerConnection.h"
#include "game/sandbox/ItemSnapshot.h"
#include "game/sandbox/SandboxSaver.h"
#include "game/sandbox/SceneFile.h"
#include "game/shop/AnotherTag.h"
#include "tests/game/ItemSceneFixture.h"

using game::BlocksNames;
using game::SandboxSaver;
using game::SceneFromJson;

namespace fs = std::filesystem;

namespace {

// Plays the real game headless on a data folder that outlives the app, and checks what comes back
// after it is shut down and started again. Restart() is the hinge: shutting down writes the map's
// sandbox file, and the new app reads it while starting. Tests can also alter that file, or the
// shared scene file used by import and export, before it is read. The SceneFile tests further down
// need no app: they hand text to the reader and look at the scene, the count of dropped items and
// the warnings.
class SandboxRestore : public test::ItemScene {
 protected:
  /// Quits the game and starts it again in the game scene on the same data folder.
  void Restart() {
    // Shutdown comes first because it saves the sandbox, and the old app is gone before a new one
    // opens the same folder.
    app->Shutdown();
    app.reset();
    eng::AppConfig c;
    c.headless = true;
    c.frames = 1'000'000;
    c.size = {1280, 720};
    c.dataDir = dir->path();
    c.startScene = 1;
    app = std::make_unique<eng::App>(c);
    ASSERT_TRUE(app->Init(RegisterGame));
    // The world pointer has to follow the new app. Pointers to objects taken before Restart() are
    // dead afterwards, so tests keep ids and positions instead.
    world = &app->world();
    // Gives the scene its first frames, so the saved items are in the world when a test counts
    // them.
    Step(2);
  }
  size_t Items() { return game::SandboxItems(*world).size(); }
  fs::path MapFile() { return SandboxSaver::FileFor(dir->path(), 0); }
  // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
  // statement, so the file is complete before anything reads it.
  void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  SandboxSaver& saver() { return *world->FindObjectOfType<SandboxSaver>(); }
};

TEST_F(SandboxRestore, RestoreAfterQuittingBringsTheMapsItemsBackAsTheyWere) {
  eng::GameObject* doll = SpawnFromCard(BlocksNames::Scientist, WorldOf({500.f, 300.f}));
  // A gun's card can be dragged only while the page that holds it is shown.
  ShowPage(content::ItemKind::Gun);
  SpawnFromCard(BlocksNames::AK47, WorldOf({800.f, 300.f}));
  StepSeconds(1.f);
  ASSERT_NE(doll, nullptr);
  auto* conn = doll->GetComponent<game::PlayerConnection>();
  // Frozen so that the doll neither falls nor sways around the restart; its position can then be
  // compared within 0.05.
  conn->SetIsFreeze(true);
  // The id is written to the file with the item, so it finds the same doll in the new world.
  const uint32_t id = game::SandboxIdOf(*doll);
  const glm::vec3 at = doll->transform().position();

  Restart();
  EXPECT_TRUE(log.Contains("The sandbox of map 0 is back: 2 items"));
  ASSERT_EQ(Items(), 2u);
  eng::GameObject* back = game::FindSandboxItem(*world, id);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->GetComponent<game::PlayerConnection>()->IsFreeze());
  EXPECT_NEAR(back->transform().position().x, at.x, 0.05f);
  EXPECT_NEAR(back->transform().position().y, at.y, 0.05f);
  // Another map has a sandbox of its own.
  EXPECT_FALSE(fs::exists(SandboxSaver::FileFor(dir->path(), 1)));
}

TEST_F(SandboxRestore, ItemsRemovedBeforeLeavingStayRemoved) {
  SpawnFromCard(BlocksNames::Scientist, WorldOf({500.f, 300.f}));
  StepSeconds(0.5f);
  Restart();
  // Shows that the doll was really saved and restored, without which the empty result at the end
  // would prove nothing.
  ASSERT_EQ(Items(), 1u);
  for (eng::GameObject* item : game::SandboxItems(*world)) world->Destroy(item);
  // The removal is carried out before the next shutdown writes the sandbox, so the file holds no
  // trace of the doll.
  Step();
  Restart();
  EXPECT_EQ(Items(), 0u);
}

TEST_F(SandboxRestore, DamagedFileIsKeptAsideWithAMessageAndTheMapStartsEmpty) {
  SpawnFromCard(BlocksNames::Scientist, WorldOf({500.f, 300.f}));
  StepSeconds(0.5f);
  // Shut down early so that the file exists and can be cut. Restart() calls Shutdown again, and
  // that second call must not write the sandbox over the torn text.
  app->Shutdown();
  std::string text;
  {
    // The inner scope closes the stream before the same file is written again.
    std::ifstream in(MapFile(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
  }
  // Makes sure there is enough text for half of it to be a torn record and not an empty file.
  ASSERT_GT(text.size(), 100u);
  const std::string torn = text.substr(0, text.size() / 2);
  Write(MapFile(), torn);
  Restart();
  EXPECT_EQ(Items(), 0u);
  EXPECT_TRUE(log.Contains("is damaged"));
  EXPECT_EQ(game::ResultMessage::ShownKey(), "msg.sandbox.damaged");
  // The damaged file is kept as it was, beside the new one.
  std::ifstream aside(dir->path() / "sandbox-map0.json.broken-1", std::ios::binary);
  std::stringstream kept;
  kept << aside.rdbuf();
  // Compared byte for byte: the bad file is moved aside unaltered, not repaired or cut further.
  EXPECT_EQ(kept.str(), torn);
}

TEST_F(SandboxRestore, ImportedFileWithBadValuesKeepsTheGoodItemsAndSaysWhatWasLeftOut) {
  const std::string good = R"({"name":"Scientist","id":4,"bodies":[{"path":"","p":[0,2,0],"q":[1,0,0,0]}]})";
  // Three items: one good, one with a name the game does not know, and one placed at x = 1e30.
  // Only the first can come in.
  const std::string text = std::string(R"({"format":"ragdoll-sandbox","version":1,"map":0,"items":[)") + good +
                           R"(,{"name":"DeathRay","bodies":[{"path":"","p":[0,2,0],"q":[1,0,0,0]}]})"
                           R"(,{"name":"AK47","bodies":[{"path":"","p":[1e30,2,0],"q":[1,0,0,0]}]}]})";
  Write(dir->path() / SandboxSaver::kSharedSceneFile, text);
  // The return value is the number of items brought in, not the number found in the file.
  EXPECT_EQ(saver().Import(), 1);
  Step(2);
  EXPECT_EQ(Items(), 1u);
  EXPECT_EQ(game::ResultMessage::ShownKey(), "msg.scene.imported_partly");
  EXPECT_TRUE(log.Contains("\"DeathRay\" is not an item of this game"));
  // Items are numbered from 1 in the messages, so the third entry is called item 3.
  EXPECT_TRUE(log.Contains("item 3 is left out: p is out of range"));
}

TEST_F(SandboxRestore, ExportThenImportGivesTheSameScene) {
  SpawnFromCard(BlocksNames::Scientist, WorldOf({500.f, 300.f}));
  StepSeconds(0.5f);
  // Freezing keeps the doll from moving in the frames between the two snapshots.
  for (eng::GameObject* item : game::SandboxItems(*world)) item->GetComponent<game::PlayerConnection>()->SetIsFreeze(true);
  Step();
  // Taken before the export, as the import replaces what stands in the map: one item afterwards,
  // not two.
  game::SandboxScene before = saver().Take();
  ASSERT_TRUE(saver().Export());
  EXPECT_EQ(saver().Import(), 1);
  Step(3);
  game::SandboxScene after = saver().Take();
  ASSERT_EQ(after.items.size(), 1u);
  EXPECT_EQ(after.items[0].id, before.items[0].id);
  // Part data has to come back exactly, while the position is allowed a small drift from the
  // frames stepped after the import.
  EXPECT_EQ(after.items[0].parts, before.items[0].parts);
  EXPECT_NEAR(after.items[0].bodies[0].position.x, before.items[0].bodies[0].position.x, 0.05f);
}

TEST_F(SandboxRestore, SandboxIsSavedWhilePlayingAndWhenTheAppGoesToTheBackground) {
  // The 1.5 seconds played below pass this interval once, so a periodic save falls due.
  saver().interval = 1.0;
  SpawnFromCard(BlocksNames::Scientist, WorldOf({500.f, 300.f}));
  StepSeconds(1.5f);
  // The periodic save is written in the background; without this wait the file might be read
  // before it is finished.
  world->saves().Wait();
  // A file that is not there becomes an empty text, which the reader refuses, so a save that never
  // happened fails the next assertion.
  game::SceneRead saved = SceneFromJson(eng::Files::Read(MapFile()).value_or(""));
  ASSERT_TRUE(saved.ok) << "no save while playing";
  EXPECT_EQ(saved.scene.items.size(), 1u);

  // Far longer than the test plays, so the second doll can reach the disk only through the save
  // made on hiding.
  saver().interval = 1000.0;
  SpawnFromCard(BlocksNames::Scientist, WorldOf({800.f, 300.f}));
  Step(5);
  world->GetSystem<eng::AppLifecycle>()->NotifyHidden();
  // On disk before the app may be ended: no wait here.
  saved = SceneFromJson(eng::Files::Read(MapFile()).value_or(""));
  ASSERT_TRUE(saved.ok);
  EXPECT_EQ(saved.scene.items.size(), 2u);
}

// ---- The reader alone ------------------------------------------------------------------------

game::SandboxScene SampleScene() {
  // Most fields are given values of their own, so that one lost in writing or reading makes the
  // scenes differ. The held entry names id 9, the gun's id, because a hold on an item absent from
  // the file would be dropped when read.
  game::SandboxScene s;
  s.map = 2;
  game::ItemSnapshot doll;
  doll.name = BlocksNames::Scientist;
  doll.id = 3;
  doll.frozen = true;
  doll.stretch = {1.5f, 0.75f};
  doll.mirrored = true;
  // Turns are stored with the real part first: {1, 0, 0, 0} is no turn and {0, 0, 0, 1} is half a
  // turn about z.
  doll.bodies = {{"", {1.f, 2.f, 0.f}, {1, 0, 0, 0}, {0.5f, -1.f}, 30.f}, {"Head", {1.f, 3.f, 0.f}, {0.f, 0.f, 0.f, 1.f}, {}, 0.f}};
  // A wound is x, y and radius, so {3, 4, 2} lies at pixel (3, 4) with radius 2.
  doll.parts = {{"Head", 4.5f, {{3, 4, 2}, {7, 8, 5}}}};
  doll.held = {{"Arm/Hand", 9}};
  game::ItemSnapshot gun;
  gun.name = BlocksNames::AK47;
  gun.id = 9;
  gun.dueAds = true;
  gun.adsCountMax = 4;
  gun.scale = {1.f, 1.f, 1.f};
  gun.bodies = {{"", {2.f, 2.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {}, 0.f}};
  s.items = {doll, gun};
  return s;
}

TEST(SceneFile, WrittenSceneReadsBackTheSame) {
  game::SandboxScene s = SampleScene();
  game::SceneRead r = SceneFromJson(game::SceneToJson(s));
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.warnings.empty());
  EXPECT_EQ(r.version, game::kSandboxVersion);
  // Exact equality is fair here, since the fractions used (0.5, 0.75, 1.5, 4.5) have exact binary
  // forms and cannot be lost to rounding.
  EXPECT_EQ(r.scene, s);
}

// One bad item for the reader: a name that becomes part of the test's name, the item's JSON text,
// and a piece of the warning it has to cause.
struct BadItem {
  const char* name;
  std::string item;
  const char* said;
};

class SceneFileBadItems : public ::testing::TestWithParam<BadItem> {};

TEST_P(SceneFileBadItems, ImportedItemWithABadValueIsLeftOutAndTheRestKept) {
  const BadItem& c = GetParam();
  const std::string good = R"({"name":"AK47","id":1,"bodies":[{"path":"","p":[0,0,0],"q":[1,0,0,0]}]})";
  // The good item comes first and the bad one second, so the survivor shows that a bad entry does
  // not spoil what was read before it.
  std::string text = R"({"format":"ragdoll-sandbox","version":1,"items":[)" + good + "," + c.item + "]}";
  game::SceneRead r = SceneFromJson(text);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.scene.items.size(), 1u) << c.name;
  EXPECT_EQ(r.scene.items[0].name, BlocksNames::AK47);
  EXPECT_EQ(r.dropped, 1);
  // Exactly one warning: reading of an item stops at its first bad value instead of reporting
  // later ones too.
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find(c.said), std::string::npos) << r.warnings[0];
}

// Both arguments are pasted in as raw JSON, which lets a case pass a list that is too short or
// holds a string.
std::string Body(const std::string& p, const std::string& q = "[1,0,0,0]") {
  return R"({"path":"","p":)" + p + R"(,"q":)" + q + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Values, SceneFileBadItems,
    ::testing::Values(BadItem{"unknown", R"({"name":"Raygun","bodies":[)" + Body("[0,0,0]") + "]}", "not an item of this game"},
                      BadItem{"enum number", R"({"name":11,"bodies":[)" + Body("[0,0,0]") + "]}", "has no name"},
                      BadItem{"far away", R"({"name":"AK47","bodies":[)" + Body("[0,1e9,0]") + "]}", "p is out of range"},
                      BadItem{"not a number", R"({"name":"AK47","bodies":[)" + Body("[0,\"x\",0]") + "]}", "p is not a number"},
                      BadItem{"short list", R"({"name":"AK47","bodies":[)" + Body("[0,0]") + "]}", "p is not a list of 3"},
                      BadItem{"no turn", R"({"name":"AK47","bodies":[)" + Body("[0,0,0]", "[0,0,0,0]") + "]}", "q is not a turn"},
                      BadItem{"no root", R"({"name":"AK47","bodies":[]})", "no place"},
                      BadItem{"stretch", R"({"name":"Scientist","stretch":[9,1],"bodies":[)" + Body("[0,0,0]") + "]}", "stretch is out of range"},
                      BadItem{"speed", R"({"name":"AK47","bodies":[{"path":"","p":[0,0,0],"q":[1,0,0,0],"w":1e12}]})", "w is out of range"},
                      BadItem{"health", R"({"name":"Scientist","bodies":[)" + Body("[0,0,0]") + R"(],"parts":[{"path":"Head","hp":"full"}]})",
                              "hp is not a number"},
                      BadItem{"wound", R"({"name":"Scientist","bodies":[)" + Body("[0,0,0]") + R"(],"parts":[{"path":"Head","hp":3,"wounds":[[1,1,999]]}]})",
                              "radius is out of range"},
                      BadItem{"too many bodies",
                              [] {
                                // One body and 70 more make 71, past the limit of 64. The lambda
                                // is called on the spot to give the finished text.
                                std::string s = R"({"name":"AK47","bodies":[)" + Body("[0,0,0]");
                                for (int i = 0; i < 70; ++i) s += "," + Body("[0,0,0]");
                                return s + "]}";
                              }(),
                              "more than 64"},
                      BadItem{"long path", R"({"name":"AK47","bodies":[{"path":")" + std::string(300, 'a') + R"(","p":[0,0,0],"q":[1,0,0,0]}]})",
                              "too long"},
                      BadItem{"flag", R"({"name":"AK47","frozen":"yes","bodies":[)" + Body("[0,0,0]") + "]}", "frozen is not true or false"},
                      BadItem{"not a record", R"([1,2,3])", "not a record"}),
    [](const auto& info) {
      // Test names may not contain spaces, so they become underscores: "far away" is listed as
      // far_away. The names must stay distinct after that change.
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST(SceneFile, TextThatIsNoSandboxIsRefusedWhole) {
  // In order: empty text, no JSON, a list at the top, another format name, no version, version 0,
  // and items given as a record. Each spoils the file as a whole, so nothing is kept from it.
  for (const char* text : {"", "not json", "[]", R"({"format":"other","version":1,"items":[]})",
                           R"({"format":"ragdoll-sandbox","items":[]})", R"({"format":"ragdoll-sandbox","version":0,"items":[]})",
                           R"({"format":"ragdoll-sandbox","version":1,"items":{}})"}) {
    game::SceneRead r = SceneFromJson(text);
    EXPECT_FALSE(r.ok) << text;
    EXPECT_TRUE(r.scene.items.empty()) << text;
    EXPECT_FALSE(r.warnings.empty()) << text;
  }
}

TEST(SceneFile, LaterVersionIsReadWithAWarningAndSharedNumbersAndStrayHoldsAreMended) {
  // Version 7 and the unknown "future" field must not stop the reading. Two guns share id 5, and
  // the Scientist holds item 77, which is not in the file.
  std::string text = R"({"format":"ragdoll-sandbox","version":7,"future":{"x":1},"items":[)"
                     R"({"name":"AK47","id":5,"bodies":[{"path":"","p":[0,0,0],"q":[1,0,0,0]}]},)"
                     R"({"name":"AK47","id":5,"bodies":[{"path":"","p":[1,0,0],"q":[1,0,0,0]}]},)"
                     R"({"name":"Scientist","id":6,"held":[{"hand":"H","item":77}],"bodies":[{"path":"","p":[1,0,0],"q":[1,0,0,0]}]}]})";
  game::SceneRead r = SceneFromJson(text);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.version, 7);
  ASSERT_EQ(r.scene.items.size(), 3u);
  // The first item to use a number keeps it; the second gets 0, so no two items can be mistaken
  // for each other when ids are looked up.
  EXPECT_EQ(r.scene.items[0].id, 5u);
  EXPECT_EQ(r.scene.items[1].id, 0u);  // gets a new number when it comes in
  // Only the hold is dropped; the Scientist itself stays, as the count of three above shows.
  EXPECT_TRUE(r.scene.items[2].held.empty());
  EXPECT_EQ(r.warnings.size(), 2u);
}

}  // namespace
