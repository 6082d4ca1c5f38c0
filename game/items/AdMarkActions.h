#pragma once
// What the gun, grenade and car panels share for the ad mark: the ad button's wiring and showing,
// the rewarded advertisement asked for through it, and the catalogue rewrite once it was watched.
//
// A kind's panel keeps a field `eng::Ref<eng::Button> AdsBtn` and a `PanelAdButton adButton_`:
//   void OnStart() override { ...; adButton_.Wire(AdsBtn, [this] { ShowAds(); }); }
//   void GunConnection(GunConnection* c) { SelectItem(...); PanelAdButton::ShowFor(AdsBtn, c); }
//   void ShowAds() { adButton_.Request([this] { OnRewarded(); }); }
//   void OnRewarded() { RewardSelected(AdsBtn, _gunConnection, kNoWeaponWarning); }
// and the connection (an IAdMarkCarrier) rewrites its record with
//   void UpdateBlock() { UpdateBlockFromMark(GetAdMark()); }
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/ads/AdMark.h"
#include "game/panels/ItemPanel.h"

namespace game {

/// After a watched advertisement: every catalogue record of mark.BlockName, walked in list order,
/// becomes unlocked, way useForAds, cost 0, HowOftenAds = mark.CountMax, spawn count 0; then
/// blocks.json is saved once, whether or not a record matched. Without a catalogue store: a warning.
void UpdateBlockFromMark(const AdMark& mark);

/// Shows or hides a panel's ad button (an empty field is left alone).
void SetAdButtonShown(const eng::Ref<eng::Button>& AdsBtn, bool shown);

class PanelAdButton {
 public:
  PanelAdButton() = default;
  PanelAdButton(const PanelAdButton&) = delete;
  PanelAdButton& operator=(const PanelAdButton&) = delete;
  /// A completion that arrives after the panel is gone runs nothing.
  ~PanelAdButton() {
    if (pending_) *pending_ = true;
  }

  /// Wires the button's click to showAds and hides the button.
  void Wire(const eng::Ref<eng::Button>& AdsBtn, std::function<void()> showAds);

  /// At selection: the button shows exactly when the item's mark asks for an advertisement.
  template <class C>
  static void ShowFor(const eng::Ref<eng::Button>& AdsBtn, C* item) {
    SetAdButtonShown(AdsBtn, item && item->GetAdMark().NeedShowAds);
  }

  /// Asks the ads service for a rewarded advertisement. onRewarded runs on the main thread when it
  /// was watched to the end, and at most once for this request however often the service reports
  /// it; a later request takes the place of one still open, so two presses reward once. A failed
  /// or closed advertisement runs nothing.
  void Request(std::function<void()> onRewarded);

  /// True while a request has not been rewarded yet.
  bool Pending() const { return pending_ && !*pending_; }

 private:
  eng::ScopedConnection click_;
  // Set once the current request has been rewarded (shared with its completion).
  std::shared_ptr<bool> pending_;
};

/// The completion of a panel's ad button: hides the button, clears the mark of the item selected
/// now and rewrites its catalogue record. With no live selection: the warning, and the button
/// stays hidden.
template <class C>
void RewardSelected(const eng::Ref<eng::Button>& AdsBtn, const eng::Ref<C>& selected, const char* warning) {
  SetAdButtonShown(AdsBtn, false);
  if (C* c = LiveSelection(selected, warning)) {
    c->GetAdMark().NeedShowAds = false;
    c->UpdateBlock();
  }
}

}  // namespace game
