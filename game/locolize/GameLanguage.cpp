#include "game/locolize/GameLanguage.h"

#include "engine/core/Log.h"
#include "engine/core/TextClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/locolize/Languages.h"

namespace game {

namespace {
constexpr const char* kLangKey = "lastLang";
}

eng::Ref<GameLanguage> GameLanguage::Instance;

void GameLanguage::OnCreate() {
  if (GameLanguage* live = Instance.Get(); live && live != this && !live->IsDestroying()) {
    // The holder of an earlier scene stays the only one.
    gameObject().Destroy();
    return;
  }
  Instance.Reset(this);
  world().DontDestroyOnLoad(&gameObject());
  eng::Preferences& prefs = world().prefs();
  if (prefs.HasKey(kLangKey)) {
    lang = prefs.GetString(kLangKey, "en");
    if (!IsLanguageCode(lang))
      eng::Debug::LogWarning(eng::LogText("The stored language \"", eng::ClipInput(lang), "\" is none of ru, en, tr, pt, de; English is shown"));
  } else {
    // First start: the device's language when it is one of ours, else English.
    lang = FirstLanguage(world().systemInfo().preferredLocales);
  }
  eng::Debug::Log(eng::LogText("Language: ", eng::ClipInput(lang)));
}

void GameLanguage::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

void GameLanguage::SwitchLang(const std::string& newLang) {
  lang = newLang;
  // The player's own choice: saved at once, so a game cut short right after still speaks it.
  world().prefs().SetString(kLangKey, newLang);
  world().prefs().Flush();
  eng::Debug::Log(eng::LogText("Language chosen: ", eng::ClipInput(newLang)));
  switchLang.Emit();
}

}  // namespace game
