// What each map costs a player: loading it (the game scene built with the map, up to its first
// frame drawn) and a full frame (physics, every component, drawing, the interface) with 50
// ragdolls on it, and the look for things off the map against it. Prints map_load_ms=…, map=…
// frame_ms=… and bounds_check_ms=… for every map.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>

#include "content/effects/EffectTemplates.h"
#include "content/maps/MapRows.h"
#include "content/sounds/GameSounds.h"
#include "content/maps/MapTable.h"
#include "content/scenes/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/platform/App.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Render.h"
#include "engine/scene/World.h"
#include "game/world/MapBounds.h"

using Clock = std::chrono::steady_clock;

namespace {

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double registerMs = 0, firstSceneMs = 0, effectsMs = 0, soundsMs = 0;

// The game's entry with its two parts timed: registering the templates (at the app's start) and the
// first build of the game scene, which also paints the art every later load shares (effects).
void TimedEntry(eng::World& world, const eng::AppConfig& config) {
  auto t0 = Clock::now();
  content::RegisterTemplates(world);
  registerMs = MsSince(t0);
  world.RegisterScene(content::kGameSceneIndex, "Game", content::BuildGameScene);
  // What the first build would paint and synthesise, timed apart (both are kept for the run).
  t0 = Clock::now();
  content::PaintEffects(world);
  effectsMs = MsSince(t0);
  t0 = Clock::now();
  content::Sounds();
  soundsMs = MsSince(t0);
  t0 = Clock::now();
  world.LoadSceneNow(content::kGameSceneIndex);
  firstSceneMs = MsSince(t0);
  (void)config;
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::Debug::SetStderr(false);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "rp-bench-maps";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);

  eng::AppConfig config;
  config.headless = true;
  config.frames = 1'000'000;
  config.size = {1280, 592};
  config.dataDir = dir;
  eng::App app(config);
  auto started = Clock::now();
  if (!app.Init(TimedEntry)) {
    std::fprintf(stderr, "the game did not start\n");
    return 1;
  }
  app.Step();
  std::printf("app_start_ms=%.1f register_templates_ms=%.1f effects_paint_ms=%.1f sounds_ms=%.1f first_game_scene_ms=%.1f\n",
              MsSince(started), registerMs, effectsMs, soundsMs, firstSceneMs);
  std::printf("(a first game scene paints the effects and makes the sounds unless done before; later loads reuse them)\n");
  eng::World& world = app.world();
  world.prefs().SetInt("wasTuto", 1);
  auto ragdoll = world.resources().LoadTemplate("Items/Ragdolls/Scientist");

  for (int i = 0; i < content::MapCount(); ++i) {
    const content::MapSpec& map = content::Maps()[size_t(i)];
    world.prefs().SetInt("MapIndex", i);
    // The level selection's press loads the game scene; the player sees the map at its first frame.
    // The first load of a map paints its looks; a second load finds them painted.
    double load[2];
    for (double& ms : load) {
      auto t0 = Clock::now();
      world.LoadSceneNow(content::kGameSceneIndex);
      app.Step();
      ms = MsSince(t0);
    }
    // 50 ragdolls dropped over the start view, settled for two seconds, then 300 frames timed.
    for (int k = 0; k < 50; ++k) {
      glm::vec2 at = map.cameraStart + glm::vec2(-9.f + 2.f * float(k % 10), 1.f + 2.f * float(k / 10));
      world.Instantiate(ragdoll, glm::vec3(at, 0.f));
    }
    for (int f = 0; f < 120; ++f) app.Step();
    const int frames = 300;
    double total = 0, worst = 0;
    for (int f = 0; f < frames; ++f) {
      auto t0 = Clock::now();
      app.Step();
      double ms = MsSince(t0);
      total += ms;
      worst = std::max(worst, ms);
    }
    std::printf("map=%s map_load_ms=%.1f map_reload_ms=%.1f\n", std::string(content::MapId(i)).c_str(), load[0], load[1]);
    std::printf("map=%s ragdolls=50 frame_ms=%.3f worst_ms=%.3f\n", std::string(content::MapId(i)).c_str(), total / frames, worst);
    // The look for things off the map runs four times a second: its cost against a frame's.
    if (auto* bounds = world.FindObjectOfType<game::MapBounds>()) {
      const int looks = 200;
      auto t0 = Clock::now();
      for (int k = 0; k < looks; ++k) bounds->Check();
      const double ms = MsSince(t0) / looks;
      std::printf("map=%s ragdolls=50 bounds_check_ms=%.4f share_of_frame_per_second=%.5f\n", std::string(content::MapId(i)).c_str(), ms,
                  ms * 4.0 / (total / frames * 60.0));
    }
    std::fflush(stdout);
  }
  // The cards reuse the looks the loads above painted; the menu paints them first, so a map's load
  // after them is the reload figure, and map_load_ms is the worst case (nothing painted yet).
  auto cards = Clock::now();
  for (int i = 0; i < content::MapCount(); ++i) content::MapThumbnail(i);
  std::printf("map_cards_ms=%.1f (all ten level-selection pictures, painted once)\n", MsSince(cards));
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  std::printf("render_driver=%s\n", driver ? driver : "default");
  app.Shutdown();
  std::filesystem::remove_all(dir);
  return 0;
}
