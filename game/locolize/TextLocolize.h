#pragma once
// A localised label: carries its own text in each of the five languages and shows the one of the
// current language on the text label of its object, at once when the language changes while it is
// active, and when it becomes active again after a change it missed.
//
// Texts may hold "{0}", "{1}", ... that SetArgs fills in (a countdown's seconds, a price).
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/locolize/Languages.h"

namespace eng {
class Text;
}

namespace game {

class TextLocolize : public eng::Component {
 public:
  /// Set in the label's first frame.
  bool _startLocolize = false;
  /// Set when the second-frame refresh has run.
  bool _wasLocolize = false;
  std::string _textRu, _textEn, _textTr, _textPt, _textDe;
  /// The text label of the same object, taken when the label starts and whenever it becomes active.
  eng::Ref<eng::Text> textComp;

  /// Shows the text of the current language (English for any code other than the five).
  void Locolize();

  /// Sets all five texts (in the order ru, en, tr, pt, de) and shows the current one.
  void SetTexts(const LocalTexts& texts);
  /// The five texts in the order ru, en, tr, pt, de.
  LocalTexts Texts() const { return {_textRu, _textEn, _textTr, _textPt, _textDe}; }
  /// Values for the "{N}" places of the texts; shows the current text with them.
  void SetArgs(std::vector<std::string> args);

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void TakeLabelAndListen();
  const std::string& TextFor(std::string_view code) const;
  std::vector<std::string> args_;
  eng::ScopedConnection link_;
};

/// Fills "{0}", "{1}", ... of text with args (places without a value stay as they are).
std::string FillArgs(const std::string& text, const std::vector<std::string>& args);

}  // namespace game
