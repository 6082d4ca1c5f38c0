#pragma once
// Paces the interstitial shown on the way back from a map to the menu: at most one every
// minSeconds of real time. It opens at once, while the map is left, so it stands between the map
// and the menu: shown two seconds later (ShowInter's way), it came up under the player's finger
// just as the menu was in use and took the press that was meant for a menu button.
#include <limits>

#include "engine/scene/Component.h"

namespace game {

class InterstitialPacer : public eng::Component {
 public:
  /// Real seconds between two interstitials at the least.
  double minSeconds = 180.0;

  /// Shows an interstitial now through the ads service unless one was shown less than
  /// minSeconds ago; true when it was asked for.
  bool Trigger();

 private:
  double lastAt_ = -std::numeric_limits<double>::infinity();
};

}  // namespace game
