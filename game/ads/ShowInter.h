#pragma once
// Shows an interstitial two real seconds after it is triggered (bound to a control or an
// animation event in the scene).
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace game {

class ShowInter : public eng::Component {
 public:
  /// Starts a new delayed interstitial; every trigger gets its own.
  void ShowInterAds();

  void OnCreate() override { RegisterOperation("ShowInterAds", [this] { ShowInterAds(); }); }

 private:
  eng::Routine DelayedInterstitial();
};

}  // namespace game
