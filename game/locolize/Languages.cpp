/*
 * Matches codes exactly, case included; only the locale path lowercases its input first.
 */
#include "game/locolize/Languages.h"

#include <cctype>

namespace game {

int LanguageIndex(std::string_view code) {
  for (size_t i = 0; i < kLanguageCodes.size(); ++i)
    if (kLanguageCodes[i] == code) return int(i);
  return kEnglish;
}

bool IsLanguageCode(std::string_view code) {
  for (std::string_view c : kLanguageCodes)
    if (c == code) return true;
  return false;
}

std::string LanguageOfLocale(std::string_view locale) {
  // The language part runs up to the first separator of country, encoding or variant.
  std::string language;
  for (char ch : locale) {
    // "pt-BR" stops at the dash and leaves "pt".
    if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
    // The cast matters because tolower is undefined for negative char values other than EOF.
    language += char(std::tolower(static_cast<unsigned char>(ch)));
  }
  return IsLanguageCode(language) ? language : std::string();
}

std::string FirstLanguage(const std::vector<std::string>& preferredLocales) {
  // The device's order decides: "fr_FR", "de_DE", "en_US" gives "de".
  for (const std::string& locale : preferredLocales)
    if (std::string code = LanguageOfLocale(locale); !code.empty()) return code;
  return std::string(kLanguageCodes[kEnglish]);
}

}  // namespace game
