#pragma once
// Small shared types of the advertising layer.
#include <string_view>

namespace game {

/// Where a banner sits on the screen.
enum class BannerPosition { TopLeft, TopCenter, TopRight, Center, BottomLeft, BottomCenter, BottomRight };

/// Banner sizes; the standard banner is 320 x 50 interface units.
enum class BannerSize { Standard };

/// The kinds of full-screen advertisement.
enum class AdKind { Interstitial, Rewarded, AppReturn };

/// How the layer behaves: a person watching (Interactive), or a scripted outcome for test runs.
enum class AdsMode {
  Interactive,  // cards with a countdown and a close button
  Complete,     // a rewarded advertisement completes at once; interstitials open and close at once
  Close,        // every full-screen advertisement is closed at once, before its end
  NotReady,     // nothing is ever ready: no full-screen advertisement, no banner fill
};

std::string_view AdKindName(AdKind kind);
std::string_view AdsModeName(AdsMode mode);

}  // namespace game
