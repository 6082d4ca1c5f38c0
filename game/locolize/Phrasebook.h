#pragma once
// The game's texts by key, each in the five languages (the table itself is content), and the
// helper that makes an interface label speak them.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/locolize/Languages.h"

namespace eng {
class Text;
}

namespace game {

class TextLocolize;

/// One text a player sees: its key and its five texts in the order ru, en, tr, pt, de.
struct Phrase {
  std::string_view key;
  std::array<std::string_view, 5> texts;
};

class Phrasebook {
 public:
  /// Uses these rows from now on (they must outlive every lookup: static tables).
  static void Use(std::span<const Phrase> rows);
  /// The row of a key, or nullptr.
  static const Phrase* Find(std::string_view key);
  /// The five texts of a key; a key that is not in the table logs an error (once) and gives the
  /// key itself in every language, so the gap shows on screen and in the log. With no table in
  /// use at all (a test of one layer without the game's content) the key is given quietly.
  static LocalTexts Texts(std::string_view key);
  /// Every row in use.
  static std::span<const Phrase> Rows();
};

/// The key's text in the current language (the live holder's; English without one), "{N}"
/// places filled with args. For labels that are written every frame anyway (a countdown).
std::string Say(std::string_view key, const std::vector<std::string>& args = {});

/// Puts a localised label (TextLocolize) with the key's five texts on the label's object, or
/// updates the one already there; "{N}" places take args. Returns the localised label.
TextLocolize* Localise(eng::Text& label, std::string_view key, std::vector<std::string> args = {});
/// The same with five texts that come from elsewhere (a map's names, say).
TextLocolize* Localise(eng::Text& label, const LocalTexts& texts, std::vector<std::string> args = {});

}  // namespace game
