#pragma once
// The game's one way to advertisements: a banner at the top, interstitials, and rewarded
// advertisements whose completion action runs only when one was watched to the end.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ads/sdk/AdsTypes.h"

namespace game {

class AdsManager;
class BannerView;

class AdsService : public eng::Component {
 public:
  /// The first service created; empty before that and after its world is gone.
  static eng::Ref<AdsService> instance;

  // Shared by every service object.
  /// The manager Init built; empty until then.
  static std::shared_ptr<AdsManager> _manager;
  /// The banner view on screen, or empty.
  static std::shared_ptr<BannerView> _lastAdView;
  /// The completion subscribed to the manager's rewarded-completed event, or empty.
  static std::function<void()> _lastAction;

  /// Runs completion (on the main thread, from the frame) when a rewarded advertisement is watched
  /// to the end, and only then. Replaces the completion of an earlier call that has not run yet.
  /// One skipped, or none ready, earns nothing and says so in a short message (ResultMessage).
  void ShowRewarded(std::function<void()> completion);
  /// Asks for an interstitial; nothing is reported back.
  void ShowInterstitial();
  /// Shows the standard banner at this position, replacing any banner shown before.
  void ShowBanner(BannerPosition position);
  /// Removes the banner, if any.
  void HideBanner();
  /// Builds and initializes the manager (start-up runs it).
  void Init();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  static eng::Connection lastConnection_;
  static eng::Connection skippedConnection_;
  static eng::Connection notReadyConnection_;
  static int liveServices_;
};

}  // namespace game
