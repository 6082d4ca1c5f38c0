// What the generated art costs when it is first painted: the menu's first frames (the level
// selection paints one map card a frame after the menu first shows), each map card on its own, and
// the effects, the voting pictures and the fortune wheel. Prints menu_first_frame_ms=…, menu_frame=N ms=…,
// effects_paint_ms=…, vote_pictures_ms=… and wheel_paint_ms=…; with --cards, card=… card_ms=… for each map card
// painted on its own before any menu. Everything is painted once per process, so each figure is a
// first (cold) paint.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/art/WheelArt.h"
#include "content/art/VoteArt.h"
#include "content/effects/EffectTemplates.h"
#include "content/maps/MapPicture.h"
#include "content/maps/MapRows.h"
#include "content/maps/MapTable.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/GameEntry.h"
#include "engine/scene/World.h"

using Clock = std::chrono::steady_clock;

namespace {
double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }
}  // namespace

int main(int argc, char** argv) {
  const bool cardsOnly = argc > 1 && std::string(argv[1]) == "--cards";
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::Debug::SetStderr(false);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "rp-bench-paint";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);

  eng::AppConfig config;
  config.headless = true;
  config.frames = 1'000'000;
  config.size = {1280, 592};
  config.dataDir = dir;
  eng::App app(config);
  auto started = Clock::now();
  if (!app.Init(&RegisterGame)) {
    std::fprintf(stderr, "the game did not start\n");
    return 1;
  }
  double initMs = MsSince(started);
  if (cardsOnly) {
    double all = 0;
    for (int i = 0; i < content::MapCount(); ++i) {
      auto t0 = Clock::now();
      content::MapThumbnail(i);
      double ms = MsSince(t0);
      all += ms;
      // Again with the map's looks already painted: the card's own picture.
      const content::MapSpec& map = content::Maps()[size_t(i)];
      t0 = Clock::now();
      content::PaintMapPicture(map, {320, 180}, map.cameraStart + glm::vec2(0.f, 0.3f * map.cameraSize), map.cameraSize * 1.15f);
      double again = MsSince(t0);
      std::printf("card=%s card_ms=%.1f repaint_ms=%.1f\n", std::string(content::MapId(i)).c_str(), ms, again);
    }
    std::printf("cards_total_ms=%.1f\n", all);
    app.Shutdown();
    std::filesystem::remove_all(dir);
    return 0;
  }
  // The game opens on the menu: its first frame, then the frames that paint the cards.
  auto t0 = Clock::now();
  app.Step();
  double first = MsSince(t0);
  std::printf("app_init_ms=%.1f menu_first_frame_ms=%.1f\n", initMs, first);
  double worst = 0, total = 0;
  const int frames = 30;
  for (int f = 1; f <= frames; ++f) {
    t0 = Clock::now();
    app.Step();
    double ms = MsSince(t0);
    worst = std::max(worst, ms);
    total += ms;
    if (f <= 12) std::printf("menu_frame=%d ms=%.2f\n", f, ms);
  }
  std::printf("menu_frames_after_first=%d mean_ms=%.2f worst_ms=%.2f\n", frames, total / frames, worst);

  eng::World& world = app.world();
  t0 = Clock::now();
  content::PaintEffects(world);
  std::printf("effects_paint_ms=%.1f (every effect's frames, first paint)\n", MsSince(t0));
  // The menu paints the voting pictures while it is built (part of app_init_ms); again here alone.
  t0 = Clock::now();
  for (const auto* set : {&content::VoteSetOne(), &content::VoteSetTwo()})
    for (const content::VotePoster& poster : *set) content::PaintVotePoster(poster);
  std::printf("vote_pictures_ms=%.1f (the six voting pictures)\n", MsSince(t0));
  t0 = Clock::now();
  content::PaintWheel();
  std::printf("wheel_paint_ms=%.1f (the fortune wheel with its sector pictures)\n", MsSince(t0));
  t0 = Clock::now();
  for (int i = 0; i < 7; ++i) content::PaintWheelPrize(i);
  std::printf("wheel_prizes_paint_ms=%.1f (the reward panel's seven pictures)\n", MsSince(t0));
  std::fflush(stdout);
  app.Shutdown();
  std::filesystem::remove_all(dir);
  return 0;
}
