#pragma once
// The advertising layer's presence in a world: the full-screen card (countdown in real time, the
// world and its sounds paused while it shows), the banners on screen, and event delivery.
// Drawing is left to AdsOverlayView, which only reads this state and calls Close().
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/ads/sdk/AdsConfig.h"
#include "game/ads/sdk/AdsTypes.h"

namespace eng {
class World;
}

namespace game {

class AdsManager;
class BannerView;

/// The full-screen card that is showing.
struct AdCard {
  AdKind kind = AdKind::Interstitial;
  /// Real seconds the card must stay open (the countdown's length).
  float duration = 0;
  /// Real time (world seconds, unscaled) when the card opened.
  double openedAt = 0;
  /// Rewarded cards: true once the countdown ended and the reward was granted.
  bool rewardEarned = false;
  AdsCreative creative;
  std::weak_ptr<AdsManager> requester;
};

class AdsHost : public eng::Component {
 public:
  /// The world's host, created (on a persistent object "Ads SDK") when missing.
  static AdsHost& For(eng::World& world);
  /// The world's host, or nullptr when the world shows no advertisements.
  static AdsHost* Find(const eng::World& world);
  /// True while a card shows in this world: input other than the card's is to be dropped.
  static bool CardShowing(const eng::World& world) {
    const AdsHost* h = Find(world);
    return h && h->CapturesInput();
  }

  /// Opens a card for the requester; false (logged) when a card is already showing.
  bool Open(AdKind kind, const std::shared_ptr<AdsManager>& requester);
  /// The card on screen, or nullptr.
  const AdCard* card() const { return card_ ? &*card_ : nullptr; }
  /// Real seconds left on the card's countdown (0 when it has ended or no card shows).
  float SecondsLeft() const;
  /// True when the close button works now: rewarded cards always (early closing forfeits the
  /// reward), the others once their countdown has ended.
  bool CanClose() const;
  /// The close button: closes the card when it can; false when it cannot (yet).
  bool Close();
  /// True while a card shows: pointer input is for the card only.
  bool CapturesInput() const { return card_.has_value(); }
  /// The time scale the world gets back when the card on screen closes (a scene that changes the
  /// world's speed while a card holds it still hands its new one here).
  void SetTimeScaleAfterCard(float scale) { savedTimeScale_ = scale; }

  /// Reports a watched rewarded advertisement to its manager (queued or at once, per the settings).
  void DeliverRewarded(const std::weak_ptr<AdsManager>& manager);
  /// Lets the screen draw this banner view while it is visible.
  void AddBanner(const std::shared_ptr<BannerView>& view);
  /// The banner views on screen now, oldest first.
  std::vector<std::shared_ptr<BannerView>> VisibleBanners() const;

  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Pause();
  void Resume();
  void FinishCountdown();
  void DispatchEvents();
  std::optional<AdCard> card_;
  std::deque<std::weak_ptr<AdsManager>> pendingRewarded_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  size_t nextCreative_ = 0;
  float savedTimeScale_ = 1.f;
  bool savedAudioPaused_ = false;
};

}  // namespace game
