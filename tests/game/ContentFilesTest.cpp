// The texts, maps and effect rows read from the data files: a bad row is dropped with a message
// naming the file, the row and the field while the rest loads; a missing file is named and the game
// falls back (labels show their keys, a plain field to play on, a plain burst for an effect); the
// player's mods add a map or fix a translation, and a bad one is refused.
#include <algorithm>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "content/effects/EffectTemplates.h"
#include "content/locale/GameTexts.h"
#include "content/locale/TextFile.h"
#include "content/maps/MapBuilder.h"
#include "content/maps/MapRows.h"
#include "content/maps/MapTable.h"
#include "engine/core/GameData.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/locolize/Phrasebook.h"
#include "tests/support/WorldFixture.h"

namespace {

using eng::LogLevel;

// Stands in for a file on disk: the name is what the messages quote, and the rows come from the
// text. Text that is not valid JSON makes the parser throw, so these tests are about bad rows
// inside a readable file.
content::DataFile Parse(const std::string& name, const std::string& text) {
  return {name, nlohmann::json::parse(text)};
}

// Points the game at another data folder for the test's length.
struct GameDataAt {
  // The old folder is remembered before the new one is set, because members are initialised before
  // the body runs. The destructor puts it back, even when a failed ASSERT ends the test early.
  explicit GameDataAt(const std::filesystem::path& folder) : before(eng::GameData::Folder()) { eng::GameData::SetFolder(folder); }
  ~GameDataAt() { eng::GameData::SetFolder(before); }
  std::filesystem::path before;
};

// Creates the folders on the way, such as mods, and replaces a file already there. The stream is a
// temporary, so the file is written out and closed before the function returns.
void Write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

TEST(TextFile, BadRowsAreDroppedMissingTranslationsMendedWithEnglish) {
  eng::LogCapture log;
  content::TextTable table;
  content::ReadTextRows(Parse("texts.json", R"({"texts": [
      {"note": "Main menu."},
      {"key": "a.good", "ru": "Да", "en": "Yes", "tr": "Evet", "pt": "Sim", "de": "Ja"},
      {"en": "no key"},
      {"key": "a.noEnglish", "ru": "Нет", "de": "Nein"},
      {"key": "a.noGerman", "ru": "Нет", "en": "No", "tr": "Hayır", "pt": "Não"},
      {"key": "a.number", "en": 5},
      "a row that is not an object"
  ]})"),
                       table);
  // Of the seven entries only a.good and a.noGerman become rows. The note is passed over and the
  // other four are dropped.
  ASSERT_EQ(table.rows.size(), 2u);
  ASSERT_NE(table.Find("a.good"), nullptr);
  EXPECT_EQ(table.Find("a.good")->texts[game::kGerman], "Ja");
  ASSERT_NE(table.Find("a.noGerman"), nullptr);
  EXPECT_EQ(table.Find("a.noGerman")->texts[game::kGerman], "No") << "English stands in for the missing German";
  EXPECT_EQ(table.Find("a.noEnglish"), nullptr);
  // Rows are counted from 0 and the note counts too, so the entry without a key is row 2. With no
  // key to quote, the message shows a question mark.
  EXPECT_TRUE(log.Contains("texts.json: row 2 (?): field \"key\": missing or not a text; row dropped", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("texts.json: row 3 (a.noEnglish): field \"en\"", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("texts.json: row 4 (a.noGerman): field \"de\": missing; the English text stands in", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("texts.json: row 5 (a.number): field \"en\": not a text; row dropped", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("texts.json: row 6 (?)", LogLevel::Warning));
  EXPECT_FALSE(log.Contains("row 0 ")) << "a note is a comment, not a bad row";
}

TEST(TextFile, AModFixesATranslationAndAddsATextTheGameKeepsTheRest) {
  test::TempDir player;
  // The first row gives only a German text for a key the game already has, and the second brings a
  // new key with no Turkish text, so one file covers both mending and adding.
  Write(player.path() / "mods" / "texts.json", R"({"texts": [
      {"key": "menu.play", "de": "Los geht's"},
      {"key": "mod.hello", "en": "Hello", "ru": "Привет"}
  ]})");
  const content::TextTable table = content::LoadTextTable(player.path());
  const game::Phrase* play = table.Find("menu.play");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->texts[game::kGerman], "Los geht's");
  EXPECT_EQ(play->texts[game::kEnglish], "Play") << "the languages the mod leaves out stay the game's";
  ASSERT_NE(table.Find("mod.hello"), nullptr);
  // A text that only the mod has gets the same treatment as the game's own: English fills the
  // languages left out.
  EXPECT_EQ(table.Find("mod.hello")->texts[game::kTurkish], "Hello");
  // The mod's file has two rows but adds only one, since menu.play is merged into the row already
  // there. An empty player folder gives the game's table without mods.
  EXPECT_EQ(table.rows.size(), content::LoadTextTable({}).rows.size() + 1);
}

TEST(TextFile, WithNoTextsFileTheFileIsNamedAndLabelsShowTheirKeys) {
  test::TempDir empty;
  eng::LogCapture log;
  // Declared after the temporary folder, so it is undone first and the game never points at a
  // folder that has been removed.
  GameDataAt at(empty.path());
  const game::Phrase code{"code.only", {"к", "code", "c", "c", "c"}};
  // A span of one over a single phrase passes it as a table of one row without building an array.
  // The phrase has to outlive the call.
  content::TextTable table = content::LoadTextTable({}, std::span(&code, 1));
  EXPECT_TRUE(log.Contains((empty.path() / "texts.json").string(), LogLevel::Error));
  ASSERT_EQ(table.rows.size(), 1u) << "the rows still in code are there";
  game::Phrasebook::Use(table.rows);
  // The key is not in the table that was just put in use, so the key itself comes back as the
  // text.
  EXPECT_EQ(game::Phrasebook::Texts("menu.play")[game::kEnglish], "menu.play");
  EXPECT_EQ(game::Phrasebook::Texts("code.only")[game::kEnglish], "code");
  // The phrasebook is shared by the whole program, so the test's single row is taken out again
  // before other tests run.
  game::Phrasebook::Use({});
}

// A look file and a map: the map's row with the fields every map needs.
constexpr const char* kMapFields =
    R"("groundWidth": 100, "skyTop": [0.4, 0.6, 0.9], "skyHorizon": [0.8, 0.9, 1], "cameraBounds": {"x": -20, "y": 0, "width": 40, "height": 10},
       "cameraStart": [0, 3], "cameraSize": 6, "minZoom": 3, "maxZoom": 12)";

TEST(MapRows, ABadRowOrPieceIsDroppedWithItsFieldAndTheRestLoads) {
  eng::LogCapture log;
  content::MapTables tables;
  // The text is put together from raw strings with the shared fields between them, so each map row
  // is complete except for the one thing it is meant to get wrong.
  const std::string text = std::string(R"({
    "tiles": [{"name": "grey", "pattern": "concrete", "base": [100, 100, 100], "accent": [80, 80, 80]},
              {"name": "odd", "pattern": "marble", "base": [1, 2, 3], "accent": [1, 2, 3]},
              {"name": "dim", "pattern": "metal", "base": [300, 0, 0], "accent": [0, 0, 0]}],
    "props": [{"name": "post", "size": [1, 2], "shapes": [{"box": {"from": [0, 0], "to": [1, 2], "colour": [9, 9, 9]}}]},
              {"name": "blob", "size": [1, 1], "shapes": [{"blob": {"colour": [1, 1, 1]}}]}],
    "maps": [
      {"id": "Good", )") + kMapFields + R"(, "wallLook": "grey", "pieces": [
         {"kind": "block", "at": [0, 1], "size": [2, 1], "look": "grey"},
         {"kind": "block", "at": [3, 1], "size": [2, 1], "look": "marble"},
         {"kind": "prop", "at": [4, 0], "look": "post"},
         {"kind": "chain", "at": [0, 5], "size": [1, 0.1], "look": "grey", "to": [0, 2], "links": 0},
         {"kind": "rocket", "at": [0, 0], "size": [1, 1], "look": "grey"}]},
      {"id": "NoZoom", "groundWidth": 100, "skyTop": [0, 0, 0], "skyHorizon": [0, 0, 0], "cameraBounds": {"x": 0, "y": 0, "width": 1, "height": 1},
       "cameraStart": [0, 0], "cameraSize": 5, "minZoom": 3},
      {"id": "Inside out", )" + kMapFields + R"(, "walls": [10, -10], "wallLook": "grey"},
      {"id": "Nameless sky", )" + kMapFields + R"(, "skyline": "nothing", "wallLook": "grey"},
      {"id": "Unbounded", "groundWidth": 100, "skyTop": [0, 0, 0], "skyHorizon": [0, 0, 0]}
    ]})";
  content::ReadMapRows(Parse("maps.json", text), tables);
  ASSERT_EQ(tables.tiles.size(), 1u);
  ASSERT_EQ(tables.props.size(), 1u);
  // Of the five maps only the first survives. Its bad pieces cost it only those pieces, while a
  // bad field of the map itself costs the whole row.
  ASSERT_EQ(tables.maps.size(), 1u);
  const content::MapSpec& good = tables.maps[0];
  EXPECT_EQ(good.name, "Good");
  ASSERT_EQ(good.pieces.size(), 2u) << "the good block and the prop stay";
  // The prop was the third piece in the file and is now the second, because the block before it
  // was dropped. The messages below still count pieces as the file does.
  EXPECT_EQ(good.pieces[1].kind, content::PieceKind::Prop);
  EXPECT_EQ(good.cameraSize, 6.f);
  EXPECT_EQ(good.walls, glm::vec2(-36.f, 36.f)) << "an optional field left out takes its default";
  // Rows are numbered from 0 within each list, so a tile, a prop and a map can all be row 1. Some
  // of the lines are only the start of the message, enough to name the row and the field.
  for (const char* line : {
           "maps.json: row 1 (tile odd): field \"pattern\": no such pattern; row dropped",
           "maps.json: row 2 (tile dim): field \"base\"",
           "maps.json: row 1 (prop blob): field \"shapes[0].kind\"",
           "maps.json: row 0 (map Good): field \"pieces[1].look\": no tile look of that name; piece dropped",
           "maps.json: row 0 (map Good): field \"pieces[3].links\": out of range; piece dropped",
           "maps.json: row 0 (map Good): field \"pieces[4].kind\"",
           "maps.json: row 1 (map NoZoom): field \"maxZoom\": missing; row dropped",
           "maps.json: row 2 (map Inside out): field \"walls\"",
           "maps.json: row 3 (map Nameless sky): field \"skyline\": no prop look of that name; row dropped",
           "maps.json: row 4 (map Unbounded): field \"cameraBounds\": not {x, y, width, height}; row dropped",
       })
    EXPECT_TRUE(log.Contains(line, LogLevel::Warning)) << line;
}

class MapFilesTest : public test::WorldFixture {
 protected:
  void TearDown() override {
    // The world goes before the maps are loaded anew, so nothing built from a test's maps is still
    // there when they change.
    world.reset();
    // A test's GameDataAt has ended by the time this runs, so the maps are read from the game's
    // own folder again, without mods, for whichever test comes next.
    content::UseMapsFor({});
  }
};

TEST_F(MapFilesTest, WithNoMapsFileThereIsAPlainFieldToPlayOn) {
  test::TempDir empty;
  GameDataAt at(empty.path());
  const content::MapTables tables = content::LoadMapTables({});
  EXPECT_TRUE(log.Contains((empty.path() / "maps.json").string(), LogLevel::Error));
  EXPECT_TRUE(log.Contains("the game plays on a plain field", LogLevel::Error));
  ASSERT_EQ(tables.maps.size(), 1u);
  EXPECT_EQ(tables.maps[0].name, "Meadow") << "the first map's name, so a stored choice of it still means this";
  EXPECT_TRUE(tables.maps[0].pieces.empty());
  // It builds into a world like any map: ground, walls and all.
  world->AddSystem<eng::PhysicsWorld>();
  // The mods folder exists but holds no maps.json, so it is clear that the folder alone adds
  // nothing and raises no obstacle.
  Write(dir.path() / "mods" / "readme.txt", "no maps here");
  content::UseMapsFor(dir.path());  // the game's file missing, no mod maps: the field
  ASSERT_EQ(content::MapCount(), 1);
  // Called after the table has been switched to the plain field, so that path 0 leads to that
  // field and not to a map loaded earlier.
  content::RegisterMapTemplates(*world);
  eng::GameObject* map = world->Instantiate(world->resources().LoadTemplate(content::MapTemplatePath(0)), glm::vec3(0.f));
  ASSERT_NE(map, nullptr);
  Step(5);
  EXPECT_FALSE(map->transform().children().empty());
}

TEST_F(MapFilesTest, AModsMapAppearsAmongTheMapsAndABadOneIsRefused) {
  // Taken before the mod's file is written, so it is the count of the game's own maps and also the
  // index the first added map will get.
  const int before = content::MapCount();
  Write(dir.path() / "mods" / "maps.json", std::string(R"({"maps": [
      {"id": "Quarry", )") + kMapFields + R"(, "surface": "gravel", "earth": "earth", "wallLook": "rock_red", "pieces": [
         {"kind": "block", "at": [0, 1], "size": [4, 2], "look": "concrete"}]},
      {"id": "Broken", )" + kMapFields + R"(, "surface": "lava"},
      {"id": "Desert", )" + kMapFields + R"(, "wallLook": "sandstone"}]})");
  world->AddSystem<eng::PhysicsWorld>();
  content::RegisterMapTemplates(*world);
  // Three rows add only one map: Quarry is new, Broken is refused, and Desert takes the place of a
  // map the game already has.
  ASSERT_EQ(content::MapCount(), before + 1);
  EXPECT_EQ(content::MapId(before), "Quarry");
  EXPECT_EQ(content::MapNames(before)[game::kEnglish], "Quarry") << "a map with no texts is called by its identifier";
  EXPECT_TRUE(log.Contains("maps.json: row 1 (map Broken): field \"surface\": no tile look of that name; row dropped", LogLevel::Warning));
  // A row with a game map's id replaces that map where it is, so a stored choice of it still holds.
  EXPECT_EQ(content::MapId(3), "Desert");
  // The 100 and the empty list of pieces come from the mod's row. A map is replaced as a whole,
  // unlike a text, where the languages left out stay as the game has them.
  EXPECT_EQ(content::Maps()[3].groundWidth, 100.f);
  EXPECT_TRUE(content::Maps()[3].pieces.empty());
  eng::GameObject* map = world->Instantiate(world->resources().LoadTemplate(content::MapTemplatePath(before)), glm::vec3(0.f));
  ASSERT_NE(map, nullptr);
  Step(5);
  EXPECT_NE(content::MapThumbnail(before), nullptr);
}

TEST(EffectRows, ABadRowIsDroppedAndEveryEffectTheGamePlaysHasARow) {
  eng::LogCapture log;
  std::vector<content::EffectRow> rows;
  content::ReadEffectRows(Parse("effects.json", R"({"effects": [
      {"path": "VFX/GrenadeExp", "pixelsPerUnit": 45, "playSeconds": 0.8, "seconds": 0.8, "fadeFrom": 0.6, "sortingOrder": 60,
       "look": {"width": 64, "height": 64, "frames": 4, "palette": "fire", "blobs": 6}},
      {"path": "VFX/Short", "pixelsPerUnit": 45, "playSeconds": 2, "seconds": 1, "fadeFrom": 0.6, "sortingOrder": 60,
       "look": {"width": 64, "height": 64, "frames": 4}},
      {"path": "VFX/Huge", "pixelsPerUnit": 45, "playSeconds": 1, "seconds": 1, "fadeFrom": 0.6, "sortingOrder": 60,
       "look": {"width": 100000, "height": 64, "frames": 4}},
      {"path": "VFX/Plum", "pixelsPerUnit": 45, "playSeconds": 1, "seconds": 1, "fadeFrom": 0.6, "sortingOrder": 60,
       "look": {"width": 64, "height": 64, "frames": 4, "palette": "plum"}}
  ]})"),
                          rows);
  // Only the first row holds up. VFX/Short, for instance, plays for 2 seconds but lasts only 1, so
  // it would vanish before it had finished.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].look.blobs, 6);
  EXPECT_EQ(rows[0].look.turbulence, content::EffectLook{}.turbulence) << "left out: the default";
  EXPECT_TRUE(log.Contains("effects.json: row 1 (VFX/Short): field \"seconds\": shorter than playSeconds; row dropped", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("effects.json: row 2 (VFX/Huge): field \"look.width\": out of range; row dropped", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("effects.json: row 3 (VFX/Plum): field \"look.palette\"", LogLevel::Warning));
  const int added = content::AddMissingEffects(rows);
  // One less than the number of effects played, because VFX/GrenadeExp already has its row and
  // must not get a second.
  EXPECT_EQ(added, int(content::EffectPathsPlayed().size()) - 1);
  // Exactly one row for each path: none would leave an effect without a picture, and two would
  // mean that a fallback was added beside a real row.
  for (const std::string& path : content::EffectPathsPlayed())
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](const content::EffectRow& r) { return r.path == path; }), 1) << path;
  EXPECT_TRUE(log.Contains("No effect \"VFX/SmokeVfx\" in effects.json; it shows as a plain burst", LogLevel::Error));
  // The game's own file gives every one of them.
  log.Clear();
  // The log was cleared first because the fallbacks above wrote the same kind of message. Equal
  // counts and no such message mean that the game's own file needs no fallback.
  EXPECT_EQ(content::EffectRows().size(), content::EffectPathsPlayed().size());
  EXPECT_FALSE(log.Contains("No effect \""));
}

}  // namespace
