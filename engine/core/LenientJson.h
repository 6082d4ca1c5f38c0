#pragma once
// A JSON reader for the player's files that lets one damaged value spoil only itself.
//
// The standard reader refuses a whole text for one string that is not UTF-8 or one number past a
// double's range (1e400), so a single bad byte in prefs.json would cost every key. This reader walks
// the structure itself and hands each string and number to nlohmann on its own: a leaf that does not
// parse becomes a damaged value (IsDamaged), and everything around it reads as usual. A text whose
// structure is broken (truncated, a missing comma or bracket, text after the end, nesting deeper
// than kMaxDepth) is still refused whole: nothing in it can be placed with certainty.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

struct LenientJson {
  bool ok = false;
  /// The value read; damaged leaves are binary values, which JSON text can never produce.
  nlohmann::json value;
  /// What is wrong with the structure when not ok.
  std::string error;
  /// How many leaves (keys included) were damaged.
  int damaged = 0;
};

/// Deepest nesting of arrays and objects the reader follows.
inline constexpr int kLenientJsonMaxDepth = 256;

/// Reads text as JSON, keeping damaged strings and numbers as damaged values (a damaged key keeps
/// its raw bytes as the key and a damaged value). Duplicate keys: the last one wins.
LenientJson ParseLenientJson(std::string_view text);

/// True for a value that was damaged in the text.
inline bool IsDamaged(const nlohmann::json& v) { return v.is_binary(); }

/// A key or text from a file made safe to quote in a log line: cut short (ClipInput) and with any
/// byte that is not UTF-8 shown as a replacement character.
std::string PrintableInput(std::string_view text);

}  // namespace eng
