#pragma once
// One catalogue record and the file form of the record list (blocks.json).
#include <cstdint>
#include <string>
#include <vector>

#include "game/catalogue/BlocksNames.h"

namespace game {

/// A catalogue record: a value, copied on every read and replaced whole on every change.
struct Block {
  BlocksNames BlockName = BlocksNames::unlockOnStart;
  bool IsUnlock = false;
  BlockWayToUnclock HowUnclock = BlockWayToUnclock::rewardAds;
  int32_t CostToUnlock = 0;
  int32_t HowOftenAds = 0;
  int32_t HowMuchWasSpawn = 0;

  friend bool operator==(const Block&, const Block&) = default;
};

/// The root of blocks.json: the records in list order.
struct BlockData {
  std::vector<Block> blocks;
};

/// The indented JSON text of the list: {"blocks": [{six members in field order}, ...]}, enums as integers.
std::string BlockDataToJson(const BlockData& data);

/// Result of reading blocks.json text: the list, or what was wrong with the text.
struct BlockDataParse {
  bool ok = false;
  BlockData data;
  std::string error;
};
/// Reads the text written by BlockDataToJson (any layout, extra members ignored). Anything else,
/// including a record with a missing or mistyped member, is an error and yields no list.
BlockDataParse BlockDataFromJson(const std::string& text);

}  // namespace game
