// A rotary gun firing without a pause into a heap of ragdolls, in the game scene as it is played: the
// game's own templates (ragdolls, the gun, its bullets, blood and wounds), physics at 50 Hz, every
// component's update and the headless drawing of the whole frame.
//
// Two worlds are built the same way: the same ragdolls dropped on the same spot, settled. In one a
// rotary gun, frozen beside the heap and aimed at it, fires continuously; the other is the heap alone.
// The two are stepped in alternating one-second blocks in the same process, so both are timed under
// the same machine load. Prints
//   minigun_frame_ms=<mean> worst_ms=<worst> baseline_frame_ms=<mean> baseline_worst_ms=<worst> ratio=<mean/mean>
// and what the fire left in the world:
//   minigun_p99_ms=... worst_at_s=... baseline_p99_ms=... baseline_worst_at_s=...
//   shots=... bullets_alive_max=... bullets_alive_end=... objects_start=... objects_end=... parts_lost=...
// Options: --seconds S (default 10), --ragdolls N (default 20), --shot FILE (a PNG of the firing world at the end).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "content/catalogue/CatalogueTable.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/health/PlayerHP.h"
#include "game/items/BulletCollisions.h"
#include "game/items/GunConnection.h"

namespace {

using bench::Clock;
using bench::kFrameDt;
using bench::MsSince;
constexpr int kDropEveryFrames = 5;
constexpr glm::vec2 kDropSpot{1.f, 4.f};
constexpr int kSettleFrames = 180;

struct GameWorld {
  bench::GameSceneWorld scene;
  eng::World* world;
  eng::Renderer* renderer;
  eng::Ref<eng::GameObject> gun;

  GameWorld(const std::string& name, int ragdolls)
      : scene("rp-bench-guns-" + name), world(scene.world.get()), renderer(scene.renderer) {
    Frame();
    bench::DropPile(*world, ragdolls, kDropSpot, kDropEveryFrames, kSettleFrames, [this] { Frame(); });
  }
  void Frame() { scene.Frame(); }
  // The middle of the heap: the mean of every ragdoll part's position.
  glm::vec2 HeapCentre() const {
    glm::vec2 sum(0.f);
    int n = 0;
    for (game::PlayerHP* hp : world->FindObjectsOfType<game::PlayerHP>()) {
      sum += glm::vec2(hp->transform().position());
      ++n;
    }
    return n ? sum / float(n) : kDropSpot;
  }
  int Parts() const { return int(world->FindObjectsOfType<game::PlayerHP>().size()); }
  int Bullets() const { return int(world->FindObjectsOfType<game::BulletCollisions>().size()); }
  // The rotary gun, frozen up to the heap's left and aimed at its middle, firing.
  void StartFire() {
    auto tpl = world->resources().LoadTemplate(std::string(content::FindCatalogueEntry(game::BlocksNames::MINIGUN)->templatePath));
    const glm::vec2 centre = HeapCentre();
    const glm::vec2 from = centre + glm::vec2(-4.f, 1.5f);
    const glm::vec2 aim = centre - from;
    eng::GameObject* go = world->Instantiate(tpl, glm::vec3(from, 0.f), eng::QuatFromZ(glm::degrees(std::atan2(aim.y, aim.x))));
    gun = go;
    auto* con = go->GetComponent<game::GunConnection>();
    con->SetIsFreeze(true);
    Frame();
    con->ShootingAfterAds();
  }
};

struct Times {
  std::vector<double> frames;
  double Mean() const {
    double s = 0;
    for (double f : frames) s += f;
    return frames.empty() ? 0 : s / double(frames.size());
  }
  double Worst() const { return frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end()); }
  // Seconds of play (from the start of the timing) of the worst frame.
  double WorstAt() const {
    if (frames.empty()) return 0;
    return double(std::max_element(frames.begin(), frames.end()) - frames.begin()) * double(kFrameDt);
  }
  double Percentile(double p) const { return bench::Percentile(frames, p); }
};

}  // namespace

int main(int argc, char** argv) {
  int seconds = 10, ragdolls = 20;
  std::string shot;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::atoi(argv[++i]);
    else if (a == "--ragdolls" && i + 1 < argc) ragdolls = std::atoi(argv[++i]);
    else if (a == "--shot" && i + 1 < argc) shot = argv[++i];
  }
  eng::Debug::SetTerminalLevel(eng::LogLevel::Warning);
  GameWorld fire("fire", ragdolls), still("still", ragdolls);
  const size_t objectsStart = fire.world->ObjectCount();
  const int partsStart = fire.Parts();
  fire.StartFire();
  Times fireTimes, stillTimes;
  int bulletsMax = 0;
  const int framesPerSecond = int(1.f / kFrameDt + 0.5f);
  for (int s = 0; s < seconds; ++s) {
    for (GameWorld* g : {&fire, &still}) {
      Times& t = g == &fire ? fireTimes : stillTimes;
      for (int f = 0; f < framesPerSecond; ++f) {
        auto t0 = Clock::now();
        g->Frame();
        t.frames.push_back(MsSince(t0));
        if (g == &fire) bulletsMax = std::max(bulletsMax, fire.Bullets());
      }
    }
  }
  auto* audio = fire.world->GetSystem<eng::AudioSystem>();
  std::printf("minigun_frame_ms=%.2f worst_ms=%.2f baseline_frame_ms=%.2f baseline_worst_ms=%.2f ratio=%.2f\n",
              fireTimes.Mean(), fireTimes.Worst(), stillTimes.Mean(), stillTimes.Worst(),
              stillTimes.Mean() > 0 ? fireTimes.Mean() / stillTimes.Mean() : 0.0);
  std::printf("minigun_p99_ms=%.2f worst_at_s=%.2f baseline_p99_ms=%.2f baseline_worst_at_s=%.2f\n", fireTimes.Percentile(0.99),
              fireTimes.WorstAt(), stillTimes.Percentile(0.99), stillTimes.WorstAt());
  std::printf("shots=%zu bullets_alive_max=%d bullets_alive_end=%d objects_start=%zu objects_end=%zu parts_lost=%d\n",
              audio ? audio->PlayCount() : size_t(0), bulletsMax, fire.Bullets(), objectsStart, fire.world->ObjectCount(),
              partsStart - fire.Parts());
  if (!shot.empty()) fire.renderer->SaveScreenshot(shot);
  return 0;
}
