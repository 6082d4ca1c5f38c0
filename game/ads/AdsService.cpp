/*
 * Holds the one manager, banner and reward completion in static members that every service object
 * shares. Creation counts the objects, start-up builds the manager before asking it for a banner,
 * and the show calls do nothing while there is no manager. Destroying an object lowers the count,
 * and the last one out releases the shared state.
 */
#include "game/ads/AdsService.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ads/sdk/AdsManager.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/menu/ResultMessage.h"

namespace game {

eng::Ref<AdsService> AdsService::instance;
std::shared_ptr<AdsManager> AdsService::_manager;
std::shared_ptr<BannerView> AdsService::_lastAdView;
std::function<void()> AdsService::_lastAction;
eng::Connection AdsService::lastConnection_;
eng::Connection AdsService::skippedConnection_;
eng::Connection AdsService::notReadyConnection_;
int AdsService::liveServices_ = 0;

void AdsService::OnCreate() {
  ++liveServices_;
  // Only the first service becomes the instance; later ones still count towards liveServices_.
  if (!instance) instance.Reset(this);
  world().DontDestroyOnLoad(&gameObject());
}

void AdsService::OnStart() {
  AdsSdk::SetInvokeEventsOnMainThread(true);
  Init();
  ShowBanner(BannerPosition::TopCenter);
}

void AdsService::OnDestroy() {
  // Services live for the whole run; the last one goes only with its world. Its manager, banner and
  // completion belong to that world, so none of them is carried into another.
  if (--liveServices_ > 0) return;
  HideBanner();
  lastConnection_.Disconnect();
  skippedConnection_.Disconnect();
  notReadyConnection_.Disconnect();
  _lastAction = nullptr;
  _manager.reset();
}

void AdsService::Init() {
  _manager = AdsSdk::CreateManagerBuilder(world()).SelectManager(0).Initialize();
  if (!_manager) return;
  lastConnection_.Disconnect();
  // A completion set earlier moves over to the newly built manager, so running Init again does not
  // lose it.
  if (_lastAction) lastConnection_ = _manager->RewardedCompleted.Connect(_lastAction);
  // Nothing else on screen tells the player why nothing was granted.
  auto say = [](const char* key) {
    // The service is looked up when the event fires, not captured here, so no pointer to a
    // destroyed one is kept.
    return [key] {
      if (AdsService* s = instance.Get()) ResultMessage::Show(s->world(), key);
    };
  };
  skippedConnection_.Disconnect();
  notReadyConnection_.Disconnect();
  skippedConnection_ = _manager->RewardedSkipped.Connect(say("msg.ads.skipped"));
  notReadyConnection_ = _manager->RewardedNotReady.Connect(say("msg.ads.not_ready"));
  _manager->SetAppReturnAdsEnabled(true);
}

void AdsService::ShowBanner(BannerPosition position) {
  HideBanner();
  if (!_manager) return;
  _lastAdView = _manager->GetBannerView(BannerSize::Standard);
  _lastAdView->SetPosition(position);
  _lastAdView->SetActive(true);
}

void AdsService::HideBanner() {
  if (!_lastAdView) return;
  _lastAdView->SetActive(false);
  _lastAdView->Dispose();
  _lastAdView.reset();
}

void AdsService::ShowInterstitial() {
  if (!_manager) return;
  _manager->ShowInterstitial();
}

void AdsService::ShowRewarded(std::function<void()> completion) {
  if (!_manager) return;
  // Without this the earlier completion would stay subscribed and run as well when this
  // advertisement is watched. An empty completion leaves nothing subscribed.
  if (_lastAction) lastConnection_.Disconnect();
  _lastAction = std::move(completion);
  if (_lastAction) lastConnection_ = _manager->RewardedCompleted.Connect(_lastAction);
  _manager->ShowRewarded();
}

}  // namespace game
