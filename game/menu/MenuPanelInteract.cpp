/*
 * Runs the main menu's panels and starts maps. A main button leads to MenuInteractBTN, which shows
 * the panel, hides the main menu and raises isPanelOpen; CloseAllPanels starts the closing
 * animation, and the ClosePanel routine later hides the panel, brings the main menu back and
 * lowers the flag. Map choice goes through SelectLevel, which either stores the index and loads
 * the game scene or, for a map whose key is absent from the preferences, requests a rewarded
 * advertisement.
 */
#include "game/menu/MenuPanelInteract.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsService.h"
#include "game/effects/AudioManager.h"

namespace game {

namespace {
constexpr const char* kOpen = "openPlayPanel";
constexpr const char* kClose = "closePlayPanel";
}  // namespace

std::string MenuPanelInteract::UnlockKey(int mapIndex) {
  // The number in the key is one above the index: index 7 gives "map8". Every index outside 7 to 9
  // gives an empty key, which callers read as never locked.
  switch (mapIndex) {
    case 7: return "map8";
    case 8: return "map9";
    case 9: return "map10";
    default: return {};
  }
}

bool MenuPanelInteract::IsLocked(int mapIndex) const {
  std::string key = UnlockKey(mapIndex);
  return !key.empty() && !world().prefs().HasKey(key);
}

eng::Animator* MenuPanelInteract::AnimatorOf(TypePanel type) const {
  switch (type) {
    case TypePanel::Play: return PlayPanelAnimator.Get();
    case TypePanel::Shop: return ShopPanelAnimator.Get();
    case TypePanel::Settings: return SettingsPanelAnimator.Get();
  }
  return nullptr;
}

void MenuPanelInteract::PlayButtonSound() {
  if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayBTNSound();
}

void MenuPanelInteract::OnStart() {
  auto wire = [this](eng::Ref<eng::Button>& button, TypePanel type, eng::ScopedConnection& link) {
    // The link is a member, so the handler capturing this is cut when the component goes.
    if (eng::Button* b = button.Get()) link = b->onClick.Connect([this, type] { MenuInteractBTN(type); });
    else eng::Debug::LogWarning("MenuPanelInteract: a main menu button is not set; its panel cannot be opened");
  };
  wire(PlayBTN, TypePanel::Play, playLink_);
  wire(ShopBTN, TypePanel::Shop, shopLink_);
  wire(SettingsBTN, TypePanel::Settings, settingsLink_);
  for (TypePanel type : {TypePanel::Play, TypePanel::Shop, TypePanel::Settings})
    if (eng::Animator* a = AnimatorOf(type)) a->gameObject().SetActive(false);
  if (eng::GameObject* main = MainPanel.Get()) main->SetActive(true);
}

void MenuPanelInteract::MenuInteractBTN(TypePanel type) {
  // The flag falls only at the end of ClosePanel; opening earlier would let that pending routine
  // show the main menu over the new panel.
  if (isPanelOpen) return;
  CloseAllPanels();
  if (eng::Animator* a = AnimatorOf(type)) {
    a->gameObject().SetActive(true);
    a->SetBool(kOpen, true);
    a->SetBool(kClose, false);
  } else {
    eng::Debug::LogWarning(eng::LogText("MenuPanelInteract: panel ", int(type), " has no animator; nothing opens"));
  }
  if (eng::GameObject* main = MainPanel.Get()) main->SetActive(false);
  isPanelOpen = true;
  PlayButtonSound();
}

void MenuPanelInteract::CloseAllPanels() {
  for (TypePanel type : {TypePanel::Play, TypePanel::Settings, TypePanel::Shop}) {
    eng::Animator* a = AnimatorOf(type);
    // A closing panel has its open flag cleared already, so a repeated call during the wait starts
    // no second routine.
    if (!a || !a->GetBool(kOpen)) continue;
    a->SetBool(kOpen, false);
    a->SetBool(kClose, true);
    StartRoutine(ClosePanel(type));
    break;
  }
  PlayButtonSound();
}

eng::Routine MenuPanelInteract::ClosePanel(TypePanel panel) {
  co_await eng::WaitRealSeconds(kCloseSeconds);
  if (eng::Animator* a = AnimatorOf(panel)) a->gameObject().SetActive(false);
  TurnOffPanels(panel);
  if (eng::GameObject* main = MainPanel.Get()) main->SetActive(true);
  isPanelOpen = false;
}

void MenuPanelInteract::TurnOffPanels(TypePanel panel) {
  if (eng::Animator* a = AnimatorOf(panel)) a->SetBool(kClose, false);
}

void MenuPanelInteract::SelectLevel(int mapIndex) {
  // Only the key's presence counts, not its value, which is why the reward can store 0.
  if (std::string key = UnlockKey(mapIndex); !key.empty() && !world().prefs().HasKey(key)) {
    AdsService* ads = AdsService::instance.Get();
    if (!ads) {
      eng::Debug::LogError("MenuPanelInteract: there is no ads service; the locked map cannot be unlocked");
      return;
    }
    // The service outlives the menu: a reward that arrives after the menu is gone still counts.
    eng::Ref<AdsService> service(ads);
    // The callback holds its own copy of the key and no pointer to this menu. The reward only
    // unlocks; the map starts on a later press.
    ads->ShowRewarded([service, key] {
      if (AdsService* s = service.Get()) {
        // Earned by a watched advertisement: handed to the save writer now, not with the delayed save.
        s->world().prefs().SetInt(key, 0);
        s->world().prefs().Flush();
        eng::Debug::Log(eng::LogText("Map unlocked: ", key));
      }
    });
    return;
  }
  // Stored before the load is requested, so the index is in the preferences by the time the game
  // scene starts.
  world().prefs().SetInt("MapIndex", mapIndex);
  world().LoadScene(kGameSceneIndex);
  eng::Debug::Log(eng::LogText("MapIndex: ", mapIndex));
}

void MenuPanelInteract::ApplicationExit() {
  if (auto* lifecycle = world().GetSystem<eng::AppLifecycle>()) lifecycle->RequestQuit();
  else eng::Debug::LogWarning("MenuPanelInteract: there is no app to quit here");
}

}  // namespace game
