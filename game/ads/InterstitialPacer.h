#pragma once
// Paces the interstitial shown on the way back from a map to the menu: at most one every
// minSeconds of real time. Lives on the ads service's object, beside the ShowInter it triggers,
// so the delayed interstitial outlives the scene that asked for it.
#include <limits>

#include "engine/scene/Component.h"

namespace game {

class InterstitialPacer : public eng::Component {
 public:
  /// Real seconds between two interstitials at the least.
  double minSeconds = 180.0;

  /// Starts the delayed interstitial (the ShowInter on this object) unless one was started less
  /// than minSeconds ago; true when it was started.
  bool Trigger();

 private:
  double lastAt_ = -std::numeric_limits<double>::infinity();
};

}  // namespace game
