#pragma once
// What the device says about itself: the languages its user prefers and whether it is a phone.
#include <string>
#include <vector>

namespace eng {

struct SystemInfo {
  /// The user's preferred locales, most preferred first ("de_DE", "pt-BR", "en"); empty when unknown.
  std::vector<std::string> preferredLocales;
  /// True on a phone or tablet.
  bool isMobilePlatform = false;
  /// Dots per inch of the drawn pixels on the display the window opened on; 0 when unknown.
  float displayDpi = 0.f;
};

}  // namespace eng
