/*
 * Runs a coroutine that waits, then asks the shared ads service for an interstitial.
 */
#include "game/ads/ShowInter.h"

#include "engine/core/Log.h"
#include "game/ads/AdsService.h"

namespace game {

void ShowInter::ShowInterAds() { StartRoutine(DelayedInterstitial()); }

eng::Routine ShowInter::DelayedInterstitial() {
  co_await eng::WaitRealSeconds(2);
  // Checked after the wait, because the service can come or go in the meantime.
  if (!AdsService::instance) {
    eng::Debug::LogError("ShowInter: there is no ads service in the game; no interstitial is shown");
    co_return;
  }
  AdsService::instance->ShowInterstitial();
}

}  // namespace game
