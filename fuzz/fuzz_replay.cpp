// Fuzz target: the replay reader. Whatever the text, it is refused with a short message naming
// the line, or read into events that write out and read back to the same script.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = eng::InputScript::Parse(text, &error);
  if (!script) {
    if (error.rfind("line ", 0) != 0 || error.size() > 400) std::abort();
    return 0;
  }
  std::string again = script->ToText();
  auto back = eng::InputScript::Parse(again, &error);
  if (!back || back->events != script->events || back->screenSize != script->screenSize || back->seed != script->seed)
    std::abort();
  return 0;
}
