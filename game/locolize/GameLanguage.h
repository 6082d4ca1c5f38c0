#pragma once
// The language holder: keeps the interface language, remembers the player's choice under
// "lastLang" and tells the localised labels when the language changes. One for the whole run.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class GameLanguage : public eng::Component {
 public:
  /// The live holder: the first one created; it survives scene loads. A later one destroys its
  /// own scene object.
  static eng::Ref<GameLanguage> Instance;

  /// Raised after every language change; the active localised labels listen to it.
  eng::Event<> switchLang;
  /// The current language code (any value other than the five shows English).
  std::string lang;

  std::string GetLang() const { return lang; }
  /// Makes newLang the current language, stores it under "lastLang" and tells every listener.
  void SwitchLang(const std::string& newLang);

  /// Becomes the holder (or leaves), then takes the stored choice, else the device's language.
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace game
