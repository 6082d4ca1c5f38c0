/*
 * Finds the holder by searching the world rather than through GameLanguage::Instance, then leaves
 * storing the code and telling the labels to it.
 */
#include "game/locolize/SwitchLang.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/locolize/GameLanguage.h"

namespace game {

void SwitchLang::Switch(const std::string& lang) {
  GameLanguage* holder = world().FindObjectOfType<GameLanguage>();
  if (!holder) {
    eng::Debug::LogError("SwitchLang: there is no active language holder (GameLanguage); the language stays as it was");
    return;
  }
  holder->SwitchLang(lang);
}

}  // namespace game
