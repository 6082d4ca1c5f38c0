// The game's one entry point from the executable: content, scenes, settings, the first scene.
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
constexpr float kTouchSlopPixels = 12.f;
}

void RegisterGame(eng::World& world, const eng::AppConfig& config) {
  if (!config.adsMode.empty()) game::AdsSdk::SetMode(config.adsMode);
  // App-return advertisements: the ads layer hears when the window goes away and comes back.
  if (auto* lifecycle = world.GetSystem<eng::AppLifecycle>()) {
    lifecycle->onHidden.Connect([] { game::AdsSdk::OnAppHidden(); });
    lifecycle->onRestored.Connect([] { game::AdsSdk::OnAppRestored(); });
  }
  // A fingertip is wider than a point: a press a few pixels beside a thin limb takes the limb.
  if (auto* events = world.GetSystem<eng::EventSystem>()) events->touchSlop = kTouchSlopPixels;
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
