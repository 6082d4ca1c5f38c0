/*
 * Turns the block list into indented JSON text and back, merging what it reads with a catalogue
 * list the caller passes in. Reading goes from a lenient parse to shape checks on the root, then
 * record by record: members are collected first, then laid over the catalogue's record of the same
 * item and range-checked. The first complaint about a record lands in one string, and that string
 * decides whether the merged record or the catalogue's own is kept. Items left without a kept
 * record are appended from the catalogue at the end. Structural errors end the read with no list,
 * while record-level trouble only adds warnings.
 */
#include "game/catalogue/Block.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/LenientJson.h"
#include "engine/core/Log.h"

namespace game {

std::string BlockDataToJson(const BlockData& data) {
  // ordered_json keeps the members in field order, as players and tools expect to read them.
  nlohmann::ordered_json records = nlohmann::ordered_json::array();
  for (const Block& b : data.blocks) {
    nlohmann::ordered_json r;
    // Enums are stored by number, so renumbering BlocksNames or BlockWayToUnclock changes what
    // existing files mean.
    r["BlockName"] = static_cast<int32_t>(b.BlockName);
    r["IsUnlock"] = b.IsUnlock;
    r["HowUnclock"] = static_cast<int32_t>(b.HowUnclock);
    r["CostToUnlock"] = b.CostToUnlock;
    r["HowOftenAds"] = b.HowOftenAds;
    r["HowMuchWasSpawn"] = b.HowMuchWasSpawn;
    records.push_back(std::move(r));
  }
  nlohmann::ordered_json root;
  root["blocks"] = std::move(records);
  return root.dump(4);
}

namespace {

// One record's member: absent, or a whole number (any size; the range is checked later).
struct IntMember {
  bool present = false;
  int64_t value = 0;
};

// Reads one whole-number member. False (with why) when it is there but damaged or not a whole
// number: the record is then mended, the rest of the file is not touched.
bool ReadInt(const nlohmann::json& record, const char* key, IntMember& out, std::string& bad) {
  auto it = record.find(key);
  // Absence counts as success with present left false, so the caller must check present before it
  // trusts value.
  if (it == record.end()) return true;
  if (!it->is_number_integer()) {
    bad = eng::LogText("\"", key, "\" is ", eng::IsDamaged(*it) ? "damaged" : "not a whole number");
    return false;
  }
  out.present = true;
  // An unsigned value above INT64_MAX would turn negative in a plain conversion. Capped,
  // 9223372036854775808 becomes 9223372036854775807 and still fails the later range checks as too
  // large.
  out.value = it->is_number_unsigned() ? int64_t(std::min<uint64_t>(it->get<uint64_t>(), uint64_t(INT64_MAX)))
                                       : it->get<int64_t>();
  return true;
}

std::string RecordText(size_t index, int64_t name) {
  // The range test must come before the cast to int32_t, which could otherwise fold a huge number
  // onto a real item.
  std::string_view n = name >= 0 && name < kBlocksNamesCount ? BlocksNamesName(BlocksNames(int32_t(name))) : std::string_view();
  return n.empty() ? eng::LogText("record ", index + 1) : eng::LogText("record ", index + 1, " (", n, ")");
}

}  // namespace

BlockDataParse BlockDataFromJson(const std::string& text, const std::vector<Block>& catalogue) {
  BlockDataParse result;
  // A bad byte or a number past any range spoils only the record that holds it.
  eng::LenientJson read = eng::ParseLenientJson(text);
  if (!read.ok) {
    result.error = read.error;
    return result;
  }
  const nlohmann::json& root = read.value;
  if (!root.is_object()) {
    result.error = "the top level is not an object";
    return result;
  }
  auto blocks = root.find("blocks");
  if (blocks == root.end() || !blocks->is_array()) {
    result.error = "there is no \"blocks\" list";
    return result;
  }
  auto catalogueRecord = [&](int64_t name) -> const Block* {
    for (const Block& b : catalogue)
      if (int64_t(b.BlockName) == name) return &b;
    return nullptr;
  };
  // Marks items with a kept record; a dropped record leaves its item unmarked, so the final loop
  // can still supply it.
  std::vector<bool> inFile(size_t(kBlocksNamesCount), false);
  for (size_t i = 0; i < blocks->size(); ++i) {
    const nlohmann::json& record = (*blocks)[i];
    if (!record.is_object()) {
      result.warnings.push_back(eng::LogText("record ", i + 1, " is not an object and is dropped"));
      continue;
    }
    IntMember name, way, cost, often, spawned;
    std::string bad;
    if (!ReadInt(record, "BlockName", name, bad)) {
      result.warnings.push_back(eng::LogText("record ", i + 1, ": ", bad, "; the record is dropped"));
      continue;
    }
    // The first bad member names the damage; the record is then the catalogue's own.
    ReadInt(record, "HowUnclock", way, bad) && ReadInt(record, "CostToUnlock", cost, bad) &&
        ReadInt(record, "HowOftenAds", often, bad) && ReadInt(record, "HowMuchWasSpawn", spawned, bad);
    auto unlock = record.find("IsUnlock");
    if (unlock != record.end() && !unlock->is_boolean() && bad.empty())
      bad = eng::LogText("\"IsUnlock\" is ", eng::IsDamaged(*unlock) ? "damaged" : "not true or false");
    if (!name.present) {
      result.warnings.push_back(eng::LogText("record ", i + 1, " has no \"BlockName\" and is dropped"));
      continue;
    }
    if (name.value < 0 || name.value >= kBlocksNamesCount) {
      result.warnings.push_back(
          eng::LogText("record ", i + 1, ": BlockName ", name.value, " is not a catalogue item; the record is dropped"));
      continue;
    }
    const Block* base = catalogueRecord(name.value);
    // Starting from the catalogue's copy is what gives absent members their catalogue values.
    Block b = base ? *base : Block{};
    b.BlockName = BlocksNames(int32_t(name.value));
    // Copies a present, in-range member into out. A CostToUnlock of -5 leaves out alone and fills
    // bad, unless an earlier complaint is already there.
    auto take = [&](const IntMember& m, const char* key, int64_t lo, int64_t hi, int32_t& out) {
      if (!m.present) return;
      if (m.value < lo || m.value > hi) {
        if (bad.empty()) bad = eng::LogText(key, " ", m.value, " is out of range");
        return;
      }
      out = int32_t(m.value);
    };
    // The enum passes through an int32_t because take writes to one; the 0 to 2 limit is checked
    // before the cast back.
    int32_t wayValue = int32_t(b.HowUnclock);
    take(way, "HowUnclock", 0, 2, wayValue);
    b.HowUnclock = BlockWayToUnclock(wayValue);
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    take(cost, "CostToUnlock", 0, kMax, b.CostToUnlock);
    take(often, "HowOftenAds", 0, kMax, b.HowOftenAds);
    take(spawned, "HowMuchWasSpawn", 0, kMax, b.HowMuchWasSpawn);
    if (unlock != record.end() && unlock->is_boolean()) b.IsUnlock = unlock->get<bool>();
    if (!bad.empty()) {
      if (!base) {
        result.warnings.push_back(eng::LogText(RecordText(i, name.value), ": ", bad,
                                               "; the catalogue has no record of the item, so it is dropped"));
        continue;
      }
      result.warnings.push_back(eng::LogText(RecordText(i, name.value), ": ", bad, "; the catalogue's record of the item is used"));
      // The whole record is replaced, so its valid members, IsUnlock included, also revert to the
      // catalogue's.
      b = *base;
    }
    inFile[size_t(name.value)] = true;
    result.data.blocks.push_back(b);
  }
  for (const Block& b : catalogue) {
    int32_t n = int32_t(b.BlockName);
    // The bounds test guards the index into inFile. An empty "blocks" list marks nothing, so the
    // entire catalogue is appended and counted in added.
    if (n >= 0 && n < kBlocksNamesCount && inFile[size_t(n)]) continue;
    result.data.blocks.push_back(b);
    ++result.added;
  }
  result.ok = true;
  return result;
}

}  // namespace game
