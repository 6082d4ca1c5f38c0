// Fuzz target: the preferences reader.
// 1. Whatever the text, the reader either refuses it or keeps values that write out and read back
//    the same, with nothing more to drop.
// 2. One bad value never loses another key: the input becomes one value (a string, or a number or
//    word) or one key among a player's real keys, and every other key must read back as written.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Preferences.h"

namespace {

void RoundTrip(std::string_view text) {
  eng::Preferences::Parsed parsed = eng::Preferences::Parse(text);
  if (!parsed.ok) return;
  eng::Preferences::Parsed again = eng::Preferences::Parse(eng::Preferences::ToText(parsed.values));
  if (!again.ok || !again.dropped.empty()) std::abort();
  // The reader keeps only strings nlohmann accepts, so every key and value writes out as it is.
  if (again.values != parsed.values) std::abort();
}

// The input as the bytes of one string token: no raw quote, and no backslash left to escape the
// closing quote. Bad UTF-8, control characters and bad escapes stay.
std::string AsString(std::string_view bytes) {
  std::string s;
  for (char c : bytes)
    if (c != '"') s += c;
  size_t slashes = 0;
  while (slashes < s.size() && s[s.size() - 1 - slashes] == '\\') ++slashes;
  if (slashes % 2 == 1) s.pop_back();
  return "\"" + s + "\"";
}

// The input as one bare token (a number or a word, damaged or not): no delimiter inside.
std::string AsBare(std::string_view bytes) {
  std::string s;
  for (char c : bytes)
    if (std::string_view(" \t\r\n,:[]{}\"").find(c) == std::string_view::npos) s += c;
  return s.empty() ? "0" : s;
}

void OneBadValue(std::string_view data) {
  if (data.empty()) return;
  const char mode = data[0] % 3;
  std::string_view rest = data.substr(1);
  const std::string good1 = "\"currentCrystals\": 120, \"map8\": 0, \"lastLang\": \"ru\", ";
  const std::string good2 = ", \"wasTuto\": 1, \"lastFreeSpinDate\": \"2026-01-01 00:00:00\", \"VotedForSlider1\": 1";
  std::string text;
  if (mode == 0) text = "{" + good1 + "\"bad\": " + AsString(rest) + good2 + "}";
  else if (mode == 1) text = "{" + good1 + "\"bad\": " + AsBare(rest) + good2 + "}";
  else text = "{" + good1 + AsString("x-" + std::string(rest)) + ": 5" + good2 + "}";  // a bad key
  eng::Preferences::Parsed parsed = eng::Preferences::Parse(text);
  if (!parsed.ok) std::abort();
  auto has = [&](const char* key, const eng::Preferences::Value& v) {
    auto it = parsed.values.find(key);
    return it != parsed.values.end() && it->second == v;
  };
  if (!has("currentCrystals", 120) || !has("map8", 0) || !has("lastLang", std::string("ru")) || !has("wasTuto", 1) ||
      !has("lastFreeSpinDate", std::string("2026-01-01 00:00:00")) || !has("VotedForSlider1", 1))
    std::abort();
  if (parsed.values.size() + parsed.dropped.size() != 7) std::abort();  // the bad one is kept or named, never more
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  RoundTrip(text);
  OneBadValue(text);
  return 0;
}
