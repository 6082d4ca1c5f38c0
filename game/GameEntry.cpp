// The game's one entry point from the executable: content, scenes, settings, the first scene.
#include <algorithm>

#include "content/catalogue/ItemFiles.h"
#include "content/art/PaintAhead.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/MenuScene.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/GameEntry.h"
#include "engine/scene/World.h"
#include "game/ads/sdk/AdsSdk.h"

namespace {
// A fingertip's reach: about 7 mm on the screen; where the display does not say how dense it is
// (a headless run, some desktops) 24 pixels, what that comes to on a common desktop screen.
constexpr float kFingerReachMm = 7.f;
constexpr float kFingerReachPixels = 24.f;

float FingerReach(const eng::SystemInfo& info) {
  if (!(info.displayDpi > 0.f)) return kFingerReachPixels;
  // A display that reports a density far from any real screen's is not believed past these.
  return std::clamp(info.displayDpi * kFingerReachMm / 25.4f, 16.f, 160.f);
}
}  // namespace

void RegisterGame(eng::World& world, const eng::AppConfig& config) {
  if (!config.adsMode.empty()) game::AdsSdk::SetMode(config.adsMode);
  // App-return advertisements: the ads layer hears when the window goes away and comes back.
  if (auto* lifecycle = world.GetSystem<eng::AppLifecycle>()) {
    lifecycle->onHidden.Connect([] { game::AdsSdk::OnAppHidden(); });
    lifecycle->onRestored.Connect([] { game::AdsSdk::OnAppRestored(); });
  }
  // A fingertip is wider than a point: a press beside a thin gun or limb takes it.
  if (auto* events = world.GetSystem<eng::EventSystem>()) events->touchSlop = FingerReach(world.systemInfo());
  // The items the game's data files hold, and the player's additions in the data folder's mods/.
  content::LoadItemFiles(world.dataFolder());
  // A run with real time paints hidden pictures, effects and sounds ahead on a second thread; a
  // fixed-time run (headless, a replay) paints each when first needed, the same on every run.
  // (Not in the browser: its build has no threads, so there each is painted when first needed.)
#ifndef __EMSCRIPTEN__
  if (!config.fixedFrameTime()) world.AddSystem<content::PaintAhead>();
#endif
  content::RegisterTemplates(world);
  world.RegisterScene(content::kMenuSceneIndex, "Menu", content::BuildMenuScene);
  world.RegisterScene(content::kGameSceneIndex, "Game", content::BuildGameScene);
  // The menu first; --scene picks another, and a replay starts where it was recorded (recordings
  // without a scene line come from the days the game started in the game scene).
  int start = content::kMenuSceneIndex;
  if (config.startScene) start = *config.startScene;
  else if (config.replay) start = config.replay->scene.value_or(content::kGameSceneIndex);
  if (start != content::kMenuSceneIndex && start != content::kGameSceneIndex) {
    eng::Debug::LogWarning(eng::LogText("There is no scene ", start, " (0 is the menu, 1 the game scene); starting in the menu"));
    start = content::kMenuSceneIndex;
  }
  world.LoadSceneNow(start);
}
