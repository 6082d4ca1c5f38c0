// The item files: a player's mods add items of every kind without touching the game's own or
// blocks.json, bad rows are dropped with a message naming file, row and field, and a missing game
// file leaves the game running without its items.
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/blades/BladeTemplates.h"
#include "content/blocks/BlockTemplates.h"
#include "content/cars/CarTemplates.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/catalogue/ItemFiles.h"
#include "content/explosives/ExplosiveTemplates.h"
#include "content/guns/GunRows.h"
#include "content/ragdolls/RagdollBuild.h"
#include "content/scenes/GameScene.h"
#include "engine/core/GameData.h"
#include "game/health/PlayerHP.h"
#include "game/items/BlockConnection.h"
#include "game/items/CarMove.h"
#include "game/items/GrenedeConnection.h"
#include "game/items/GunConnection.h"
#include "game/items/KnifeDamage.h"
#include "tests/game/BlocksOnDisk.h"
#include "tests/game/ItemSceneFixture.h"
#include "tests/game/PanelFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Missing parent folders are made first, so a test can write straight into mods/pack. Binary mode
// keeps each byte as given, and the temporary stream closes at the end of the statement, so the
// file is complete before the next load reads it.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Throws on text that is not JSON, so it suits only files that are expected to be whole.
json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

// The game's own files copied to a folder of the test's, which the game reads instead; the tables
// are read again from the real folder afterwards.
class GameFilesCopy {
 public:
  // Only points the game at the copy. The tables keep what they held until the next load, which
  // lets a test damage a file first.
  GameFilesCopy() : original_(eng::GameData::Folder()) {
    // Just the .json files directly in the folder are copied; subfolders are not entered.
    for (const auto& e : fs::directory_iterator(original_))
      if (e.path().extension() == ".json") fs::copy_file(e.path(), dir_.path() / e.path().filename());
    eng::GameData::SetFolder(dir_.path());
  }
  // The folder has to be set back before the load, or the tables would be filled from the copy
  // again. The copy itself still exists here, because members are destroyed after this body has
  // run.
  ~GameFilesCopy() {
    eng::GameData::SetFolder(original_);
    content::LoadItemFiles();
  }
  const fs::path& path() const { return dir_.path(); }

 private:
  // Whatever folder was in use when the copy was made. For a copy made inside another one that is
  // the outer copy, so nested copies unwind one step at a time.
  fs::path original_;
  test::TempDir dir_;
};

// Being a set, it counts items that share a record once. Comparing it before and after a load
// therefore shows whether a mod brought in a record number of its own.
std::set<int> RecordNumbers() {
  std::set<int> out;
  for (const game::Block& b : content::InitialBlocks()) out.insert(int(b.BlockName));
  return out;
}

// Each test gets a fresh fixture object, and with it an undamaged copy of the game's files. The
// usual course is to write or spoil files, call Load, then look at the tables, the log and the
// objects built.
class ItemFilesTest : public test::PanelFixture {
 protected:
  /// The game's row of `item` in `file` as a mod's new item `id` (no number: it shares record 0).
  json ModRowFrom(const std::string& file, const std::string& item, const std::string& id) {
    // The parsed document is held in a variable because the loop walks a reference into it; a
    // temporary would be gone before the first row.
    const json all = ReadJson(game.path() / file);
    // Each row is taken by value, so it can be renamed and trimmed here without touching the
    // document.
    for (json row : all["rows"])
      if (row["item"] == item) {
        row["item"] = id;
        // Both keys would tie the new item to a game item's record, and a mod row that claims one
        // is refused.
        row.erase("number");
        row.erase("record");
        return row;
      }
    // This failure does not stop the test, since a function that returns a value cannot use the
    // fatal macros. The caller goes on with a null row.
    ADD_FAILURE() << item << " not in " << file;
    return {};
  }
  // Writes directly under mods and replaces an earlier file of the same name. Files in a subfolder
  // such as mods/pack are left alone.
  void WriteMod(const std::string& file, const json& rows) { Write(dir.path() / "mods" / file, json{{"rows", rows}}.dump()); }
  // The tables come first and the templates second, so that what gets registered follows the rows
  // just read. Pointers to entries should be looked up again after each call.
  void Load() {
    content::LoadItemFiles(dir.path());
    content::RegisterTemplates(*world);
  }
  // Gives null when there is no template at the entry's path, so a test can report that instead of
  // instantiating nothing. Everything is built at the origin.
  eng::GameObject* Build(const content::CatalogueEntry& e) {
    eng::TemplateRef t = world->resources().LoadTemplate(std::string(e.templatePath));
    return t ? world->Instantiate(t, glm::vec3(0.f)) : nullptr;
  }

  // The name is also that of a namespace. Writing game::Block still works inside this class,
  // because a name before :: is looked up only among namespaces and types.
  GameFilesCopy game;
};

struct NewItem {
  const char* file;
  const char* like;  // the game's item the mod's row copies
  const char* kind;
  // Tells from its components whether the finished object really is of the kind asked for; a
  // ragdoll is recognised by having one PlayerHP for each part.
  std::function<bool(eng::GameObject&)> built;
};

TEST_F(ItemFilesTest, AModsNewItemOfEveryKindAppearsInTheCatalogueAndIsBuiltWhileBlocksJsonKeepsTheGamesNumbers) {
  // Both values are taken before the first mod is loaded, so every case is measured against the
  // game alone.
  const size_t gameCards = content::CatalogueTable().size();
  const std::set<int> numbers = RecordNumbers();
  const NewItem cases[] = {
      {"guns.json", "AWP", "Gun", [](eng::GameObject& go) { return go.GetComponent<game::GunConnection>() != nullptr; }},
      {"blades.json", "Machete", "Blade", [](eng::GameObject& go) { return go.GetComponent<game::KnifeDamage>() != nullptr; }},
      {"building_blocks.json", "StoneBlockBig", "Block",
       [](eng::GameObject& go) { return go.GetComponent<game::BlockConnection>() != nullptr; }},
      {"explosives.json", "GRENADE", "Explosive",
       [](eng::GameObject& go) { return go.GetComponent<game::GrenedeConnection>() != nullptr; }},
      {"cars.json", "CarCornette", "Car", [](eng::GameObject& go) { return go.GetComponent<game::CarMove>() != nullptr; }},
      {"ragdolls.json", "Shrek", "Ragdoll",
       [](eng::GameObject& go) { return go.GetComponentsInChildren<game::PlayerHP>().size() == size_t(content::kRagdollPartCount); }},
  };
  for (const NewItem& c : cases) {
    SCOPED_TRACE(c.file);
    // The catalogue file is overwritten in each case, but the kind's own file has a different name
    // each time. Without this, rows of earlier cases would be read again.
    fs::remove_all(dir.path() / "mods");
    const std::string id = std::string("Mod") + c.like;
    WriteMod(c.file, json::array({ModRowFrom(c.file, c.like, id)}));
    WriteMod("catalogue.json", json::array({{{"item", id}, {"name", "Modded"}, {"kind", c.kind}}}));
    Load();
    const content::CatalogueEntry* e = content::FindCatalogueItem(id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(content::CatalogueTable().size(), gameCards + 1);
    // Compares addresses, so the entry found by name must be the very last element of the table
    // and not an equal one elsewhere.
    EXPECT_EQ(&content::CatalogueTable().back(), e);  // after the game's own cards
    // An item without a number takes this shared value instead of one of its own, and its card is
    // open from the start.
    EXPECT_EQ(e->name, game::BlocksNames::unlockOnStart);
    EXPECT_TRUE(e->unlocked);
    EXPECT_EQ(e->displayName, "Modded");
    // For the first case this is "Items/Guns/ModAWP": the kind with an s added, then the item's
    // id.
    EXPECT_EQ(e->templatePath, std::string("Items/") + c.kind + "s/" + id);
    EXPECT_EQ(RecordNumbers(), numbers);
    eng::GameObject* go = Build(*e);
    ASSERT_NE(go, nullptr);
    // rfind with position 0 is a test for a prefix, so the object's name may carry something after
    // the id.
    EXPECT_EQ(go->name.rfind(id, 0), 0u) << go->name;
    EXPECT_TRUE(c.built(*go));
    // The game's own item of that kind is still there as it was.
    ASSERT_NE(content::FindCatalogueItem(c.like), nullptr);
    EXPECT_NE(Build(*content::FindCatalogueItem(c.like)), nullptr);
    // The log is not emptied between cases, so a warning from one case fails the later ones too.
    // The text after << is evaluated only on failure, when there is an entry to show.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << log.Entries().back().text;
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  }
}

TEST_F(ItemFilesTest, AModGunsOwnValuesReachTheGunItBuilds) {
  json row = ModRowFrom("guns.json", "SCAR", "Nailer");
  row["reloadTime"] = 0.7;
  row["bulletDamage"] = 2.5;
  WriteMod("guns.json", json::array({row}));
  WriteMod("catalogue.json", json::array({{{"item", "Nailer"}, {"kind", "Gun"}}}));
  Load();
  eng::GameObject* gun = Build(*content::FindCatalogueItem("Nailer"));
  ASSERT_NE(gun, nullptr);
  // The reload time is read from the component of the built gun, the damage below from the table
  // row. Together they show that the values pass through both stages.
  EXPECT_FLOAT_EQ(gun->GetComponent<game::GunConnection>()->_reloadTime, 0.7f);
  EXPECT_FLOAT_EQ(content::FindGunRow("Nailer")->bulletDamage, 2.5f);
  // The new row began as a copy of this one, so its old value shows that the change stayed in the
  // copy.
  EXPECT_FLOAT_EQ(content::FindGunRow("SCAR")->reloadTime, 0.12f);
  EXPECT_EQ(content::FindCatalogueItem("Nailer")->displayName, "Nailer");  // no name: its item's
}

struct Refused {
  const char* what;
  // Gets a good gun row and its good card, and damages one or both. The file and field below are
  // what the log must then name.
  std::function<void(json& gun, json& card)> spoil;
  const char* file;
  const char* field;
};

TEST_F(ItemFilesTest, ModRowsThatWouldReplaceAGameItemOrItsNumberOrAreDamagedAreRefusedNamingFileRowAndField) {
  const size_t gameCards = content::CatalogueTable().size();
  const std::set<int> numbers = RecordNumbers();
  const Refused cases[] = {
      {"a game item's name", [](json& g, json& c) { g["item"] = "SCAR", c["item"] = "SCAR"; }, "guns.json", "item"},
      {"a game item's number", [](json& g, json&) { g["number"] = 6; }, "guns.json", "number"},
      {"a game item's record", [](json& g, json&) { g["record"] = "SCAR"; }, "guns.json", "record"},
      {"a word for a number", [](json& g, json&) { g["reloadTime"] = "fast"; }, "guns.json", "reloadTime"},
      {"no mass at all", [](json& g, json&) { g.erase("mass"); }, "guns.json", "mass"},
      {"a shape of no kind", [](json& g, json&) { g["parts"][0]["shape"] = "Blob"; }, "guns.json", "parts[0].shape"},
      {"a path in its name", [](json& g, json& c) { g["item"] = "../Guns/SCAR", c["item"] = "../Guns/SCAR"; }, "guns.json", "item"},
      {"a card with no gun row", [](json&, json& c) { c["item"] = "Nothing"; }, "catalogue.json", "kind"},
      {"a card of no kind", [](json&, json& c) { c["kind"] = "Spaceship"; }, "catalogue.json", "kind"},
      {"a card of a game item", [](json&, json& c) { c["item"] = "AWP"; }, "catalogue.json", "item"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    // A capture for this case alone, so a message from an earlier case cannot pass for this one's.
    eng::LogCapture caseLog;
    json gun = ModRowFrom("guns.json", "SCAR", "Bad"), card = {{"item", "Bad"}, {"kind", "Gun"}};
    c.spoil(gun, card);
    // The bad row first; a good one after it in the same files still loads.
    WriteMod("guns.json", json::array({gun, ModRowFrom("guns.json", "AK47", "Good")}));
    WriteMod("catalogue.json", json::array({card, {{"item", "Good"}, {"kind", "Gun"}}}));
    Load();
    // Rows are counted from 1 in messages. The text stops at the bracket because some cases change
    // the item name that follows it.
    const std::string message = std::string(c.file) + ": row 1 (";
    bool named = false;
    for (const eng::LogEntry& entry : caseLog.Entries()) {
      const std::string& line = entry.text;
      // All the pieces must stand in one log line; spread over several entries they do not count.
      named = named || (line.find(message) != std::string::npos && line.find(std::string("field \"") + c.field + "\"") != std::string::npos &&
                        line.find("row dropped") != std::string::npos);
    }
    EXPECT_TRUE(named) << (caseLog.Entries().empty() ? "" : caseLog.Entries().front().text);
    EXPECT_NE(content::FindCatalogueItem("Good"), nullptr);
    // Only the good card is added. The bad one is missing even where just its gun row was spoiled,
    // because a card whose row was dropped goes as well.
    EXPECT_EQ(content::CatalogueTable().size(), gameCards + 1);
    EXPECT_EQ(RecordNumbers(), numbers);
    // The game's own guns are untouched.
    EXPECT_FLOAT_EQ(content::FindGunRow("SCAR")->reloadTime, 0.12f);
    EXPECT_EQ(content::FindCatalogueItem("SCAR")->name, game::BlocksNames::SCAR);
    EXPECT_EQ(content::FindCatalogueItem("AWP")->templatePath, "Items/Guns/AWP");
  }
}

TEST_F(ItemFilesTest, AModItemOfFlatOrTinyShapesIsBuiltWithoutACrash) {
  // Within every limit, and yet no area: a car of points on a line, a blade and a block at their least.
  json car = ModRowFrom("cars.json", "CarAventodor", "FlatCar");
  // Three points with the same y enclose no area, and the four cabin points below all coincide.
  car["hull"] = json::array({{-1, 0}, {0, 0}, {1, 0}});
  car["cabin"] = json::array({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
  json blade = ModRowFrom("blades.json", "Knife", "Needle");
  blade["blade"] = json::array({0.001, 0.001});
  blade["handle"] = json::array({0.001, 0.001});
  blade["tipDrop"] = 4;
  json block = ModRowFrom("building_blocks.json", "PFVillagePropsStairsX40", "Sliver");
  block["size"] = json::array({0.05, 0.05});
  block["steps"] = 64;
  WriteMod("cars.json", json::array({car}));
  WriteMod("blades.json", json::array({blade}));
  WriteMod("building_blocks.json", json::array({block}));
  WriteMod("catalogue.json", json::array({{{"item", "FlatCar"}, {"kind", "Car"}}, {{"item", "Needle"}, {"kind", "Blade"}},
                                          {{"item", "Sliver"}, {"kind", "Block"}}}));
  Load();
  // Looking each item up again with a fatal check matters here, since the next line dereferences
  // the entry.
  for (const char* id : {"FlatCar", "Needle", "Sliver"}) {
    SCOPED_TRACE(id);
    ASSERT_NE(content::FindCatalogueItem(id), nullptr);
    EXPECT_NE(Build(*content::FindCatalogueItem(id)), nullptr);
  }
  // All three were built at the same point, so the physics also has to cope with these shapes
  // overlapping.
  Step(30);  // they fall and land as any item does
  // Their card pictures are painted too.
  EXPECT_NE(content::CarCardPicture(*world, "FlatCar"), nullptr);
  // Blades are asked for by template path, cars and blocks by item id.
  EXPECT_NE(content::BladeCardPicture(*world, "Items/Blades/Needle"), nullptr);
  EXPECT_NE(content::BlockCardPicture(*world, "Sliver"), nullptr);
}

TEST_F(ItemFilesTest, AModFileThatIsNotJsonIsNamedAndTheOtherModsLoad) {
  // Cut off in the middle of a row, so the parser fails on the file as a whole and there is no
  // single row to drop.
  Write(dir.path() / "mods" / "guns.json", "{\"rows\": [{\"item\": ");
  // Lies one folder deeper, which also shows that mods are read from subfolders.
  Write(dir.path() / "mods" / "pack" / "guns.json", json{{"rows", json::array({ModRowFrom("guns.json", "AWP", "Packed")})}}.dump());
  Write(dir.path() / "mods" / "pack" / "catalogue.json", R"({"rows": [{"item": "Packed", "kind": "Gun"}]})");
  Load();
  // The full path is required, because several files called guns.json are read in this test.
  EXPECT_TRUE(log.Contains((dir.path() / "mods" / "guns.json").string(), eng::LogLevel::Error));
  EXPECT_NE(content::FindCatalogueItem("Packed"), nullptr);
  EXPECT_NE(Build(*content::FindCatalogueItem("Packed")), nullptr);
}

TEST_F(ItemFilesTest, ABadRowOfTheGamesOwnFileIsDroppedWithItsCardAndTheRestLoads) {
  json guns = ReadJson(game.path() / "guns.json");
  // The messages below depend on this position: index 2 is row 3. If the game's file is reordered,
  // the test stops here instead of spoiling another gun.
  ASSERT_EQ(guns["rows"][2]["item"], "AWP");
  guns["rows"][2]["mass"] = -1;
  Write(game.path() / "guns.json", guns.dump());
  Load();
  EXPECT_TRUE(log.Contains("guns.json: row 3 (AWP): field \"mass\"", eng::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("(AWP): field \"kind\"", eng::LogLevel::Warning));  // its card goes too
  EXPECT_EQ(content::FindGunRow("AWP"), nullptr);
  EXPECT_EQ(content::FindCatalogueItem("AWP"), nullptr);
  // The game's file has seven guns and one was dropped. This number has to follow when a gun is
  // added to that file.
  EXPECT_EQ(content::GunRows().size(), 6u);
  EXPECT_NE(content::FindCatalogueItem("KAR98K"), nullptr);
  EXPECT_FALSE(world->resources().HasTemplate("Items/Guns/AWP"));
}

TEST_F(ItemFilesTest, EveryFieldOfEveryGameRowDamagedDropsThatRowNamingTheFieldAndNothingElse) {
  // No field takes an object, so putting one in any field is damage the reader must name.
  const char* files[] = {"catalogue.json", "guns.json", "blades.json", "explosives.json", "building_blocks.json", "cars.json", "ragdolls.json"};
  const size_t cards = content::CatalogueTable().size();
  int damaged = 0;
  for (const char* name : files) {
    // Kept unspoiled through both loops: each damaged version starts as a copy of it, and the file
    // is put back from it at the end.
    const json original = ReadJson(game.path() / name);
    // The first and the last row of each file: every field of its kind, in two rows.
    for (size_t i : {size_t(0), original["rows"].size() - 1}) {
      for (const auto& [field, value] : original["rows"][i].items()) {
        if (field == "about") continue;  // words for people, never read
        SCOPED_TRACE(std::string(name) + " row " + std::to_string(i + 1) + " " + field);
        json spoiled = original;
        // One field is replaced at a time, so the field named in the message can only come from
        // this change.
        spoiled["rows"][i][field] = json{{"x", 1}};
        Write(game.path() / name, spoiled.dump());
        eng::LogCapture caseLog;
        // Only the tables are read again; nothing is built here, so the templates are not
        // registered anew.
        content::LoadItemFiles();
        // Index 0 in guns.json gives "guns.json: row 1 (".
        const std::string where = std::string(name) + ": row " + std::to_string(i + 1) + " (";
        bool named = false;
        for (const eng::LogEntry& e : caseLog.Entries())
          named = named || (e.text.find(where) != std::string::npos && e.text.find("field \"" + field + "\"") != std::string::npos);
        EXPECT_TRUE(named);
        // Taken from the undamaged document, because the field spoiled in this round may be the
        // item name itself.
        const std::string item = original["rows"][i]["item"];
        // Its card goes (the free blades share one record, so the others keep theirs); no other card does.
        EXPECT_EQ(content::FindCatalogueItem(item), nullptr);
        EXPECT_EQ(content::CatalogueTable().size(), cards - 1);
        ++damaged;
      }
    }
    // Without this the next file's rounds would also miss the card lost here, and the count of
    // cards - 1 would no longer hold.
    Write(game.path() / name, original.dump());
  }
  // Guards against loops that pass because they had next to nothing to damage.
  EXPECT_GT(damaged, 120);
}

TEST_F(ItemFilesTest, AModCannotChangeTheRagdollsBuildOnlyAddRagdollsToIt) {
  // Read before the mod is loaded, so the comparison holds whatever health the game's file gives
  // the head.
  const float headHp = content::HurtSpec(content::RagdollPart::Head).maxHp;
  json parts = ReadJson(game.path() / "ragdolls.json")["parts"];
  for (json& p : parts) p["maxHp"] = 1000000;
  // Written out in full because WriteMod can only produce a file with rows, and this one needs
  // parts beside them.
  Write(dir.path() / "mods" / "ragdolls.json",
        json{{"parts", parts}, {"rows", json::array({{{"item", "Tough"}, {"look", "Ogre"}}})}}.dump());
  WriteMod("catalogue.json", json::array({{{"item", "Tough"}, {"kind", "Ragdoll"}}}));
  Load();
  EXPECT_TRUE(log.Contains("\"parts\" is not read", eng::LogLevel::Warning));
  EXPECT_FLOAT_EQ(content::HurtSpec(content::RagdollPart::Head).maxHp, headHp);
  // The refused parts cost the mod only a warning; the rows in the same file still count.
  EXPECT_NE(content::FindCatalogueItem("Tough"), nullptr);
}

TEST_F(ItemFilesTest, TheRagdollsBuildIsWholeOrTheGameHasNoRagdolls) {
  json file = ReadJson(game.path() / "ragdolls.json");
  file["parts"].erase(1);  // no head
  Write(game.path() / "ragdolls.json", file.dump());
  Load();
  EXPECT_TRUE(log.Contains("no good row of part Head", eng::LogLevel::Error));
  // One missing part empties the whole table, and the ragdolls' cards go with it, while the guns
  // stay.
  EXPECT_TRUE(content::RagdollRows().empty());
  EXPECT_EQ(content::FindCatalogueItem("Scientist"), nullptr);
  EXPECT_NE(content::FindCatalogueItem("SCAR"), nullptr);
}

struct Missing {
  const char* file;
  const char* gone;  // an item the game has no more
  // Null for the catalogue file, because without it no item of any kind has a card.
  const char* kept;  // one it still has
};

TEST_F(ItemFilesTest, AMissingOrUnreadableGameFileIsAnErrorNamingItAndTheOtherKindsLoad) {
  const Missing cases[] = {
      {"guns.json", "SCAR", "Knife"},          {"blades.json", "Knife", "SCAR"},       {"cars.json", "CarAventodor", "GRENADE"},
      {"explosives.json", "GRENADE", "Shrek"}, {"ragdolls.json", "Shrek", "StBlockBig"}, {"building_blocks.json", "StBlockBig", "AWP"},
      {"catalogue.json", "SCAR", nullptr},
  };
  for (const Missing& c : cases) {
    for (bool garbage : {false, true}) {
      SCOPED_TRACE(std::string(c.file) + (garbage ? " garbage" : " missing"));
      // Nested inside the fixture's own copy. At the end of each round its destructor returns to
      // that one, so every case starts from a full set of files.
      GameFilesCopy copy;
      eng::LogCapture caseLog;
      // The length is given so that exactly these six bytes are written, which no JSON parser
      // accepts.
      if (garbage) Write(copy.path() / c.file, std::string("\x89PNG\r\n", 6));
      else fs::remove(copy.path() / c.file);
      Load();
      EXPECT_TRUE(caseLog.Contains((copy.path() / c.file).string(), eng::LogLevel::Error));
      EXPECT_EQ(content::FindCatalogueItem(c.gone), nullptr);
      if (c.kept) {
        EXPECT_NE(content::FindCatalogueItem(c.kept), nullptr);
      }
    }
  }
}

// The game scene as the player starts it, on files of the test's.
class ItemFilesScene : public test::ItemScene {
 protected:
  // Left empty on purpose: the base would open the game at once, before a test has set
  // prepareFolder or removed a file. Each test calls Open itself, and the inherited TearDown still
  // closes.
  void SetUp() override {}
  // Searches by template path, because items without a number share one block name and Card could
  // not tell them apart.
  game::CreateItem* CardOf(const std::string& path) {
    for (game::CreateItem* b : world->FindObjectsOfType<game::CreateItem>())
      if (b->_path == path) return b;
    return nullptr;
  }
};

TEST_F(ItemFilesScene, AModsGunHasItsCardOnTheGunsPageAndSpawnsFromIt) {
  // Open calls this after making the fresh data folder and before the app starts, so the mod is
  // already in place when the game first reads its items.
  prepareFolder = [](const fs::path& folder) {
    json row;
    const json all = ReadJson(eng::GameData::File("guns.json"));
    for (json r : all["rows"])
      if (r["item"] == "MINIGUN") row = r;
    row["item"] = "GardenHose";
    row.erase("number");
    row["reloadTime"] = 0.33;
    Write(folder / "mods" / "hose" / "guns.json", json{{"rows", json::array({row})}}.dump());
    Write(folder / "mods" / "hose" / "catalogue.json", R"({"rows": [{"item": "GardenHose", "name": "Garden Hose", "kind": "Gun"}]})");
  };
  Open(0, {1920, 720});  // wide enough to show the eighth card of the page
  ShowPage(content::ItemKind::Gun);
  Step(5);
  game::CreateItem* card = CardOf("Items/Guns/GardenHose");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->gameObject().activeInHierarchy());
  EXPECT_FALSE(card->_isLock);
  // With RP_SHOT set, the page is saved under that name with ".page.png" added, and the spawned
  // gun later under the name itself.
  if (const char* shot = std::getenv("RP_SHOT")) Shot(std::string(shot) + ".page.png");
  Drag(Centre(card->gameObject()), ScreenOf({0.f, 3.f}));
  eng::GameObject* gun = card->spawnedObject.Get();
  ASSERT_NE(gun, nullptr);
  EXPECT_FLOAT_EQ(gun->GetComponent<game::GunConnection>()->_reloadTime, 0.33f);
  // Spawning it counts on the shared free record and leaves every game item's record as it was.
  const std::vector<game::Block> onDisk = test::BlocksOnDisk(*world, dir->path());
  // Counting distinct numbers shows that spawning the mod's gun added no record of its own to the
  // file.
  std::set<int> numbers;
  for (const game::Block& b : onDisk) numbers.insert(int(b.BlockName));
  EXPECT_EQ(numbers.size(), size_t(game::kBlocksNamesCount));
  if (const char* shot = std::getenv("RP_SHOT")) Shot(shot);
  // The game is shut down before the tables are read again, so nothing running still relies on the
  // old entries. TearDown closes once more, which does nothing when no app is left.
  Close();
  content::LoadItemFiles();
}

TEST_F(ItemFilesScene, WithoutTheCatalogueFileTheGameStartsWithAnEmptyCatalogueAndKeepsThePlayersRecords) {
  // Lives until the end of the test, after Close, so the tables are refilled only when the game
  // has stopped.
  GameFilesCopy copy;
  fs::remove(copy.path() / "catalogue.json");
  prepareFolder = [](const fs::path& folder) {
    // Record 6 is the SCAR and 22 the TVhead. Their values are distinctive, so the checks below
    // can tell kept records from fresh ones.
    Write(folder / "blocks.json",
          R"({"blocks": [{"BlockName": 6, "IsUnlock": true, "HowUnclock": 2, "CostToUnlock": 0, "HowOftenAds": 4, "HowMuchWasSpawn": 7},
                         {"BlockName": 22, "IsUnlock": true, "HowUnclock": 1, "CostToUnlock": 100, "HowOftenAds": 0, "HowMuchWasSpawn": 2}]})");
  };
  Open(0);
  Step(30);
  EXPECT_TRUE(log.Contains((copy.path() / "catalogue.json").string(), eng::LogLevel::Error));
  EXPECT_TRUE(content::CatalogueTable().empty());
  EXPECT_TRUE(world->FindObjectsOfType<game::CreateItem>().empty());
  const auto scar = test::BlockOnDisk(*world, dir->path(), game::BlocksNames::SCAR);
  const auto tv = test::BlockOnDisk(*world, dir->path(), game::BlocksNames::TVhead);
  // Both records must be found before they are dereferenced. That they survive with no cards shows
  // that saving does not depend on the catalogue.
  ASSERT_TRUE(scar && tv) << "the player's records are still on disk";
  EXPECT_EQ(scar->HowMuchWasSpawn, 7);
  EXPECT_TRUE(tv->IsUnlock);
  Close();
}

}  // namespace
