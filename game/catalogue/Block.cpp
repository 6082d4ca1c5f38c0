#include "game/catalogue/Block.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace game {

std::string BlockDataToJson(const BlockData& data) {
  // ordered_json keeps the members in field order, as players and tools expect to read them.
  nlohmann::ordered_json records = nlohmann::ordered_json::array();
  for (const Block& b : data.blocks) {
    nlohmann::ordered_json r;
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

bool ReadInt(const nlohmann::json& record, const char* key, int32_t& out, std::string& error) {
  auto it = record.find(key);
  if (it == record.end()) {
    error = std::string("a record has no \"") + key + "\"";
    return false;
  }
  if (!it->is_number_integer()) {
    error = std::string("\"") + key + "\" is not a whole number";
    return false;
  }
  int64_t v = it->is_number_unsigned() ? int64_t(std::min<uint64_t>(it->get<uint64_t>(), uint64_t(INT64_MAX)))
                                       : it->get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    error = std::string("\"") + key + "\" is out of range";
    return false;
  }
  out = int32_t(v);
  return true;
}

}  // namespace

BlockDataParse BlockDataFromJson(const std::string& text) {
  BlockDataParse result;
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    result.error = "not valid JSON (truncated or damaged)";
    return result;
  }
  if (!root.is_object()) {
    result.error = "the top level is not an object";
    return result;
  }
  auto blocks = root.find("blocks");
  if (blocks == root.end() || !blocks->is_array()) {
    result.error = "there is no \"blocks\" list";
    return result;
  }
  for (const auto& record : *blocks) {
    if (!record.is_object()) {
      result.error = "a record is not an object";
      return result;
    }
    Block b;
    int32_t name = 0, way = 0;
    if (!ReadInt(record, "BlockName", name, result.error)) return result;
    auto unlock = record.find("IsUnlock");
    if (unlock == record.end() || !unlock->is_boolean()) {
      result.error = "\"IsUnlock\" is missing or not true/false";
      return result;
    }
    if (!ReadInt(record, "HowUnclock", way, result.error) ||
        !ReadInt(record, "CostToUnlock", b.CostToUnlock, result.error) ||
        !ReadInt(record, "HowOftenAds", b.HowOftenAds, result.error) ||
        !ReadInt(record, "HowMuchWasSpawn", b.HowMuchWasSpawn, result.error))
      return result;
    b.BlockName = static_cast<BlocksNames>(name);
    b.IsUnlock = unlock->get<bool>();
    b.HowUnclock = static_cast<BlockWayToUnclock>(way);
    result.data.blocks.push_back(b);
  }
  result.ok = true;
  return result;
}

}  // namespace game
