/*
 * Gives the advertising enums their text names, with "?" for a value outside the enum.
 */
#include "game/ads/sdk/AdsTypes.h"

namespace game {

std::string_view AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::AppReturn: return "app-return";
  }
  return "?";
}

// AdsSdk::SetMode matches its input against these names, so renaming one changes what it accepts.
std::string_view AdsModeName(AdsMode mode) {
  switch (mode) {
    case AdsMode::Interactive: return "interactive";
    case AdsMode::Complete: return "complete";
    case AdsMode::Close: return "close";
    case AdsMode::NotReady: return "notready";
  }
  return "?";
}

}  // namespace game
