// Finding the game's data folder and reading data files with the player's additions.
#include <fstream>

#include <gtest/gtest.h>

#include "content/data/DataFiles.h"
#include "engine/core/GameData.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

// Creates the missing parent folders first, so a test can name a nested path such as
// mods/alpha/guns.json directly. Binary mode keeps the byte count exact on every platform, which
// the size-limit case needs, and the temporary stream closes at the end of the statement, so the
// text is written out before the next read.
void Write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// The executable itself is never created: the lookup works from its path alone. Expected paths are
// normalised because path equality compares the elements as written, not the folders they lead to.
TEST(GameDataTest, FoundBesideTheExecutableOrInItsInstalledShareFolder) {
  test::TempDir dir;
  const auto bin = dir.path() / "bin" / "game";
  // Nothing there: the first place looked is named.
  EXPECT_EQ(eng::GameData::LocateFor(bin), (dir.path() / "bin" / "data").lexically_normal());
  // The share folder is made before bin/data, so this step sees it alone and the last step, with
  // both present, shows that the folder beside the executable wins.
  std::filesystem::create_directories(dir.path() / "share" / "ragdoll-playground" / "data");
  EXPECT_EQ(eng::GameData::LocateFor(bin), (dir.path() / "share" / "ragdoll-playground" / "data").lexically_normal());
  std::filesystem::create_directories(dir.path() / "bin" / "data");
  EXPECT_EQ(eng::GameData::LocateFor(bin), (dir.path() / "bin" / "data").lexically_normal());
}

TEST(GameDataTest, TheBuildsOwnDataFolderIsFound) {
  // The test runs from the build folder, which links to the game's data files.
  EXPECT_TRUE(std::filesystem::is_regular_file(eng::GameData::File("README.md")))
      << eng::GameData::Folder().string();
}

TEST(DataFilesTest, BadFilesAreNamedAndGiveNothing) {
  test::TempDir dir;
  eng::LogCapture log;
  Write(dir.path() / "broken.json", "{\"rows\": [1, 2");
  // One byte over the limit, the smallest size that counts as too large.
  Write(dir.path() / "huge.json", std::string(content::kMaxDataFileBytes + 1, ' '));
  EXPECT_FALSE(content::ReadDataFile(dir.path() / "missing.json"));
  EXPECT_FALSE(content::ReadDataFile(dir.path() / "broken.json"));
  EXPECT_FALSE(content::ReadDataFile(dir.path() / "huge.json"));
  EXPECT_TRUE(log.Contains("missing.json", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("broken.json", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("huge.json", eng::LogLevel::Error));
  Write(dir.path() / "good.json", "{\"rows\": []}");
  auto good = content::ReadDataFile(dir.path() / "good.json");
  // Stops the test here on an empty result, which the next line would otherwise dereference.
  ASSERT_TRUE(good);
  EXPECT_TRUE(good->json.contains("rows"));
}

TEST(DataFilesTest, ModsAreReadTopFolderFirstThenSubfoldersInNameOrderSkippingBadOnes) {
  test::TempDir dir;
  eng::LogCapture log;
  EXPECT_TRUE(content::ReadModFiles(dir.path(), "guns.json").empty());  // no mods folder: quiet
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  // Files are written in an order unlike the expected one, and n holds each file's expected place:
  // 1 for the top folder, 2 for alpha, 3 for zeta.
  Write(dir.path() / "mods" / "zeta" / "guns.json", "{\"n\": 3}");
  Write(dir.path() / "mods" / "alpha" / "guns.json", "{\"n\": 2}");
  // By name this falls between alpha and zeta, so finding zeta's 3 last shows that a bad file does
  // not end the reading.
  Write(dir.path() / "mods" / "bad" / "guns.json", "not json");
  Write(dir.path() / "mods" / "guns.json", "{\"n\": 1}");
  // Has another file name, so it must not be counted: with it there would be four results.
  Write(dir.path() / "mods" / "alpha" / "maps.json", "{\"n\": 9}");
  auto files = content::ReadModFiles(dir.path(), "guns.json");
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].json["n"], 1);
  EXPECT_EQ(files[1].json["n"], 2);
  EXPECT_EQ(files[2].json["n"], 3);
  EXPECT_TRUE(log.Contains("bad", eng::LogLevel::Error));
}

TEST(DataFilesTest, ADroppedRowNamesFileRowAndField) {
  eng::LogCapture log;
  // Built by hand, as the message needs only the path and the row details passed in; row 3 is
  // printed as 3, with no offset added.
  content::DataFile file{"/somewhere/guns.json", nlohmann::json::object()};
  content::LogBadRow(file, 3, "AK47", "reload", "not a number");
  EXPECT_TRUE(log.Contains("guns.json: row 3 (AK47): field \"reload\": not a number; row dropped", eng::LogLevel::Warning));
  // A player's file is named from its mods folder on, so the message says which mod it is in.
  const content::DataFile mod{std::filesystem::path("/home/p/data") / "mods" / "hose" / "guns.json", {}};
  content::LogBadRow(mod, 2, "Hose", "mass", "is missing");
  EXPECT_TRUE(log.Contains("mods/hose/guns.json: row 2 (Hose): field \"mass\": is missing; row dropped", eng::LogLevel::Warning));
}

}  // namespace
