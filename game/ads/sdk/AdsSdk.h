#pragma once
// The advertising layer's entry point: process-wide settings (mode, event delivery, config), the
// manager builder, and the app's window notifications that drive app-return advertisements.
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "game/ads/sdk/AdsConfig.h"
#include "game/ads/sdk/AdsTypes.h"

namespace eng {
class World;
}

namespace game {

class AdsManager;
class AdsManagerBuilder;

class AdsSdk {
 public:
  /// Chooses the behaviour by name: "interactive" (or empty), "complete", "close", "notready".
  /// An unknown name logs a warning and keeps interactive mode.
  static void SetMode(std::string_view mode);
  static void SetMode(AdsMode mode);
  static AdsMode Mode();

  /// When on, every event is queued and delivered at one fixed point of the next frame (the
  /// layer's own update); when off, events fire at the moment they arise, inside whatever call
  /// caused them.
  static void SetInvokeEventsOnMainThread(bool on);
  static bool InvokeEventsOnMainThread();

  /// The config in use; the first call reads the shipped file (ads.json in the data folder).
  static const AdsConfig& Config();
  /// Replaces the config with the file's (or the defaults, logged, when the file is bad).
  static void LoadConfig(const std::filesystem::path& path);
  /// Replaces the config with this one.
  static void UseConfig(AdsConfig config);
  /// Where the shipped config file is looked for.
  static std::filesystem::path DefaultConfigPath();

  /// Starts building a manager that shows its advertisements in this world.
  static AdsManagerBuilder CreateManagerBuilder(eng::World& world);

  /// The app's window was hidden (minimised, sent to the background).
  static void OnAppHidden();
  /// The app's window is back: managers with app-return advertisements show one, if it was hidden.
  static void OnAppRestored();

  /// Called by the manager builder: the manager joins the list app-return notices go to.
  static void Track(const std::shared_ptr<AdsManager>& manager);
};

}  // namespace game
