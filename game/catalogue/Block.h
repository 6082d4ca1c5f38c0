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
  /// Records that were replaced or dropped, one message each naming the record.
  std::vector<std::string> warnings;
  /// Records of the catalogue's list that the file lacked and that were added from it.
  int added = 0;
};
/// Reads the text written by BlockDataToJson (any layout, extra members ignored) against the
/// catalogue's own list (the scene's records):
/// - a text whose structure is not JSON, or has the wrong shape (no "blocks" list), is an error
///   and yields no list;
/// - a record that is not an object is dropped, and one whose "BlockName" is damaged or not a
///   whole number too, with a warning; a bad byte or a number past any range (1e400) spoils only
///   the value that holds it;
/// - a member that is missing takes the value of the catalogue's record of that item (the type's
///   default when the catalogue has none): a file from an older or newer game is not damage;
/// - a record whose values are out of range, damaged or of the wrong type (an unknown BlockName,
///   HowUnclock outside the three ways, a negative price, rate or counter, a number past 32 bits,
///   an IsUnlock that is not true or false) is replaced by the
///   catalogue's record of that item, or dropped when there is none, with a warning;
/// - every item of the catalogue's list that has no record in the file keeps its catalogue
///   record (added after the file's records), so a catalogue that grows never strands a file.
BlockDataParse BlockDataFromJson(const std::string& text, const std::vector<Block>& catalogue = {});

}  // namespace game
