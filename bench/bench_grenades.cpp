// Ten grenades going off in the same frame inside a pile of 50 ragdolls, in the game scene as it is
// played: the game's own ragdoll and grenade templates, physics at 50 Hz, every component's update
// and the headless drawing of the whole frame.
//
// Two copies of the same world are built side by side in one process: the ragdolls fall one after
// another onto one spot, the pile settles, and ten frag grenades are laid in and around it. Then both
// worlds are stepped frame by frame in alternation; in one of them the ten grenades are set off
// (their detonation as the grenade panel runs it: blast, wave, shake and sound) right before one
// frame, while the other, the baseline, goes on untouched. So the frames are timed under the same
// machine load. Lines:
//   blast_frame_ms=... baseline_frame_ms=... ratio=... detonations_ms=...
//   frames_ms (from 5 frames before the blast to 30 after; the blast frame is 0):
//     frame=-5 blast_world_ms=... (physics ..., drawing ...) baseline_ms=...
//   after_blast_p50_ms=... after_blast_worst_ms=... baseline_p50_ms=... baseline_worst_ms=...
// The blast frame's time includes the detonations (the calls run just before the frame).
// Options: --rounds R (default 5: the whole run is repeated and each line printed per round),
// --shot DIR (writes the blast world's frames around the blast as PNG).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "bench/BenchWorld.h"
#include "content/catalogue/CatalogueTable.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/camera/CameraController.h"
#include "game/effects/AudioManager.h"
#include "game/items/GrenedeConnection.h"

namespace {

using bench::Clock;
using bench::kFrameDt;
using bench::MsSince;
using bench::Percentile;
constexpr int kRagdolls = 50;
constexpr int kGrenades = 10;
constexpr int kDropEveryFrames = 5;
constexpr glm::vec2 kDropSpot{1.f, 4.f};
constexpr int kSettleFrames = 180;
constexpr int kBefore = 30, kAfter = 30, kShown = 5;

// Brackets the physics steps and the drawing, so a slow frame shows where its time went.
struct Split {
  double physicsMs = 0, drawMs = 0;
  double box2dMs = 0, collideMs = 0, solveMs = 0, broadphaseMs = 0;
  void AddStep(double ms, const b2Profile& p) {
    physicsMs += ms;
    box2dMs += p.step;
    collideMs += p.collide;
    solveMs += p.solve;
    broadphaseMs += p.broadphase;
  }
};
struct GameWorld {
  Split split;
  bench::GameSceneWorld scene;
  eng::World* world;
  eng::Renderer* renderer;
  std::vector<eng::Ref<game::GrenedeConnection>> grenades;

  explicit GameWorld(const std::string& name)
      : scene("rp-bench-grenades-" + name, [this](double ms, const b2Profile& p) { split.AddStep(ms, p); }),
        world(scene.world.get()),
        renderer(scene.renderer) {}
  void Frame() {
    world->Frame(kFrameDt);
    auto t0 = Clock::now();
    renderer->Render(*world);
    split.drawMs += MsSince(t0);
  }
  // The pile and the grenades in it, the same in every copy.
  void Build() {
    Frame();
    bench::DropPile(*world, kRagdolls, kDropSpot, kDropEveryFrames, kSettleFrames, [this] { Frame(); });
    auto grenade = world->resources().LoadTemplate(
        std::string(content::FindCatalogueEntry(game::BlocksNames::GRENADE)->templatePath));
    for (int i = 0; i < kGrenades; ++i) {
      const glm::vec2 at = kDropSpot + glm::vec2(-2.5f + 0.55f * float(i), -1.5f + 0.4f * float(i % 3));
      eng::GameObject* go = world->Instantiate(grenade, glm::vec3(at, 0.f));
      grenades.emplace_back(go->GetComponent<game::GrenedeConnection>());
    }
    for (int f = 0; f < 60; ++f) Frame();
  }
  // What the grenade panel does when its delay ends, for each of the ten at once.
  void Detonate() {
    auto* cam = world->FindObjectOfType<game::CameraController>();
    game::AudioManager* audio = game::AudioManager::Instance.Get();
    for (auto& ref : grenades) {
      game::GrenedeConnection* c = ref.Get();
      if (!c) continue;
      c->Use();
      if (cam) cam->TriggerExplosionShake();
      if (audio) audio->PlaySound(audio->explosionSound);
    }
  }
};

void RunRound(int round, const std::string& shotDir) {
  GameWorld blast("blast"), baseline("baseline");
  blast.Build();
  baseline.Build();
  std::vector<double> blastMs, baseMs, blastPhysics, blastDraw;
  std::vector<Split> blastSplit;
  double detonationsMs = 0;
  for (int f = -kBefore; f <= kAfter; ++f) {
    // Alternate which world goes first, so neither always finds the caches of the other.
    for (int k = 0; k < 2; ++k) {
      GameWorld& g = ((f + k) % 2 == 0) ? blast : baseline;
      g.split = Split{};
      auto t0 = Clock::now();
      if (&g == &blast && f == 0) {
        g.Detonate();
        detonationsMs = MsSince(t0);
      }
      g.Frame();
      (&g == &blast ? blastMs : baseMs).push_back(MsSince(t0));
      if (&g == &blast) {
        blastPhysics.push_back(g.split.physicsMs);
        blastDraw.push_back(g.split.drawMs);
        blastSplit.push_back(g.split);
      }
    }
    if (!shotDir.empty() && f >= -1 && f <= 12 && f % 3 == 0) {
      std::filesystem::create_directories(shotDir);
      blast.renderer->SaveScreenshot(shotDir + "/grenades_" + std::to_string(f + 1) + ".png");
    }
  }
  const size_t at = size_t(kBefore);
  std::printf("round=%d blast_frame_ms=%.2f baseline_frame_ms=%.2f ratio=%.2f detonations_ms=%.2f\n", round, blastMs[at],
              baseMs[at], baseMs[at] > 0 ? blastMs[at] / baseMs[at] : 0.0, detonationsMs);
  std::printf("round=%d frames_ms:\n", round);
  for (int f = -kShown; f <= kAfter; ++f)
  {
    const Split& sp = blastSplit[at + size_t(f)];
    std::printf("  frame=%d blast_world_ms=%.2f (physics %.2f: box2d %.2f = collide %.2f + solve %.2f + broadphase %.2f;"
                " drawing %.2f) baseline_ms=%.2f\n",
                f, blastMs[at + size_t(f)], sp.physicsMs, sp.box2dMs, sp.collideMs, sp.solveMs, sp.broadphaseMs, sp.drawMs,
                baseMs[at + size_t(f)]);
  }
  std::vector<double> afterBlast(blastMs.begin() + long(at) + 1, blastMs.end());
  std::vector<double> afterBase(baseMs.begin() + long(at) + 1, baseMs.end());
  std::printf("round=%d after_blast_p50_ms=%.2f after_blast_worst_ms=%.2f baseline_p50_ms=%.2f baseline_worst_ms=%.2f\n", round,
              Percentile(afterBlast, 0.5), Percentile(afterBlast, 1.0), Percentile(afterBase, 0.5), Percentile(afterBase, 1.0));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  std::string shotDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--shot" && i + 1 < argc) shotDir = argv[++i];
    else {
      std::fprintf(stderr, "usage: %s [--rounds R] [--shot DIR]\n", argv[0]);
      return 2;
    }
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::Debug::SetStderr(false);
  for (int r = 0; r < rounds; ++r) RunRound(r, shotDir);
  return 0;
}
