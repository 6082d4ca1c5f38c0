#pragma once
// What the advertising layer is configured with: the advertising managers (each a set of unit
// identifiers), how long each kind of full-screen advertisement runs, and our own house cards.
#include <filesystem>
#include <string>
#include <vector>

namespace game {

/// One advertising manager: its identifier and the units it shows.
struct AdsManagerConfig {
  std::string id;
  std::string bannerUnit;
  std::string interstitialUnit;
  std::string rewardedUnit;
  std::string appReturnUnit;
};

/// A house advertisement shown on the full-screen card.
struct AdsCreative {
  std::string title;
  std::string text;
  /// The game's texts this card shows in the player's language ("<key>.title", "<key>.text");
  /// empty, or not among the game's texts: title and text as written here.
  std::string key;
};

struct AdsConfig {
  std::vector<AdsManagerConfig> managers;
  /// Real seconds before an interstitial (or app-return card) can be closed.
  float interstitialSeconds = 5.f;
  /// Real seconds a rewarded advertisement must stay open to earn its reward.
  float rewardedSeconds = 15.f;
  /// Real seconds before the app-return card can be closed.
  float appReturnSeconds = 3.f;
  std::vector<AdsCreative> creatives;
  /// What the house banner says.
  std::string bannerText = "Ragdoll Playground  -  a free wheel spin every day";
  /// The game's text the banner shows in the player's language instead, when it is among them.
  std::string bannerKey;
};

/// The settings used when no readable file is there.
AdsConfig DefaultAdsConfig();
/// Reads a config file; a missing or unreadable file logs why and gives the defaults, and a
/// wrong value logs a warning and keeps that value's default.
AdsConfig LoadAdsConfig(const std::filesystem::path& path);
/// Reads config text (the file's content); `where` names the source in log lines.
AdsConfig ParseAdsConfig(const std::string& text, const std::string& where);

}  // namespace game
