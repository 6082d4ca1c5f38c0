#pragma once
// An advertising manager (built from one configured identifier), its banner views and its builder.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/ads/sdk/AdsConfig.h"
#include "game/ads/sdk/AdsTypes.h"

namespace eng {
class World;
}

namespace game {

class AdsHost;

/// A banner slot the manager handed out. Visible while active and not disposed (and filled).
class BannerView {
 public:
  BannerView(BannerSize size, std::string unit, bool filled) : size_(size), unit_(std::move(unit)), filled_(filled) {}

  void SetPosition(BannerPosition p) { position_ = p; }
  BannerPosition position() const { return position_; }
  /// Shows (true) or hides the view; a disposed view stays hidden.
  void SetActive(bool on) { active_ = on && !disposed_; }
  bool active() const { return active_; }
  /// Gives the view up for good: hidden, and forgotten by the screen.
  void Dispose() {
    active_ = false;
    disposed_ = true;
  }
  bool disposed() const { return disposed_; }
  /// True when an advertisement was there to fill the view.
  bool filled() const { return filled_; }
  /// True when the view is on screen.
  bool visible() const { return active_ && filled_ && !disposed_; }
  BannerSize size() const { return size_; }
  const std::string& unit() const { return unit_; }

 private:
  BannerSize size_;
  std::string unit_;
  bool filled_;
  BannerPosition position_ = BannerPosition::TopCenter;
  bool active_ = false;
  bool disposed_ = false;
};

class AdsManager : public std::enable_shared_from_this<AdsManager> {
 public:
  AdsManager(AdsManagerConfig config, AdsHost& host);

  /// Fires once each time a rewarded advertisement of this manager is watched to the end.
  eng::Event<> RewardedCompleted;
  /// Fires when a rewarded advertisement of this manager was closed before its end (nothing is earned).
  eng::Event<> RewardedSkipped;
  /// Fires when a rewarded advertisement was asked for and none was ready.
  eng::Event<> RewardedNotReady;

  const AdsManagerConfig& config() const { return config_; }
  /// Opens an interstitial when one is ready; nothing is reported back.
  void ShowInterstitial();
  /// Opens a rewarded advertisement when one is ready; RewardedCompleted fires if it is watched to the end.
  void ShowRewarded();
  /// A new banner view of this size (hidden until SetActive(true)); the screen draws it while visible.
  std::shared_ptr<BannerView> GetBannerView(BannerSize size);
  /// Lets the layer show an advertisement when the app comes back from the background.
  void SetAppReturnAdsEnabled(bool on) { appReturn_ = on; }
  bool AppReturnAdsEnabled() const { return appReturn_; }
  /// Shows the app-return advertisement (the SDK calls this when the window is restored).
  void ShowAppReturn();
  /// The screen this manager shows on, or nullptr once its world is gone.
  AdsHost* host() const { return host_.Get(); }

 private:
  void Show(AdKind kind);
  AdsManagerConfig config_;
  eng::Ref<AdsHost> host_;
  bool appReturn_ = false;
};

/// Builds a manager from one of the configured identifiers.
class AdsManagerBuilder {
 public:
  explicit AdsManagerBuilder(eng::World& world) : world_(&world) {}
  /// Picks the configured manager at this index (0 is the first).
  AdsManagerBuilder& SelectManager(int index) {
    index_ = index;
    return *this;
  }
  /// The initialized manager, or nullptr (logged) when the index names no configured manager.
  std::shared_ptr<AdsManager> Initialize();

 private:
  eng::World* world_;
  int index_ = 0;
};

}  // namespace game
