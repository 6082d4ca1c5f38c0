#include "engine/ui/Font.h"

#include <map>
#include <set>
#include <utility>

#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Fonts live as long as the program: labels come and go, reopening files would stall frames.
// They are closed when the program ends, the font library last, since fonts use it.
struct OpenFonts {
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  bool startedLibrary = false;
  ~OpenFonts() {
    for (auto& [key, f] : fonts) TTF_CloseFont(f);
    fonts.clear();
    if (startedLibrary) TTF_Quit();
  }
};
}  // namespace

TTF_Font* FontCache::Get(const std::string& path, int pixelSize) {
  static OpenFonts open;
  auto& fonts = open.fonts;
  static std::set<std::string> failed;
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      static bool logged = false;
      if (!logged) Debug::LogError(LogText("Text: the font library does not start: ", TTF_GetError()));
      logged = true;
      return nullptr;
    }
    open.startedLibrary = true;
  }
  auto key = std::make_pair(path, pixelSize);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  if (failed.count(path)) return nullptr;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) {
    failed.insert(path);
    Debug::LogError(LogText("Text: cannot open font \"", path, "\": ", TTF_GetError(), "; labels with it stay empty"));
    return nullptr;
  }
  fonts[key] = f;
  return f;
}

}  // namespace eng
