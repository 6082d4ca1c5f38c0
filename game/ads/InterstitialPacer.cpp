/*
 * Lets a trigger through only when enough real time has passed since the last one that started an
 * interstitial.
 */
#include "game/ads/InterstitialPacer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ads/ShowInter.h"

namespace game {

bool InterstitialPacer::Trigger() {
  double now = world().time().realtimeSinceStartup;
  // The initial minus infinity lets the first trigger pass; with 180, a start at 100 blocks until
  // 280.
  if (now - lastAt_ < minSeconds) return false;
  ShowInter* show = gameObject().GetComponent<ShowInter>();
  if (!show) {
    eng::Debug::LogWarning("InterstitialPacer: there is no ShowInter beside it; no interstitial is shown");
    return false;
  }
  // Stamped only once a ShowInter is found, so a failed trigger does not use up the wait.
  lastAt_ = now;
  show->ShowInterAds();
  return true;
}

}  // namespace game
