#pragma once
// The five interface languages: their codes, and the code of a device's locale.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Language codes in the order every five-text row keeps them.
inline constexpr std::array<std::string_view, 5> kLanguageCodes{"ru", "en", "tr", "pt", "de"};
inline constexpr int kRussian = 0, kEnglish = 1, kTurkish = 2, kPortuguese = 3, kGerman = 4;

/// A label's text in each language, in the order of kLanguageCodes.
using LocalTexts = std::array<std::string, 5>;

/// The row index of a code; any other value (empty, "fr", garbage) is English.
int LanguageIndex(std::string_view code);
/// True for one of the five codes.
bool IsLanguageCode(std::string_view code);
/// The code of a locale such as "de_DE", "pt-BR", "tr" or "RU_ru.UTF-8"; empty when it is none of the five.
std::string LanguageOfLocale(std::string_view locale);
/// The first of the device's locales that is one of the five languages, else "en".
std::string FirstLanguage(const std::vector<std::string>& preferredLocales);

}  // namespace game
