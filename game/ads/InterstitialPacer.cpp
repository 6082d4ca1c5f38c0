/*
 * Limits by real time how often the ads service is asked for an interstitial.
 */
#include "game/ads/InterstitialPacer.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/ads/AdsService.h"

namespace game {

bool InterstitialPacer::Trigger() {
  double now = world().time().realtimeSinceStartup;
  if (now - lastAt_ < minSeconds) return false;
  AdsService* ads = AdsService::instance.Get();
  if (!ads) {
    eng::Debug::LogWarning("InterstitialPacer: there is no ads service in the game; no interstitial is shown");
    return false;
  }
  // Stamped only once a service is found, so a failed attempt starts no wait.
  lastAt_ = now;
  ads->ShowInterstitial();
  return true;
}

}  // namespace game
