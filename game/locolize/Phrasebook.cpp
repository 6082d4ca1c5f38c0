/*
 * Looks texts up by key in one table shared by the whole program. Use installs the rows, and until
 * then every lookup misses. Say picks the language anew at each call, while Localise hands all
 * five texts to a TextLocolize, which follows later language changes itself.
 */
#include "game/locolize/Phrasebook.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/TextClip.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/locolize/GameLanguage.h"
#include "game/locolize/TextLocolize.h"

namespace game {

namespace {
std::span<const Phrase>& Table() {
  static std::span<const Phrase> rows;
  return rows;
}
}  // namespace

void Phrasebook::Use(std::span<const Phrase> rows) { Table() = rows; }

std::span<const Phrase> Phrasebook::Rows() { return Table(); }

const Phrase* Phrasebook::Find(std::string_view key) {
  // A linear scan, so the first row wins when a key occurs twice.
  for (const Phrase& p : Table())
    if (p.key == key) return &p;
  return nullptr;
}

LocalTexts Phrasebook::Texts(std::string_view key) {
  LocalTexts out;
  if (const Phrase* p = Find(key)) {
    for (size_t i = 0; i < out.size(); ++i) out[i] = std::string(p->texts[i]);
    return out;
  }
  static std::set<std::string, std::less<>> reported;
  // The empty-table test comes first, so a key asked for before Use is not marked as reported and
  // can still be logged later.
  if (!Table().empty() && reported.insert(std::string(key)).second)
    eng::Debug::LogError(eng::LogText("No text \"", eng::ClipInput(key), "\" in the game's texts; the key is shown instead"));
  out.fill(std::string(key));
  return out;
}

std::string Say(std::string_view key, const std::vector<std::string>& args) {
  GameLanguage* holder = GameLanguage::Instance.Get();
  int lang = holder ? LanguageIndex(holder->lang) : kEnglish;
  // Copies just the one text needed; the fallback goes through Texts so that a missing key is
  // logged.
  if (const Phrase* p = Phrasebook::Find(key)) return FillArgs(std::string(p->texts[size_t(lang)]), args);
  return FillArgs(Phrasebook::Texts(key)[size_t(lang)], args);
}

TextLocolize* Localise(eng::Text& label, const LocalTexts& texts, std::vector<std::string> args) {
  eng::GameObject& go = label.gameObject();
  TextLocolize* loc = go.GetComponent<TextLocolize>();
  if (!loc) loc = go.AddComponent<TextLocolize>();
  // Set before the two setters because both redraw through textComp.
  loc->textComp.Reset(&label);
  loc->SetArgs(std::move(args));
  loc->SetTexts(texts);
  return loc;
}

TextLocolize* Localise(eng::Text& label, std::string_view key, std::vector<std::string> args) {
  return Localise(label, Phrasebook::Texts(key), std::move(args));
}

}  // namespace game
