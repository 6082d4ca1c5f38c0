#pragma once
// Opened fonts, shared by every text label, one per file and pixel size.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace eng {

/// The font text labels use unless told otherwise.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontCache {
 public:
  /// The font at this pixel size (opened on first use); nullptr, with one error logged, when it cannot be opened.
  static TTF_Font* Get(const std::string& path, int pixelSize);
};

}  // namespace eng
