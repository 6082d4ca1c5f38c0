/*
 * Shows offers one after another from a single endless routine and unlocks an item when its
 * advertisement has been watched. PopupCycle waits, shows an offer, counts it down, hides it and
 * advances the index, while enabling and disabling the component restart and stop that routine.
 * Reward runs beside the cycle, started by the popup's button, and reads the currentOffer that
 * ShowOffer stored. Its callback can arrive much later, so it carries its own copy of the item.
 */
#include "game/offers/PopupOfferSystem.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsService.h"
#include "game/catalogue/BlockHolder.h"
#include "game/effects/AudioManager.h"
#include "game/locolize/Phrasebook.h"

namespace game {

namespace {

// Falls back to the number for a value without a name, so the log still identifies the item.
std::string ItemText(BlocksNames name) {
  std::string_view n = BlocksNamesName(name);
  return n.empty() ? eng::LogText("item ", int32_t(name)) : std::string(n);
}

// The whole seconds a countdown shows: rounded up, never below zero.
int SecondsShown(float left) { return left > 0.f ? int(std::ceil(left)) : 0; }

}  // namespace

void PopupOfferSystem::OnStart() {
  eng::GameObject* popup = popupUI.Get();
  _rewardBtn = popup ? popup->GetComponent<eng::Button>() : nullptr;
  if (eng::Button* button = _rewardBtn.Get()) click_ = button->onClick.Connect([this] { Reward(); });
  else eng::Debug::LogWarning("Popup offers: the popup has no button; offers can be seen but not taken");
  HideOffer();
  // Until this is set OnEnable does nothing, so the cycle cannot begin before the button is
  // connected and the popup hidden.
  started_ = true;
  StartPopupRoutine();
}

void PopupOfferSystem::OnEnable() {
  // Back after being switched off: the cycle starts again from its wait.
  if (started_ && !routine_) StartPopupRoutine();
}

void PopupOfferSystem::OnDisable() {
  StopRoutine(routine_);
  // The stopped routine can no longer hide the popup. The index has not advanced either, so an
  // offer cut short here is the next one shown.
  HideOffer();
}

void PopupOfferSystem::StartPopupRoutine() {
  // Two running cycles would both count down the same timer and advance the same index.
  StopRoutine(routine_);
  if (offers.empty() && !warnedEmpty_) {
    warnedEmpty_ = true;
    eng::Debug::LogWarning("Popup offers: the scene set no offers; no popup will show");
  }
  routine_ = StartRoutine(PopupCycle());
}

eng::Routine PopupOfferSystem::PopupCycle() {
  for (;;) {
    // The wait begins after the previous offer has gone: with the defaults, offers appear at about
    // 60, 130 and 200 seconds.
    co_await eng::WaitSeconds(popupInterval);
    if (offers.empty()) continue;  // nothing to offer: the cycle only waits
    ShowOffer();
    countdownTimer = popupDuration;
    // Taking the offer hides the popup but does not end this loop; the countdown runs out unseen
    // before the cycle moves on. The last pass shows 0 for one frame.
    while (countdownTimer > 0.f) {
      countdownTimer -= world().time().deltaTime;
      ShowCountdown();
      co_await eng::NextFrame();
    }
    HideOffer();
    GoToNextOffer();
  }
}

void PopupOfferSystem::ShowCountdown() {
  if (eng::Text* text = timerText.Get()) text->text = Say(kOfferCountdownKey, {std::to_string(SecondsShown(countdownTimer))});
}

void PopupOfferSystem::ShowOffer() {
  if (offers.empty()) return;
  int32_t n = int32_t(offers.size());
  // An index set out of range by hand still lands on an offer.
  currentOfferIndex = ((currentOfferIndex % n) + n) % n;
  currentOffer = offers[size_t(currentOfferIndex)];
  shownOnce_ = true;
  if (eng::Image* icon = offerIconUI.Get()) icon->sprite = currentOffer.offerIcon;
  if (eng::Text* name = nameText.Get()) {
    // Clearing removes the name left by the previous offer.
    if (currentOffer.nameKey.empty()) name->text.clear();
    else Localise(*name, currentOffer.nameKey);
  }
  if (eng::GameObject* popup = popupUI.Get()) popup->SetActive(true);
}

void PopupOfferSystem::HideOffer() {
  if (eng::GameObject* popup = popupUI.Get()) popup->SetActive(false);
}

bool PopupOfferSystem::IsShown() const {
  eng::GameObject* popup = popupUI.Get();
  return popup && popup->activeInHierarchy();
}

void PopupOfferSystem::GoToNextOffer() {
  // Also keeps the remainder below from dividing by zero.
  if (offers.empty()) return;
  currentOfferIndex = (currentOfferIndex + 1) % int32_t(offers.size());
}

void PopupOfferSystem::Reward() {
  // Before the first ShowOffer, currentOffer holds only its default item, which must not be given
  // away.
  if (!shownOnce_) {
    eng::Debug::LogWarning("Popup offers: no offer has been shown yet; nothing to watch an advertisement for");
    return;
  }
  AdsService* ads = AdsService::instance.Get();
  if (!ads) {
    eng::Debug::LogWarning("Popup offers: the ads service is missing; the offer cannot be taken");
    return;
  }
  if (AudioManager* sound = AudioManager::Instance.Get()) sound->PlayBTNSound();
  // The item is the one offered at the tap: the cycle may have moved on by the time the
  // advertisement ends. The service may report one advertisement more than once; it pays once.
  BlocksNames block = currentOffer.block;
  // The flag is shared because copies of the callback would otherwise each hold their own and
  // could each pay.
  auto paid = std::make_shared<bool>(false);
  eng::Ref<PopupOfferSystem> self(this);
  ads->ShowRewarded([self, block, paid] {
    if (*paid) return;
    *paid = true;
    if (PopupOfferSystem* offer = self.Get()) offer->HideOffer();
    BlockHolder* store = BlockHolder::Instance.Get();
    if (!store) {
      eng::Debug::LogError(eng::LogText("Popup offers: the catalogue store is missing; ", ItemText(block), " could not be unlocked"));
      return;
    }
    store->OpenBlock(block);
    eng::Debug::Log(eng::LogText("Popup offers: unlocked ", ItemText(block)));
  });
}

}  // namespace game
