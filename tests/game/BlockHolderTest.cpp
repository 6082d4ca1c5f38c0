/*
 * Checks how the catalogue store loads, mends, changes and saves its list of records in
 * blocks.json. Most tests put bytes at File(), build a store with MakeStore, which loads while the
 * component is being added, and then compare `_blocks`, the captured log and the folder. Saves are
 * handed to the world's save queue, so a test waits on `world->saves()` before it reads the disk.
 * MakeWorld stands for the next run of the game: a new world over the same data folder.
 * BlockHolder::Instance is shared by all stores, so a second store in the same world does not
 * load.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "game/catalogue/BlockHolder.h"
#include "tests/support/WorldFixture.h"

using game::Block;
using game::BlockHolder;
using game::BlocksNames;
using game::BlockWayToUnclock;
namespace fs = std::filesystem;

namespace {

// The arguments fill Block by position, in the order the file writes its members: BlockName,
// IsUnlock, HowUnclock, CostToUnlock, HowOftenAds, HowMuchWasSpawn. The last three are plain ints,
// so a swapped pair would still compile.
Block Rec(BlocksNames n, bool unlock, BlockWayToUnclock way, int cost, int often, int spawned) {
  return Block{n, unlock, way, cost, often, spawned};
}

// One record for each way to unlock. Tests refer to these by index (0 SCAR, 1 TVhead, 2 Shrek), so
// a change of order here changes what they expect.
std::vector<Block> SceneList() {
  return {Rec(BlocksNames::SCAR, true, BlockWayToUnclock::useForAds, 0, 3, 1),
          Rec(BlocksNames::TVhead, false, BlockWayToUnclock::crystals, 100, 0, 0),
          Rec(BlocksNames::Shrek, false, BlockWayToUnclock::rewardAds, 0, 0, 0)};
}

// Binary mode keeps line ends and zero bytes exactly as given. The stream closes on return, so the
// bytes are in the file before a store is made.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

class BlockHolderTest : public test::WorldFixture {
 protected:
  fs::path File() const { return dir.path() / "blocks.json"; }
  // The returned pointer belongs to the world and dies with it, so it must not be used after
  // MakeWorld or `world.reset()`. Loading is finished on return: tests check the log and `_blocks`
  // without a Step.
  BlockHolder* MakeStore(std::vector<Block> list = SceneList()) {
    return world->CreateObject("Store")->AddComponent<BlockHolder>(std::move(list));
  }
  // Counts matching entries where `log.Contains` would only tell that there is one, so a save made
  // twice shows up.
  int InfoCount(std::string_view text) const {
    int n = 0;
    for (auto& e : log.Entries()) n += e.level == eng::LogLevel::Info && e.text.find(text) != std::string::npos;
    return n;
  }
};

// A missing file is an ordinary first start: a warning and not an error, the scene's list in use,
// and nothing written until something asks for a save.
TEST_F(BlockHolderTest, FirstStartWithoutFileWarnsAndKeepsSceneList) {
  BlockHolder* store = MakeStore();
  EXPECT_TRUE(log.Contains("Файл с данными не найден по пути: " + File().string(), eng::LogLevel::Warning));
  EXPECT_EQ(store->_blocks, SceneList());
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(BlockHolder::Instance.Get(), store);
}

TEST_F(BlockHolderTest, SaveWritesTheIndentedLayoutWithEnumsAsIntegers) {
  BlockHolder* store = MakeStore({Rec(BlocksNames::SCAR, true, BlockWayToUnclock::useForAds, 0, 3, 2),
                                  Rec(BlocksNames::TVhead, false, BlockWayToUnclock::crystals, 100, 0, 0)});
  ASSERT_TRUE(store->Save());
  // `Save` returning true does not mean the file is there yet; the writing is finished only after
  // this wait.
  world->saves().Wait();
  // The text is compared byte for byte: four spaces a level, members in a fixed order, no line end
  // after the last brace. The enums go out as numbers, SCAR as 6 and useForAds as 2, so
  // renumbering either enum would change the meaning of files players already have.
  const std::string expected =
      "{\n"
      "    \"blocks\": [\n"
      "        {\n"
      "            \"BlockName\": 6,\n"
      "            \"IsUnlock\": true,\n"
      "            \"HowUnclock\": 2,\n"
      "            \"CostToUnlock\": 0,\n"
      "            \"HowOftenAds\": 3,\n"
      "            \"HowMuchWasSpawn\": 2\n"
      "        },\n"
      "        {\n"
      "            \"BlockName\": 22,\n"
      "            \"IsUnlock\": false,\n"
      "            \"HowUnclock\": 1,\n"
      "            \"CostToUnlock\": 100,\n"
      "            \"HowOftenAds\": 0,\n"
      "            \"HowMuchWasSpawn\": 0\n"
      "        }\n"
      "    ]\n"
      "}";
  // A file that is missing reads as "" here and fails the comparison with a readable message.
  EXPECT_EQ(eng::Files::Read(File()).value_or(""), expected);
  EXPECT_TRUE(log.Contains("Данные сохранены по пути: " + File().string(), eng::LogLevel::Info));
}

TEST_F(BlockHolderTest, NextRunLoadsTheSavedListAndKeepsTheSceneRecordsTheFileLacks) {
  std::vector<Block> saved = {Rec(BlocksNames::Shrek, true, BlockWayToUnclock::rewardAds, 0, 0, 7)};
  // There is no wait after this save, so the test also relies on the old world finishing its
  // queued writes before the new one loads.
  MakeStore(saved)->Save();
  MakeWorld();
  EXPECT_FALSE(BlockHolder::Instance);
  // Drops the first store's messages, among them its missing-file warning, so that what follows is
  // about the second load alone.
  log.Clear();
  BlockHolder* store = MakeStore(SceneList());
  // A file from before SCAR and TVhead were in the catalogue: they keep the scene's records, and
  // the next save writes them too.
  std::vector<Block> expected = {saved[0], SceneList()[0], SceneList()[1]};
  // The file's records come first in the file's order, then the scene records it lacks in the
  // scene's order: Shrek, SCAR, TVhead. Shrek's spawn count of 7 shows that the file wins over the
  // scene.
  EXPECT_EQ(store->_blocks, expected);
  EXPECT_TRUE(log.Contains("2 catalogue item(s) had no record", eng::LogLevel::Info));
  EXPECT_TRUE(log.Contains("Данные загружены из файла: " + File().string(), eng::LogLevel::Info));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(BlockHolderTest, ReaderAcceptsAnyLayoutMemberOrderAndExtraMembers) {
  WriteFile(File(),
            R"({"version":3,"blocks":[{"HowMuchWasSpawn":4,"HowOftenAds":2,"CostToUnlock":5,)"
            R"("HowUnclock":1,"IsUnlock":false,"BlockName":23,"note":"x"},)"
            "\n\n  {\"BlockName\":0,\"IsUnlock\":true,\"HowUnclock\":0,\"CostToUnlock\":0,\"HowOftenAds\":0,"
            "\"HowMuchWasSpawn\":0}]}");
  BlockHolder* store = MakeStore();
  // Numbers 23 and 0 are SpiderMan and unlockOnStart. Neither is in the scene's list, so both are
  // kept as read and all three scene records follow, five in total.
  std::vector<Block> expected = {Rec(BlocksNames::SpiderMan, false, BlockWayToUnclock::crystals, 5, 2, 4),
                                 Rec(BlocksNames::unlockOnStart, true, BlockWayToUnclock::rewardAds, 0, 0, 0)};
  for (const Block& b : SceneList()) expected.push_back(b);
  EXPECT_EQ(store->_blocks, expected);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

// An empty list is valid data, unlike a file without a list: each scene record is simply missing
// from it and is added, and no file is put aside.
TEST_F(BlockHolderTest, EmptyListInTheFileKeepsTheSceneList) {
  WriteFile(File(), R"({"blocks": []})");
  EXPECT_EQ(MakeStore()->_blocks, SceneList());
  EXPECT_FALSE(fs::exists(dir.path() / "blocks.json.broken-1"));
}

// Damage to the file as a whole, where no list of records can be read from it. Damage inside a
// single record is mended instead, see MendCase.
struct DamagedCase {
  const char* what;
  std::string bytes;
};

// The fixture already derives from gtest's Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BlockHolderDamagedFile : public BlockHolderTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(BlockHolderDamagedFile, IsLoggedKeptAsideAndNeverOverwritten) {
  const std::string bytes = GetParam().bytes;
  WriteFile(File(), bytes);
  BlockHolder* store = MakeStore();
  EXPECT_EQ(store->_blocks, SceneList()) << GetParam().what;
  EXPECT_EQ(BlockHolder::Instance.Get(), store);
  EXPECT_TRUE(log.Contains("Cannot load the catalogue from " + File().string(), eng::LogLevel::Error));
  EXPECT_FALSE(log.Contains("Данные загружены"));
  const fs::path aside = dir.path() / "blocks.json.broken-1";
  EXPECT_TRUE(log.Contains(aside.string(), eng::LogLevel::Error));
  EXPECT_EQ(eng::Files::Read(aside).value_or("<none>"), bytes);
  // The damaged file is moved, not copied, which leaves its name free for the next save.
  EXPECT_FALSE(fs::exists(File()));

  // The next save writes a fresh file; the player's old bytes stay where they were put.
  store->OpenBlock(BlocksNames::Shrek);
  world->saves().Wait();
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_EQ(eng::Files::Read(aside).value_or("<none>"), bytes);
}

// A file with one good record. Cut in half, it stops in the middle of the text and serves as the
// truncated case.
const std::string kGood =
    R"({"blocks":[{"BlockName":6,"IsUnlock":true,"HowUnclock":2,"CostToUnlock":0,"HowOftenAds":3,"HowMuchWasSpawn":1}]})";

// The garbage bytes are given with their length, 11, because they contain zeros at which a plain C
// string would end. The nested lists are well-formed but 200000 deep, which could exhaust the
// stack of a reader that recurses. The oversized file is one byte past the limit. The missing
// comma lies within a record, yet it breaks the syntax of the whole text, so it belongs here and
// not with the mended records.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockHolderDamagedFile,
    ::testing::Values(DamagedCase{"empty file", ""}, DamagedCase{"truncated", kGood.substr(0, kGood.size() / 2)},
                      DamagedCase{"garbage bytes", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11)},
                      DamagedCase{"top level is a list", "[1, 2, 3]"}, DamagedCase{"no blocks member", R"({"items": []})"},
                      DamagedCase{"blocks is not a list", R"({"blocks": {"BlockName": 6}})"},
                      DamagedCase{"deeply nested", std::string(200000, '[') + std::string(200000, ']')},
                      DamagedCase{"larger than any real file", std::string(eng::Files::kMaxPlayerFileBytes + 1, ' ')},
                      DamagedCase{"blocks is damaged", "{\"blocks\": \"\xff\"}"},
                      DamagedCase{"a comma missing", R"({"blocks":[{"BlockName":6 "IsUnlock":true}]})"}));

TEST_F(BlockHolderTest, AFileThatCannotBeReadAtAllIsKeptAsideAndTheGameGoesOn) {
  fs::create_directories(File() / "inside");  // a folder in its place reads as nothing, even for root
  BlockHolder* store = MakeStore();
  EXPECT_EQ(store->_blocks, SceneList());
  EXPECT_TRUE(log.Contains("it cannot be read", eng::LogLevel::Error));
  // The folder is moved aside with its contents, which clears the path for the regular file that
  // the next save writes.
  EXPECT_TRUE(fs::exists(dir.path() / "blocks.json.broken-1" / "inside"));
  store->Save();
  world->saves().Wait();
  EXPECT_TRUE(fs::is_regular_file(File()));
}

TEST_F(BlockHolderTest, SecondDamagedFileIsKeptBesideTheFirst) {
  WriteFile(File(), "first");
  MakeStore();
  // A new world is needed here: in the old one the first store still holds Instance, and a second
  // store would not load the second file at all.
  MakeWorld();
  WriteFile(File(), "second");
  MakeStore();
  EXPECT_EQ(eng::Files::Read(dir.path() / "blocks.json.broken-1").value_or(""), "first");
  // The number goes up to the next free one, so an earlier copy is not overwritten.
  EXPECT_EQ(eng::Files::Read(dir.path() / "blocks.json.broken-2").value_or(""), "second");
}

TEST_F(BlockHolderTest, SaveReplacesTheFileAtomicallyAndLeavesNoTemporaryFiles) {
  BlockHolder* store = MakeStore();
  ASSERT_TRUE(store->Save());
  // This queues a second save without waiting for the first. After the wait below, the file must
  // hold the later state, with TVhead open.
  store->OpenBlock(BlocksNames::TVhead);
  world->saves().Wait();
  int files = 0;
  // `rfind(text, 0) == 0` means the name starts with the text, so a leftover temporary or
  // put-aside file would be counted as well and make the sum more than 1.
  for (auto& e : fs::directory_iterator(dir.path())) files += e.path().filename().string().rfind("blocks.json", 0) == 0;
  EXPECT_EQ(files, 1);
  auto parsed = game::BlockDataFromJson(eng::Files::Read(File()).value_or(""));
  ASSERT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.data.blocks, store->_blocks);
}

TEST_F(BlockHolderTest, FailedWriteKeepsTheOldFileAndTheChangeInMemoryAndReportsNoSave) {
  BlockHolder* store = MakeStore();
  ASSERT_TRUE(store->Save());
  world->saves().Wait();
  const std::string before = eng::Files::Read(File()).value_or("");
  // A folder where the temporary file would go makes the write fail the way a full disk does.
  fs::path tmp = File();
  // This must match the temporary name the file writer uses, with the process id at its end. If
  // that scheme changes, the write will succeed and the test will fail.
  tmp += ".tmp-" + std::to_string(::getpid());
  fs::create_directory(tmp);
  // The first save has already logged its success; without this the check that no save was
  // reported would fail.
  log.Clear();
  store->OpenBlock(BlocksNames::TVhead);
  world->saves().Wait();
  EXPECT_EQ(eng::Files::Read(File()).value_or(""), before);
  // The unlock stays in memory although the write failed, so the player keeps the item for this
  // session and a later save can still store it.
  EXPECT_TRUE(store->FirstRecord(BlocksNames::TVhead)->IsUnlock);
  EXPECT_FALSE(log.Contains("Данные сохранены"));
  EXPECT_GE(log.Count(eng::LogLevel::Error), 1);
  fs::remove(tmp);
}

struct OpenCase {
  const char* what;
  std::vector<Block> before;
  BlocksNames open;
  std::vector<Block> after;
};

class BlockHolderOpenBlock : public BlockHolderTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(BlockHolderOpenBlock, ReplacesEveryMatchingRecordAndSavesOnce) {
  BlockHolder* store = MakeStore(GetParam().before);
  log.Clear();
  store->OpenBlock(GetParam().open);
  world->saves().Wait();
  EXPECT_EQ(store->_blocks, GetParam().after) << GetParam().what;
  // Exactly one save, even when nothing matched: the cases with no record and with an empty list
  // also expect it. With several matches there is still one save, not one for each record.
  EXPECT_EQ(InfoCount("Данные сохранены по пути: "), 1);
  auto parsed = game::BlockDataFromJson(eng::Files::Read(File()).value_or(""));
  ASSERT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.data.blocks, GetParam().after);
}

// What opening leaves of a record, whatever it held before: unlocked, way rewardAds, and price, ad
// interval and spawn count at 0. From kShrekLocked the price 250 and the count 2 are both gone.
const Block kOpenShrek = Rec(BlocksNames::Shrek, true, BlockWayToUnclock::rewardAds, 0, 0, 0);
const Block kScar = Rec(BlocksNames::SCAR, true, BlockWayToUnclock::useForAds, 0, 3, 5);
const Block kShrekLocked = Rec(BlocksNames::Shrek, false, BlockWayToUnclock::crystals, 250, 0, 2);

// Matches are replaced where they stand and the rest is untouched: locked Shrek, SCAR, locked
// Shrek becomes open Shrek, SCAR, open Shrek. An item without a record is not added.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockHolderOpenBlock,
    ::testing::Values(
        OpenCase{"locked crystals item", {kScar, kShrekLocked}, BlocksNames::Shrek, {kScar, kOpenShrek}},
        OpenCase{"no record for the item", {kScar}, BlocksNames::Shrek, {kScar}},
        OpenCase{"empty list", {}, BlocksNames::Shrek, {}},
        OpenCase{"useForAds item turns plain",
                 {kScar},
                 BlocksNames::SCAR,
                 {Rec(BlocksNames::SCAR, true, BlockWayToUnclock::rewardAds, 0, 0, 0)}},
        OpenCase{"two records of one item", {kShrekLocked, kScar, kShrekLocked}, BlocksNames::Shrek,
                 {kOpenShrek, kScar, kOpenShrek}}));

TEST_F(BlockHolderTest, FirstRecordReadsTheFirstOfDuplicatesAndReplaceRecordsCountsMatches) {
  Block second = kShrekLocked;
  // A different price tells the duplicates apart: reading 250 below proves the first one was
  // taken, and 999 would mean the second.
  second.CostToUnlock = 999;
  BlockHolder* store = MakeStore({kScar, kShrekLocked, second});
  EXPECT_EQ(store->FirstRecord(BlocksNames::Shrek)->CostToUnlock, 250);
  EXPECT_FALSE(store->FirstRecord(BlocksNames::AWP).has_value());
  EXPECT_EQ(store->ReplaceRecords(kOpenShrek), 2);
  // With no match the result is 0 and the list does not grow, as the comparison below shows.
  EXPECT_EQ(store->ReplaceRecords(Rec(BlocksNames::AWP, true, BlockWayToUnclock::rewardAds, 0, 0, 0)), 0);
  EXPECT_EQ(store->_blocks, (std::vector<Block>{kScar, kOpenShrek, kOpenShrek}));
}

TEST_F(BlockHolderTest, SecondStoreDestroysItsOwnObjectAndLeavesTheFirstAlone) {
  BlockHolder* first = MakeStore();
  // An extra record marks the first store's list. If the second store replaced or reloaded it, the
  // size at the end would not be 3 + 1.
  first->_blocks.push_back(kScar);
  eng::GameObject* secondObject = world->CreateObject("Second store");
  eng::Ref<eng::GameObject> secondRef(secondObject);
  log.Clear();
  auto* second = secondObject->AddComponent<BlockHolder>(std::vector<Block>{kOpenShrek});
  EXPECT_EQ(BlockHolder::Instance.Get(), first);
  EXPECT_FALSE(log.Contains("Файл с данными"));  // the second store does not load
  EXPECT_EQ(second->_blocks, std::vector<Block>{kOpenShrek});
  // Destruction takes effect in the step, which is why the second store could still be read above.
  Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(BlockHolder::Instance.Get(), first);
  EXPECT_EQ(first->_blocks.size(), SceneList().size() + 1);
}

TEST_F(BlockHolderTest, StoreSurvivesSceneLoadsAndTheNextScenesStoreGoes) {
  int built = 0;
  // Both scenes build their own store, as the counter confirms, so the second load brings a rival
  // to the one that survived.
  auto scene = [&](eng::World& w) {
    ++built;
    w.CreateObject("Store")->AddComponent<BlockHolder>(SceneList());
    w.CreateObject("Scenery");
  };
  world->RegisterScene(0, "Menu", scene);
  world->RegisterScene(1, "Game", scene);
  world->LoadSceneNow(0);
  BlockHolder* first = BlockHolder::Instance.Get();
  ASSERT_NE(first, nullptr);
  first->OpenBlock(BlocksNames::Shrek);
  // Unlike LoadSceneNow, this load is only requested here and happens during the steps that
  // follow.
  world->LoadScene(1);
  Step(2);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(BlockHolder::Instance.Get(), first);
  EXPECT_EQ(world->FindObjectsOfType<BlockHolder>().size(), 1u);
  EXPECT_TRUE(first->FirstRecord(BlocksNames::Shrek)->IsUnlock);
}

TEST_F(BlockHolderTest, InstanceReadsEmptyOnceItsWorldIsGone) {
  MakeStore();
  ASSERT_TRUE(BlockHolder::Instance);
  world.reset();
  // Instance empties itself when its store is destroyed, so code that runs after the world is gone
  // reads null and not a dangling pointer.
  EXPECT_FALSE(BlockHolder::Instance);
  EXPECT_EQ(BlockHolder::Instance.Get(), nullptr);
}

TEST(BlockHolderMemoryOnly, WorldWithoutDataFolderTouchesNoFile) {
  // Declared before the world so that it is already capturing when the world starts and outlives
  // it at the end of the test.
  eng::LogCapture log;
  eng::World world;
  auto* store = world.CreateObject("Store")->AddComponent<BlockHolder>(SceneList());
  EXPECT_TRUE(log.Contains("kept in memory only", eng::LogLevel::Warning));
  // Without a data folder `Save` reports false, while OpenBlock still changes the list in memory.
  EXPECT_FALSE(store->Save());
  store->OpenBlock(BlocksNames::Shrek);
  EXPECT_TRUE(store->FirstRecord(BlocksNames::Shrek)->IsUnlock);
  EXPECT_FALSE(fs::exists("blocks.json"));
}


// Records that are out of range or incomplete: the record is mended from the scene's list, the rest
// of the file is kept, and the file is not treated as damaged.
struct MendCase {
  const char* what;
  std::string records;            // the "blocks" list of the file
  std::vector<Block> expected;    // the store's list after loading
  const char* warning;            // part of the warning naming the record, or "" for none
};

class BlockHolderMendedRecord : public BlockHolderTest, public ::testing::WithParamInterface<MendCase> {};

TEST_P(BlockHolderMendedRecord, KeepsTheRestOfTheFileAndNamesTheRecord) {
  const MendCase& c = GetParam();
  WriteFile(File(), R"({"blocks":[)" + c.records + "]}");
  BlockHolder* store = MakeStore();
  EXPECT_EQ(store->_blocks, c.expected) << c.what;
  // An empty `warning` is a claim of its own: the load must then log no warnings at all.
  if (*c.warning) EXPECT_TRUE(log.Contains(c.warning, eng::LogLevel::Warning)) << c.what;
  else EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << c.what;
  // No error and no put-aside copy is what separates a mended file from a damaged one.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << c.what;
  EXPECT_TRUE(log.Contains("Данные загружены из файла: " + File().string(), eng::LogLevel::Info));
  EXPECT_FALSE(fs::exists(dir.path() / "blocks.json.broken-1"));
}

// The scene's list is {SCAR useForAds 3, TVhead crystals 100, Shrek rewardAds}.
const std::string kShrekOpen =
    R"({"BlockName":25,"IsUnlock":true,"HowUnclock":0,"CostToUnlock":0,"HowOftenAds":0,"HowMuchWasSpawn":9})";
// kShrekOpen as it should read back. The scene's Shrek is locked with a count of 0, so an open one
// with 9 can only have come from the file.
const Block kShrekOpen9 = Rec(BlocksNames::Shrek, true, BlockWayToUnclock::rewardAds, 0, 0, 9);
// The values are pasted in as raw JSON text, so a case can give what an int could not hold:
// 99999999999, 1e400, or a quoted "7".
std::string TvRecord(const std::string& way, const std::string& cost, const std::string& often, const std::string& spawned) {
  return R"({"BlockName":22,"IsUnlock":false,"HowUnclock":)" + way + R"(,"CostToUnlock":)" + cost + R"(,"HowOftenAds":)" +
         often + R"(,"HowMuchWasSpawn":)" + spawned + "}";
}

// The expected order follows from whether the bad record is mended or dropped. A bad TVhead is
// mended in its place: TVhead, Shrek, then SCAR added from the scene. A record with no usable name
// is dropped, so TVhead comes at the end: Shrek, SCAR, TVhead. The AWP record is dropped too, as
// the scene has nothing to mend it from. Absent members take the scene's values without a warning,
// and records are numbered from 1 in the messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockHolderMendedRecord,
    ::testing::Values(
        MendCase{"missing members take the scene's values",
                 R"({"BlockName":22,"IsUnlock":true},)" + kShrekOpen,
                 {Rec(BlocksNames::TVhead, true, BlockWayToUnclock::crystals, 100, 0, 0), kShrekOpen9, SceneList()[0]},
                 ""},
        MendCase{"a way past the three", TvRecord("7", "100", "0", "0") + "," + kShrekOpen,
                 {SceneList()[1], kShrekOpen9, SceneList()[0]}, "record 1 (TVhead): HowUnclock 7 is out of range"},
        MendCase{"a negative price", TvRecord("1", "-5", "0", "0") + "," + kShrekOpen,
                 {SceneList()[1], kShrekOpen9, SceneList()[0]}, "record 1 (TVhead): CostToUnlock -5 is out of range"},
        MendCase{"a negative counter", kShrekOpen + "," + TvRecord("1", "100", "0", "-3"),
                 {kShrekOpen9, SceneList()[1], SceneList()[0]}, "record 2 (TVhead): HowMuchWasSpawn -3 is out of range"},
        MendCase{"a counter past 32 bits", TvRecord("1", "100", "0", "99999999999") + "," + kShrekOpen,
                 {SceneList()[1], kShrekOpen9, SceneList()[0]}, "HowMuchWasSpawn 99999999999 is out of range"},
        MendCase{"an unknown item", R"({"BlockName":99,"IsUnlock":true},)" + kShrekOpen,
                 {kShrekOpen9, SceneList()[0], SceneList()[1]}, "record 1: BlockName 99 is not a catalogue item"},
        MendCase{"a record without a name", R"({"IsUnlock":true},)" + kShrekOpen,
                 {kShrekOpen9, SceneList()[0], SceneList()[1]}, "record 1 has no \"BlockName\""},
        MendCase{"a bad record of an item the scene lacks",
                 R"({"BlockName":8,"IsUnlock":true,"HowUnclock":9},)" + kShrekOpen,
                 {kShrekOpen9, SceneList()[0], SceneList()[1]}, "record 1 (AWP): HowUnclock 9 is out of range; the catalogue has no record"},
        // One bad value spoils only its own record: the unlocked Shrek beside it stays unlocked.
        MendCase{"a record that is not an object", "6," + kShrekOpen, {kShrekOpen9, SceneList()[0], SceneList()[1]},
                 "record 1 is not an object and is dropped"},
        MendCase{"IsUnlock as a number", R"({"BlockName":22,"IsUnlock":1},)" + kShrekOpen,
                 {SceneList()[1], kShrekOpen9, SceneList()[0]}, "record 1 (TVhead): \"IsUnlock\" is not true or false"},
        MendCase{"a name as text", R"({"BlockName":"TVhead","IsUnlock":true},)" + kShrekOpen,
                 {kShrekOpen9, SceneList()[0], SceneList()[1]}, "record 1: \"BlockName\" is not a whole number; the record is dropped"},
        MendCase{"a counter as text", TvRecord("1", "100", "0", "\"7\"") + "," + kShrekOpen,
                 {SceneList()[1], kShrekOpen9, SceneList()[0]}, "record 1 (TVhead): \"HowMuchWasSpawn\" is not a whole number"},
        MendCase{"a fraction", TvRecord("1", "0.5", "0", "0") + "," + kShrekOpen,
                 {SceneList()[1], kShrekOpen9, SceneList()[0]}, "record 1 (TVhead): \"CostToUnlock\" is not a whole number"},
        MendCase{"a number past a double's range", TvRecord("1", "100", "0", "1e400") + "," + kShrekOpen,
                 {SceneList()[1], kShrekOpen9, SceneList()[0]}, "record 1 (TVhead): \"HowMuchWasSpawn\" is damaged"},
        MendCase{"a byte that is not UTF-8 in a record's key",
                 "{\"BlockName\":22,\"IsUnlock\":true,\"HowMuchWas\xffSpawn\":2}," + kShrekOpen,
                 {Rec(BlocksNames::TVhead, true, BlockWayToUnclock::crystals, 100, 0, 0), kShrekOpen9, SceneList()[0]}, ""},
        MendCase{"a damaged name", "{\"BlockName\":2\xff,\"IsUnlock\":true}," + kShrekOpen,
                 {kShrekOpen9, SceneList()[0], SceneList()[1]}, "record 1: \"BlockName\" is damaged; the record is dropped"},
        MendCase{"a damaged text nobody reads", "{\"BlockName\":22,\"IsUnlock\":true,\"note\":\"caf\xe9\"}," + kShrekOpen,
                 {Rec(BlocksNames::TVhead, true, BlockWayToUnclock::crystals, 100, 0, 0), kShrekOpen9, SceneList()[0]}, ""}));

TEST_F(BlockHolderTest, MendedRecordsAreSavedBackAndTheNextRunLoadsThemQuietly) {
  WriteFile(File(), R"({"blocks":[)" + TvRecord("1", "-5", "0", "0") + "]}");
  BlockHolder* store = MakeStore();
  store->Save();
  MakeWorld();
  log.Clear();
  // TVhead comes first because the file named it first. Its price was saved as the scene's 100 in
  // place of -5, so the second load has nothing left to mend.
  EXPECT_EQ(MakeStore()->_blocks, (std::vector<Block>{SceneList()[1], SceneList()[0], SceneList()[2]}));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

}  // namespace
