// The game's one entry point from the executable: content, scenes, settings, the first scene.
#include "content/scenes/GameScene.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/GameEntry.h"
#include "engine/scene/World.h"
#include "game/ads/sdk/AdsSdk.h"

void RegisterGame(eng::World& world, const eng::AppConfig& config) {
  if (!config.adsMode.empty()) game::AdsSdk::SetMode(config.adsMode);
  // App-return advertisements: the ads layer hears when the window goes away and comes back.
  if (auto* lifecycle = world.GetSystem<eng::AppLifecycle>()) {
    lifecycle->onHidden.Connect([] { game::AdsSdk::OnAppHidden(); });
    lifecycle->onRestored.Connect([] { game::AdsSdk::OnAppRestored(); });
  }
  content::RegisterTemplates(world);
  world.RegisterScene(content::kGameSceneIndex, "Game", content::BuildGameScene);
  world.LoadSceneNow(content::kGameSceneIndex);
}
