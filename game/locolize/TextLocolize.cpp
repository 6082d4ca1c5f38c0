/*
 * Writes one of five stored texts into a label, with its numbered places filled. Locolize does the
 * writing, and enabling, starting, the setters and the language event all lead to it; without a
 * label or a holder it changes nothing. The subscription in link_ is made in OnEnable and dropped
 * in OnDisable.
 */
#include "game/locolize/TextLocolize.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/locolize/GameLanguage.h"

namespace game {

std::string FillArgs(const std::string& text, const std::vector<std::string>& args) {
  if (args.empty() || text.find('{') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      size_t close = text.find('}', i);
      // Admits one or two digits: "{12}" gives close - i = 3, while "{123}" gives 4 and is copied
      // as it stands, as is "{}".
      if (close != std::string::npos && close > i + 1 && close - i <= 3) {
        bool digits = true;
        size_t n = 0;
        for (size_t k = i + 1; k < close; ++k) {
          digits = digits && text[k] >= '0' && text[k] <= '9';
          // A non-digit makes n meaningless, but digits is then false and n is not used as an
          // index.
          n = n * 10 + size_t(text[k] - '0');
        }
        if (digits && n < args.size()) {
          out += args[n];
          // The loop's own increment steps past the brace. The inserted value is not scanned
          // again, so braces inside an argument stay literal.
          i = close;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

const std::string& TextLocolize::TextFor(std::string_view code) const {
  switch (LanguageIndex(code)) {
    case kRussian: return _textRu;
    case kTurkish: return _textTr;
    case kPortuguese: return _textPt;
    case kGerman: return _textDe;
    default: return _textEn;
  }
}

void TextLocolize::Locolize() {
  eng::Text* label = textComp.Get();
  if (!label) return;
  GameLanguage* holder = GameLanguage::Instance.Get();
  if (!holder) return;  // logged where the label starts listening; the scene text stays
  label->text = FillArgs(TextFor(holder->lang), args_);
}

void TextLocolize::TakeLabelAndListen() {
  textComp.Reset(gameObject().GetComponent<eng::Text>());
  GameLanguage* holder = GameLanguage::Instance.Get();
  if (!holder) {
    eng::Debug::LogError(eng::LogText("TextLocolize on \"", gameObject().name,
                                      "\": there is no language holder (GameLanguage); the label keeps its text"));
    return;
  }
  // Redraws before connecting, since the language may have changed while the label was inactive
  // and that event was missed.
  Locolize();
  link_ = holder->switchLang.Connect([this] { Locolize(); });
}

void TextLocolize::OnEnable() { TakeLabelAndListen(); }

void TextLocolize::OnStart() {
  // Already listening since it became active; the label of its object may have come since.
  if (!textComp) textComp.Reset(gameObject().GetComponent<eng::Text>());
  Locolize();
}

void TextLocolize::OnDisable() { link_.Disconnect(); }

void TextLocolize::OnUpdate() {
  // The first update only sets a flag, the second redraws, and later ones do nothing. OnDisable
  // leaves both flags set, so enabling the label again does not repeat this.
  if (!_startLocolize) {
    _startLocolize = true;
  } else if (!_wasLocolize) {
    // Catches labels whose text was set by the scene after they started.
    _wasLocolize = true;
    Locolize();
  }
}

void TextLocolize::SetTexts(const LocalTexts& texts) {
  _textRu = texts[kRussian];
  _textEn = texts[kEnglish];
  _textTr = texts[kTurkish];
  _textPt = texts[kPortuguese];
  _textDe = texts[kGerman];
  Locolize();
}

void TextLocolize::SetArgs(std::vector<std::string> args) {
  args_ = std::move(args);
  Locolize();
}

}  // namespace game
