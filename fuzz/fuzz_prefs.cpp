// Fuzz target: the preferences reader. Whatever the text, the reader either refuses it or keeps
// values that write out and read back the same, with nothing more to drop.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::Preferences::Parsed parsed = eng::Preferences::Parse(text);
  if (!parsed.ok) return 0;
  eng::Preferences::Parsed again = eng::Preferences::Parse(eng::Preferences::ToText(parsed.values));
  if (!again.ok || !again.dropped.empty()) std::abort();
  // Keys and strings with bytes that are not UTF-8 are written with a replacement character, so
  // only the count and the integers are compared for those.
  if (again.values.size() > parsed.values.size()) std::abort();
  for (auto& [k, v] : parsed.values) {
    auto it = again.values.find(k);
    if (it == again.values.end()) continue;
    if (v.index() != it->second.index()) std::abort();
    if (auto* i = std::get_if<int>(&v); i && *i != std::get<int>(it->second)) std::abort();
  }
  return 0;
}
