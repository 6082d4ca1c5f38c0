/*
 * Turns a request for a full-screen advertisement or a banner into a scripted outcome or something
 * for the world's AdsHost to show. The show calls share one path that checks the host, then the
 * configured unit, then the mode, and stops at the first that rules the advertisement out.
 * Managers come from the builder, which registers them with AdsSdk so app-return notices can reach
 * them.
 */
#include "game/ads/sdk/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/ads/sdk/AdsHost.h"
#include "game/ads/sdk/AdsSdk.h"

namespace game {

AdsManager::AdsManager(AdsManagerConfig config, AdsHost& host) : config_(std::move(config)), host_(&host) {}

void AdsManager::ShowInterstitial() { Show(AdKind::Interstitial); }
void AdsManager::ShowRewarded() { Show(AdKind::Rewarded); }
void AdsManager::ShowAppReturn() { Show(AdKind::AppReturn); }

void AdsManager::Show(AdKind kind) {
  AdsHost* h = host();
  if (!h) {
    eng::Debug::LogWarning(eng::LogText("Ads: the world of manager \"", config_.id, "\" is gone; no ", AdKindName(kind),
                                        " advertisement is shown"));
    return;
  }
  // The reference points into config_, so no string is copied; a kind that is neither rewarded nor
  // interstitial takes the app-return unit.
  const std::string& unit = kind == AdKind::Rewarded       ? config_.rewardedUnit
                            : kind == AdKind::Interstitial ? config_.interstitialUnit
                                                           : config_.appReturnUnit;
  if (unit.empty()) {
    eng::Debug::LogWarning(eng::LogText("Ads: manager \"", config_.id, "\" has no ", AdKindName(kind),
                                        " unit configured; nothing is shown"));
    return;
  }
  switch (AdsSdk::Mode()) {
    case AdsMode::NotReady:
      eng::Debug::Log(eng::LogText("Ads: no ", AdKindName(kind), " advertisement is ready"));
      if (kind == AdKind::Rewarded) RewardedNotReady.Emit();
      return;
    case AdsMode::Complete:
      eng::Debug::Log(eng::LogText("Ads: ", AdKindName(kind), " advertisement shown and finished at once (scripted)"));
      if (kind == AdKind::Rewarded) h->DeliverRewarded(weak_from_this());
      return;
    case AdsMode::Close:
      eng::Debug::Log(eng::LogText("Ads: ", AdKindName(kind), " advertisement closed at once (scripted)",
                                   kind == AdKind::Rewarded ? "; no reward" : ""));
      if (kind == AdKind::Rewarded) RewardedSkipped.Emit();
      return;
    case AdsMode::Interactive:
      // shared_from_this needs a manager owned by a shared_ptr, as Initialize makes it; otherwise
      // it throws std::bad_weak_ptr.
      h->Open(kind, shared_from_this());
      return;
  }
}

std::shared_ptr<BannerView> AdsManager::GetBannerView(BannerSize size) {
  // Decided once: BannerView cannot change it later, so a view made in NotReady mode stays empty
  // after the mode changes.
  bool filled = !config_.bannerUnit.empty() && AdsSdk::Mode() != AdsMode::NotReady;
  auto view = std::make_shared<BannerView>(size, config_.bannerUnit, filled);
  if (!filled) eng::Debug::Log("Ads: no banner advertisement is ready; the banner stays empty");
  if (AdsHost* h = host()) h->AddBanner(view);
  return view;
}

std::shared_ptr<AdsManager> AdsManagerBuilder::Initialize() {
  const AdsConfig& config = AdsSdk::Config();
  // The sign is tested first, because a negative index cast to size_t would become a huge number.
  if (index_ < 0 || size_t(index_) >= config.managers.size()) {
    eng::Debug::LogError(eng::LogText("Ads: no advertising manager is configured at index ", index_,
                                      "; advertisements are off"));
    return nullptr;
  }
  auto manager = std::make_shared<AdsManager>(config.managers[size_t(index_)], AdsHost::For(*world_));
  // Track keeps only a weak pointer, so the caller must hold on to the returned one.
  AdsSdk::Track(manager);
  eng::Debug::Log(eng::LogText("Ads: manager \"", manager->config().id, "\" initialized (mode ",
                               AdsModeName(AdsSdk::Mode()), ")"));
  return manager;
}

}  // namespace game
