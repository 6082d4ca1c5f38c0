/*
 * Checks the item catalogue against the identifier enum and against the starting records built
 * from it. The tests call the table, the lookup by identifier and the record builders directly,
 * without a world or saved data, and share no state. Row checks tie unlock way, cost and ad mark
 * together, and the last test converts identifiers to text and back.
 */
#include <set>

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueTable.h"

using content::CatalogueTable;
using content::ItemKind;
using game::BlocksNames;
using game::BlockWayToUnclock;

namespace {

TEST(CatalogueTable, EveryIdentifierHasExactlyOneRecordInTheStartingList) {
  auto blocks = content::InitialBlocks();
  // A multiset keeps duplicates, so an identifier listed twice counts 2 and one left out counts 0.
  // The size check after the loop then rules out extra records whose identifier lies outside the
  // counted range.
  std::multiset<int> names;
  for (auto& b : blocks) names.insert(int(b.BlockName));
  for (int i = 0; i < game::kBlocksNamesCount; ++i) EXPECT_EQ(names.count(i), 1u) << game::BlocksNamesName(BlocksNames(i));
  EXPECT_EQ(blocks.size(), size_t(game::kBlocksNamesCount));
}

TEST(CatalogueTable, RowsAreConsistentAndEveryWayIsUsed) {
  std::set<BlockWayToUnclock> ways;
  std::set<std::string_view> paths;
  for (auto& e : CatalogueTable()) {
    SCOPED_TRACE(std::string(game::BlocksNamesName(e.name)));
    ways.insert(e.way);
    EXPECT_FALSE(e.displayName.empty());
    EXPECT_TRUE(paths.insert(e.templatePath).second) << "template paths are unique";
    // Searching backwards from position 0 can match only at index 0, so this is a prefix test: 0
    // for a path under Items/, npos for any other.
    EXPECT_EQ(e.templatePath.rfind("Items/", 0), 0u);
    // A locked item must have a way out: a useForAds item cannot be unlocked by a press.
    if (!e.unlocked) {
      EXPECT_NE(e.way, BlockWayToUnclock::useForAds);
    }
    if (e.way == BlockWayToUnclock::crystals && !e.unlocked) {
      EXPECT_GT(e.cost, 0);
    }
    if (e.way == BlockWayToUnclock::useForAds) {
      EXPECT_TRUE(content::CarriesAdMark(e.kind)) << "only guns, explosives and cars carry the ad mark";
      EXPECT_GE(e.howOftenAds, 2);
    }
    // Together with the check above this makes the rule two-way: a kind carries the ad mark
    // exactly when its way is useForAds.
    if (content::CarriesAdMark(e.kind)) {
      EXPECT_EQ(e.way, BlockWayToUnclock::useForAds);
    }
  }
  EXPECT_EQ(ways.size(), 3u);
}

TEST(CatalogueTable, RagdollsShowOurOwnNames) {
  const std::pair<BlocksNames, std::string_view> expected[] = {
      {BlocksNames::Scientist, "Scientist"},   {BlocksNames::Stive, "Builder"},         {BlocksNames::TVhead, "Screen Head"},
      {BlocksNames::SpiderMan, "Masked Acrobat"}, {BlocksNames::CameraMan, "Camera Head"}, {BlocksNames::Shrek, "Ogre"}};
  for (auto& [name, shown] : expected) {
    const content::CatalogueEntry* e = content::FindCatalogueEntry(name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->displayName, shown);
    EXPECT_EQ(e->kind, ItemKind::Ragdoll);
  }
}

TEST(CatalogueTable, InitialRecordCopiesTheRowWithAZeroCounter) {
  const content::CatalogueEntry* e = content::FindCatalogueEntry(BlocksNames::TVhead);
  ASSERT_NE(e, nullptr);
  game::Block b = content::InitialRecord(*e);
  EXPECT_EQ(b, (game::Block{BlocksNames::TVhead, false, BlockWayToUnclock::crystals, e->cost, 0, 0}));
}

TEST(BlocksNames, NamesRoundTripAndOutOfRangeValuesHaveNone) {
  for (int i = 0; i < game::kBlocksNamesCount; ++i) {
    auto name = game::BlocksNamesName(BlocksNames(i));
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(game::BlocksNamesFromName(name), BlocksNames(i));
  }
  EXPECT_EQ(game::BlocksNamesName(BlocksNames::PFVillagePropsStairsX40), "PFVillagePropsStairsX40");
  // The loop above demands a name for each value below kBlocksNamesCount, so an empty name at 26
  // also means the count can be at most 26.
  EXPECT_TRUE(game::BlocksNamesName(BlocksNames(26)).empty());
  EXPECT_TRUE(game::BlocksNamesName(BlocksNames(-1)).empty());
  EXPECT_FALSE(game::BlocksNamesFromName("Nothing").has_value());
}

}  // namespace
