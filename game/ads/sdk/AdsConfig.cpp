/*
 * Turns JSON text into the advertising settings, with built-in values filling the gaps.
 * LoadAdsConfig reads the file and hands its text to ParseAdsConfig, which starts from
 * DefaultAdsConfig and overwrites it field by field. A wrong value costs only that value, while
 * text that is not a JSON object costs the whole config. Whatever the input, the result holds at
 * least one manager and one creative.
 */
#include "game/ads/sdk/AdsConfig.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace game {

AdsConfig DefaultAdsConfig() {
  AdsConfig c;
  // Filled by position: id, banner, interstitial, rewarded, app-return. Reordering the fields of
  // AdsManagerConfig would silently swap the units.
  c.managers.push_back({"house-main", "house-banner", "house-interstitial", "house-rewarded", "house-app-return"});
  c.creatives.push_back({"Build it, then break it", "Stack glass and stone, then see what a barrel does to it.", "ads.creative.build"});
  return c;
}

namespace {

using nlohmann::json;

// Whatever out holds on entry is the default. A missing key leaves it without a log line, and an
// empty string in the file does overwrite it.
void ReadString(const json& obj, const char* key, std::string& out, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (it->is_string()) out = it->get<std::string>();
  else eng::Debug::LogWarning(eng::LogText("Ads config ", where, ": \"", key, "\" is not text; the default is kept"));
}

void ReadSeconds(const json& obj, const char* key, float& out, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  // Between a tenth of a second and two minutes: anything else is a typo, not a wish.
  if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.1 && it->get<double>() <= 120.0)
    out = float(it->get<double>());
  else
    eng::Debug::LogWarning(
        eng::LogText("Ads config ", where, ": \"", key, "\" must be a number of seconds from 0.1 to 120; the default is kept"));
}

}  // namespace

AdsConfig ParseAdsConfig(const std::string& text, const std::string& where) {
  AdsConfig defaults = DefaultAdsConfig();
  // The last argument turns parse exceptions off; broken text comes back as a discarded value
  // instead.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    eng::Debug::LogError(eng::LogText("Ads config ", where, " is unreadable (not a JSON object); the built-in settings are used"));
    return defaults;
  }
  AdsConfig c = defaults;
  // Managers from the file replace the built-in one, so index 0 is the first valid entry of the
  // file.
  c.managers.clear();
  if (auto it = root.find("managers"); it != root.end() && it->is_array()) {
    for (const json& m : *it) {
      if (!m.is_object() || !m.contains("id") || !m["id"].is_string() || m["id"].get<std::string>().empty()) {
        eng::Debug::LogWarning(eng::LogText("Ads config ", where, ": a manager without an \"id\" is skipped"));
        continue;
      }
      AdsManagerConfig mc;
      mc.id = m["id"].get<std::string>();
      // A unit the entry does not name stays empty, and AdsManager then shows nothing of that
      // kind.
      ReadString(m, "banner", mc.bannerUnit, where);
      ReadString(m, "interstitial", mc.interstitialUnit, where);
      ReadString(m, "rewarded", mc.rewardedUnit, where);
      ReadString(m, "appReturn", mc.appReturnUnit, where);
      c.managers.push_back(std::move(mc));
    }
  }
  if (c.managers.empty()) {
    eng::Debug::LogWarning(eng::LogText("Ads config ", where, " names no manager; the built-in manager is used"));
    c.managers = defaults.managers;
  }
  ReadSeconds(root, "interstitialSeconds", c.interstitialSeconds, where);
  ReadSeconds(root, "rewardedSeconds", c.rewardedSeconds, where);
  ReadSeconds(root, "appReturnSeconds", c.appReturnSeconds, where);
  ReadString(root, "bannerText", c.bannerText, where);
  ReadString(root, "bannerKey", c.bannerKey, where);
  if (auto it = root.find("creatives"); it != root.end() && it->is_array()) {
    c.creatives.clear();
    for (const json& cr : *it) {
      AdsCreative creative;
      if (cr.is_object()) {
        ReadString(cr, "title", creative.title, where);
        ReadString(cr, "text", creative.text, where);
        ReadString(cr, "key", creative.key, where);
      }
      // A card needs a title or a text of its own; a key alone is not enough to keep it.
      if (creative.title.empty() && creative.text.empty()) continue;
      c.creatives.push_back(std::move(creative));
    }
    if (c.creatives.empty()) c.creatives = defaults.creatives;
  }
  return c;
}

AdsConfig LoadAdsConfig(const std::filesystem::path& path) {
  std::error_code ec;
  // With an error code the check does not throw; a path that cannot be examined counts as not
  // found.
  if (!std::filesystem::exists(path, ec)) {
    eng::Debug::LogWarning(eng::LogText("Ads config ", path.string(), " not found; the built-in settings are used"));
    return DefaultAdsConfig();
  }
  std::optional<std::string> text = eng::Files::Read(path);
  if (!text) {
    eng::Debug::LogError(eng::LogText("Ads config ", path.string(), " cannot be read; the built-in settings are used"));
    return DefaultAdsConfig();
  }
  return ParseAdsConfig(*text, path.string());
}

}  // namespace game
