/*
 * Keeps a list of item numbers as comma-separated text under one preferences key. Adding and
 * removing an item both parse the whole text, change the list and write it back, so either one
 * also drops entries that could not be read.
 */
#include "game/catalogue/PaidUnlocks.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Preferences.h"

namespace game {

namespace {
void Store(eng::Preferences& prefs, const std::vector<BlocksNames>& items) {
  if (items.empty()) {
    prefs.DeleteKey(kPaidUnlocksKey);
    return;
  }
  std::string text;
  // The comma goes before every number but the first, so items 7 and 11 become "7,11".
  for (BlocksNames n : items) text += (text.empty() ? "" : ",") + std::to_string(int32_t(n));
  prefs.SetString(kPaidUnlocksKey, text);
}
}  // namespace

Block ButtonUnlockRecord(BlocksNames name) {
  Block b;
  b.BlockName = name;
  b.IsUnlock = true;
  b.HowUnclock = BlockWayToUnclock::rewardAds;
  b.CostToUnlock = 0;
  b.HowOftenAds = 0;
  b.HowMuchWasSpawn = 1;
  return b;
}

std::vector<BlocksNames> PaidUnlocks(const eng::Preferences& prefs, bool* bad) {
  std::vector<BlocksNames> items;
  if (bad) *bad = false;
  std::string text = prefs.GetString(kPaidUnlocksKey, "");
  if (prefs.HasKey(kPaidUnlocksKey) && text.empty() && bad) *bad = true;  // a number or an empty text
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    int value = -1;
    auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + end, value);
    // The number must fill the whole piece: "7x" stops short of the end and is skipped. The range
    // is checked before the cast, so 26 is refused. A repeated number is kept once and does not
    // set bad.
    if (ec == std::errc() && ptr == text.data() + end && value >= 0 && value < kBlocksNamesCount) {
      if (std::find(items.begin(), items.end(), BlocksNames(value)) == items.end()) items.push_back(BlocksNames(value));
    } else if (bad) {
      *bad = true;
    }
    // After the last piece this passes the end of the text, which ends the loop.
    at = end + 1;
  }
  return items;
}

void NotePaidUnlock(eng::Preferences& prefs, BlocksNames item) {
  std::vector<BlocksNames> items = PaidUnlocks(prefs);
  if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  Store(prefs, items);
}

void ClearPaidUnlock(eng::Preferences& prefs, BlocksNames item) {
  std::vector<BlocksNames> items = PaidUnlocks(prefs);
  std::erase(items, item);
  Store(prefs, items);
}

}  // namespace game
