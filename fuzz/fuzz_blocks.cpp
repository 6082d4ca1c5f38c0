// Fuzz target: the blocks.json reader against the game's own catalogue list.
// Whatever the text, the reader either refuses it or gives records that are all in range, that
// write out and read back to the same list with nothing to mend.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/catalogue/CatalogueTable.h"
#include "game/catalogue/Block.h"

namespace {
bool InRange(const game::Block& b) {
  int32_t way = int32_t(b.HowUnclock);
  return int32_t(b.BlockName) >= 0 && int32_t(b.BlockName) < game::kBlocksNamesCount && way >= 0 && way <= 2 &&
         b.CostToUnlock >= 0 && b.HowOftenAds >= 0 && b.HowMuchWasSpawn >= 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<game::Block> catalogue = content::InitialBlocks();
  std::string text(reinterpret_cast<const char*>(data), size);
  game::BlockDataParse parsed = game::BlockDataFromJson(text, catalogue);
  if (!parsed.ok) return 0;
  for (const game::Block& b : parsed.data.blocks)
    if (!InRange(b)) std::abort();
  game::BlockDataParse again = game::BlockDataFromJson(game::BlockDataToJson(parsed.data), catalogue);
  if (!again.ok || !again.warnings.empty() || again.added != 0 || again.data.blocks != parsed.data.blocks) std::abort();
  return 0;
}
