// What the time controls cost and save: a frame of the game scene with a pile of ragdolls at
// normal speed, at a half, at a quarter and paused, in alternating blocks of one run (a paused
// world runs no physics steps, a slowed one fewer); the time buttons' own share of a frame (the
// row on beside the row off); and making the slowed sound of a blast once. Prints its figures.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "content/catalogue/CatalogueTable.h"
#include "engine/audio/ClipSpeed.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/GameEntry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/catalogue/BlocksNames.h"
#include "game/effects/AudioManager.h"
#include "game/time/TimeController.h"

using Clock = std::chrono::steady_clock;

namespace {
double UsSince(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }
}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::Debug::SetStderr(false);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "rp-bench-time";
  std::filesystem::remove_all(dir);
  eng::AppConfig c;
  c.headless = true;
  c.startScene = 1;
  c.frames = 1'000'000;
  c.size = {1280, 592};
  c.dataDir = dir;
  auto app = std::make_unique<eng::App>(c);
  if (!app->Init(RegisterGame)) return 1;
  app->Step();
  eng::World& world = app->world();
  auto* clock = world.FindObjectOfType<game::TimeController>();
  eng::GameObject* row = world.Find("Time Controls");
  if (!clock || !row) return 1;
  // Twenty ragdolls dropped side by side: the physics has work to do.
  auto ragdoll = world.resources().LoadTemplate(std::string(content::FindCatalogueEntry(game::BlocksNames::Scientist)->templatePath));
  for (int i = 0; i < 20; ++i) world.Instantiate(ragdoll, {-5.f + 0.5f * float(i), 2.f + 0.3f * float(i % 4), 0.f});
  for (int f = 0; f < 180; ++f) world.Frame(1.f / 60.f);

  // Frames without drawing: the world's own work at each speed.
  const int rounds = 10, frames = 120;
  const float speeds[] = {1.f, game::TimeController::kHalf, game::TimeController::kQuarter, 0.f};
  double us[4] = {0, 0, 0, 0};
  for (int r = 0; r < rounds; ++r)
    for (int s = 0; s < 4; ++s) {
      if (speeds[s] > 0.f) clock->SetSpeed(speeds[s]);
      else clock->SetPaused(true);
      auto t0 = Clock::now();
      for (int f = 0; f < frames; ++f) world.Frame(1.f / 60.f);
      us[s] += UsSince(t0) / frames / rounds;
    }
  std::printf("frame_us normal=%.1f half=%.1f quarter=%.1f paused=%.1f\n", us[0], us[1], us[2], us[3]);
  std::printf("ratio_to_normal half=%.2f quarter=%.2f paused=%.2f\n", us[1] / us[0], us[2] / us[0], us[3] / us[0]);

  // The row's share: the same paused frames with the row on and off.
  double on = 0, off = 0;
  for (int r = 0; r < rounds; ++r)
    for (bool shown : {true, false}) {
      row->SetActive(shown);
      auto t0 = Clock::now();
      for (int f = 0; f < frames; ++f) world.Frame(1.f / 60.f);
      (shown ? on : off) += UsSince(t0) / frames / rounds;
    }
  row->SetActive(true);
  std::printf("paused_frame_us with_time_buttons=%.2f without=%.2f buttons_share_us=%.2f\n", on, off, on - off);

  // A blast's sound slowed to a half and a quarter, made once each.
  if (auto* sound = game::AudioManager::Instance.Get(); sound && sound->explosionSound)
    for (float speed : {0.5f, 0.25f}) {
      auto t0 = Clock::now();
      eng::AudioClipRef slow = eng::ClipAtSpeed(sound->explosionSound, speed);
      std::printf("slowed_blast_sound speed=%.2f seconds=%.2f->%.2f make_ms=%.3f\n", speed, sound->explosionSound->length(),
                  slow->length(), UsSince(t0) / 1000.0);
    }
  app.reset();
  std::filesystem::remove_all(dir);
  return 0;
}
