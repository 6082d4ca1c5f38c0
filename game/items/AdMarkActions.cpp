/*
 * Links a panel's ad button to a rewarded advertisement and, once that is watched, to the
 * catalogue. Wire connects the click, whose callback is expected to call Request; the reward
 * callback can then reach UpdateBlockFromMark. A request and its completion share one flag, which
 * decides whether the reward may still run.
 */
#include "game/items/AdMarkActions.h"

#include "engine/scene/GameObject.h"
#include "game/ads/AdsService.h"
#include "game/catalogue/BlockHolder.h"

namespace game {

void UpdateBlockFromMark(const AdMark& mark) {
  BlockHolder* store = BlockHolder::Instance.Get();
  if (!store) {
    eng::Debug::LogWarning(eng::LogText("No catalogue store: the record of ", BlocksNamesName(mark.BlockName),
                                        " cannot be reset after the advertisement"));
    return;
  }
  for (Block& b : store->_blocks) {
    if (b.BlockName != mark.BlockName) continue;
    b.IsUnlock = true;
    b.HowUnclock = BlockWayToUnclock::useForAds;
    b.CostToUnlock = 0;
    b.HowOftenAds = mark.CountMax;
    b.HowMuchWasSpawn = 0;
  }
  store->Save();
}

void SetAdButtonShown(const eng::Ref<eng::Button>& AdsBtn, bool shown) {
  if (eng::Button* b = AdsBtn.Get()) b->gameObject().SetActive(shown);
}

void PanelAdButton::Wire(const eng::Ref<eng::Button>& AdsBtn, std::function<void()> showAds) {
  if (eng::Button* b = AdsBtn.Get()) click_ = b->onClick.Connect(std::move(showAds));
  SetAdButtonShown(AdsBtn, false);
}

void PanelAdButton::Request(std::function<void()> onRewarded) {
  AdsService* ads = AdsService::instance.Get();
  if (!ads) {
    eng::Debug::LogWarning("No ads service: the advertisement cannot be shown");
    return;
  }
  if (pending_) *pending_ = true;  // an open request is replaced: its completion can no longer run
  // Each request gets its own flag, held by the completion as well, so the completion can test it
  // even after this object is gone.
  auto done = std::make_shared<bool>(false);
  pending_ = done;
  ads->ShowRewarded([done, onRewarded = std::move(onRewarded)] {
    // The flag is set before the callback runs, so a repeated report arriving during onRewarded
    // also stops here.
    if (*done) return;
    *done = true;
    if (onRewarded) onRewarded();
  });
}

}  // namespace game
