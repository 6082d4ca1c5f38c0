#pragma once
// Input quoted back in a message is cut to a short prefix: a 10 MB token must not become a 10 MB log line.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

/// Longest piece of input a message quotes.
inline constexpr size_t kQuotedInputChars = 40;

/// The text as is when it is short, else its first kQuotedInputChars bytes (never half a UTF-8
/// character), "...", and how long the whole was.
inline std::string ClipInput(std::string_view text, size_t maxChars = kQuotedInputChars) {
  if (text.size() <= maxChars) return std::string(text);
  size_t cut = maxChars;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // a continuation byte
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace eng
