// Fuzz target: the blocks.json reader against the game's own catalogue list (the records
// data/catalogue.json starts a new player with, read here without the rest of the content).
// Whatever the text, the reader either refuses it or gives records that are all in range, that
// write out and read back to the same list with nothing to mend.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/catalogue/Block.h"

namespace {
bool InRange(const game::Block& b) {
  int32_t way = int32_t(b.HowUnclock);
  return int32_t(b.BlockName) >= 0 && int32_t(b.BlockName) < game::kBlocksNamesCount && way >= 0 && way <= 2 &&
         b.CostToUnlock >= 0 && b.HowOftenAds >= 0 && b.HowMuchWasSpawn >= 0;
}

// The first card of each record in the catalogue file, as the game's InitialBlocks gives them.
std::vector<game::Block> GameCatalogue() {
  std::ifstream in("../data/catalogue.json");
  if (!in) in.open("data/catalogue.json");
  const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
  if (file.is_discarded() || !file.contains("rows")) std::abort();  // run from build-fuzz or the source tree
  std::vector<game::Block> out;
  std::set<int> seen;
  for (const auto& row : file["rows"]) {
    const int number = row.value("number", -1);
    if (!seen.insert(number).second) continue;
    game::Block b;
    b.BlockName = game::BlocksNames(number);
    b.IsUnlock = row.value("unlocked", false);
    const std::string way = row.value("way", "");
    b.HowUnclock = way == "crystals" ? game::BlockWayToUnclock::crystals
                   : way == "useForAds" ? game::BlockWayToUnclock::useForAds
                                        : game::BlockWayToUnclock::rewardAds;
    b.CostToUnlock = row.value("cost", 0);
    b.HowOftenAds = row.value("adsFrom", 0);
    out.push_back(b);
  }
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<game::Block> catalogue = GameCatalogue();
  std::string text(reinterpret_cast<const char*>(data), size);
  game::BlockDataParse parsed = game::BlockDataFromJson(text, catalogue);
  if (!parsed.ok) return 0;
  for (const game::Block& b : parsed.data.blocks)
    if (!InRange(b)) std::abort();
  game::BlockDataParse again = game::BlockDataFromJson(game::BlockDataToJson(parsed.data), catalogue);
  if (!again.ok || !again.warnings.empty() || again.added != 0 || again.data.blocks != parsed.data.blocks) std::abort();
  return 0;
}
