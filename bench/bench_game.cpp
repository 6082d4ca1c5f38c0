// Costs a player feels in the game scene: spawning a ragdoll out of the catalogue, stretching one,
// and a frame (physics, components, drawing) with 100 ragdolls. Prints its figures.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "bench/BenchWorld.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/ragdolls/RagdollTemplates.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/scene/World.h"
#include "game/catalogue/BlockHolder.h"
#include "game/health/DamageController.h"
#include "game/health/ImpactDamage.h"
#include "game/health/PlayerHP.h"
#include "game/ragdoll/PlayerConnection.h"

using bench::Clock;
using bench::MsSince;

namespace {

struct Scene : bench::TempWorld {
  explicit Scene(const char* name) : TempWorld(name) {
    world->AddSystem<eng::PhysicsWorld>();
    content::RegisterRagdollTemplates(*world);
    eng::GameObject* ground = world->CreateObject("Ground");
    ground->transform().SetPosition({0, -4, 0});
    ground->AddComponent<eng::BoxCollider2D>()->SetSize({400, 1});
  }
};

// 100 ragdolls falling into a pile, drawn headless; hurt=false takes health, impact damage and wounds
// off every part before its first frame.
struct HurtScene : Scene {
  bool hurt;
  std::unique_ptr<eng::Renderer> renderer;
  double totalMs = 0, drawMs = 0;
  int frames = 0;
  int partsAtStart = 0;
  HurtScene(const char* name, bool hurtOn) : Scene(name), hurt(hurtOn) {
    renderer = eng::Renderer::CreateHeadless(1280, 592);
    eng::GameObject* cam = world->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 2, -10});
    cam->AddComponent<eng::Camera>()->orthographicSize = 9.f;
    const char* looks[] = {"Scientist", "Stive", "TVhead", "SpiderMan", "CameraMan", "Shrek"};
    for (int i = 0; i < 100; ++i) {
      auto tpl = world->resources().LoadTemplate(content::RagdollTemplatePath(looks[i % 6]));
      eng::GameObject* doll = world->Instantiate(tpl, {-18.f + float(i % 20) * 1.9f, float(i / 20) * 2.5f, 0});
      if (!hurt) TakeOff(*doll);
    }
  }
  static void TakeOff(eng::GameObject& doll) {
    auto off = [](eng::Component* c) {
      c->SetEnabled(false);  // never starts: the part keeps the shared picture
      c->Destroy();
    };
    for (auto* c : doll.GetComponentsInChildren<game::PlayerHP>()) off(c);
    for (auto* c : doll.GetComponentsInChildren<game::ImpactDamage>()) off(c);
    for (auto* c : doll.GetComponentsInChildren<game::DamageController>()) off(c);
  }
  int Parts() const { return world->GetSystem<eng::PhysicsWorld>()->bodyCount() - 1; }  // less the ground
  void Frame(float dt) {
    world->Frame(dt);
    renderer->Render(*world);
  }
  void StartCounting() { partsAtStart = Parts(); }
  void TimedFrame(float dt) {
    auto t0 = Clock::now();
    world->Frame(dt);
    auto t1 = Clock::now();
    renderer->Render(*world);
    totalMs += MsSince(t0);
    drawMs += MsSince(t1);
    ++frames;
  }
  double FrameMs() const { return totalMs / frames; }
  void Print() const {
    std::printf("ragdolls=100 hurt=%s frame_ms=%.3f fps=%.1f (drawing %.3f ms) parts=%d parts_lost_while_timed=%d\n",
                hurt ? "on" : "off", FrameMs(), 1000.0 / FrameMs(), drawMs / frames, Parts(), partsAtStart - Parts());
  }
};

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  eng::Debug::SetStderr(false);
  // One spawn as the frame pays for it: the template instantiated, its build recorded before its
  // first frame, and blocks.json handed to the save writer. The writer's own time per save is
  // measured apart (save_ms), and beside it, in the same run, what the synchronous write that a
  // save used to be would cost the frame (sync_save_ms).
  double spawnMs = 0, stretchMs = 0, saveMs = 0, handOverMs = 0, syncSaveMs = 0, slowSpawnMs = 0;
  int slowWrites = 0;
  {
    Scene s("rp-bench-spawn");
    auto* holder = s.world->CreateObject("Store")->AddComponent<game::BlockHolder>(content::InitialBlocks());
    auto tpl = s.world->resources().LoadTemplate(content::RagdollTemplatePath("Scientist"));
    s.world->Frame(0);
    const std::filesystem::path syncFile = s.dir / "sync-blocks.json";
    const int n = 100;
    for (int i = 0; i < n + 5; ++i) {
      double busyBefore = s.world->saves().BusySeconds();
      auto t0 = Clock::now();
      eng::GameObject* go = s.world->Instantiate(tpl, {0, 0, 0});
      s.world->Frame(0);  // runs the first-frame calls: the build is recorded here
      auto t1 = Clock::now();
      holder->Save();
      double ms = MsSince(t0);
      double handOver = MsSince(t1);
      s.world->saves().Wait();  // untimed: the writer's share is measured by the writer
      double written = (s.world->saves().BusySeconds() - busyBefore) * 1000.0;
      auto t2 = Clock::now();
      eng::Files::WriteAtomic(syncFile, game::BlockDataToJson(game::BlockData{holder->_blocks}));
      double sync = MsSince(t2);
      if (i >= 5) {  // the first few warm caches and paint the pictures
        spawnMs += ms / n;
        handOverMs += handOver / n;
        saveMs += written / n;
        syncSaveMs += sync / n;
      }
      go->Destroy();
      s.world->Frame(0);
    }
    // The same spawns on a disk that takes 5 ms a write (the writer is held that long before each):
    // the frame does not wait for it; spawns one after another coalesce into the newest bytes.
    s.world->saves().SetBeforeWrite([](const std::filesystem::path&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    uint64_t writesBefore = s.world->saves().WritesDone();
    for (int i = 0; i < n; ++i) {
      auto t0 = Clock::now();
      eng::GameObject* go = s.world->Instantiate(tpl, {0, 0, 0});
      s.world->Frame(0);
      holder->Save();
      slowSpawnMs += MsSince(t0) / n;
      go->Destroy();
      s.world->Frame(0);
    }
    s.world->saves().Wait();
    slowWrites = int(s.world->saves().WritesDone() - writesBefore);
    s.world->saves().SetBeforeWrite({});
    // One stretch of a ragdoll that has been recorded.
    eng::GameObject* go = s.world->Instantiate(tpl, {0, 0, 0});
    s.world->Frame(1.f / 60.f);
    auto* pc = go->GetComponent<game::PlayerConnection>();
    // Stretches come from a slider, one per frame at most: step between them (untimed) as play does.
    const int m = 300;
    for (int i = 0; i < m; ++i) {
      auto t0 = Clock::now();
      pc->SetScaleX(1.f + 0.3f * float(i % 7) / 7.f);
      stretchMs += MsSince(t0) / m;
      s.world->Frame(1.f / 60.f);
    }
  }
  std::printf("spawn_ms=%.3f save_ms=%.3f stretch_ms=%.4f\n", spawnMs, saveMs, stretchMs);
  // spawn_ms is the frame's share (handing blocks.json over included); save_ms is the writer's
  // (writing it aside, flushing it and its folder to the disk, renaming it), off the frame.
  std::printf("  (of the spawn: hand-over %.3f ms, instantiate and record %.3f ms; a synchronous save would add sync_save_ms=%.3f)\n",
              handOverMs, spawnMs - handOverMs, syncSaveMs);
  std::printf("  (on a disk taking 5 ms a write: spawn_ms=%.3f, 100 saves written in %d writes)\n", slowSpawnMs, slowWrites);

  // A frame with 100 ragdolls: physics steps, every component, and drawing them headless.
  {
    Scene s("rp-bench-frame");
    auto renderer = eng::Renderer::CreateHeadless(1280, 592);
    eng::GameObject* cam = s.world->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 2, -10});
    cam->AddComponent<eng::Camera>()->orthographicSize = 9.f;
    const char* looks[] = {"Scientist", "Stive", "TVhead", "SpiderMan", "CameraMan", "Shrek"};
    for (int i = 0; i < 100; ++i) {
      auto tpl = s.world->resources().LoadTemplate(content::RagdollTemplatePath(looks[i % 6]));
      s.world->Instantiate(tpl, {-18.f + float(i % 20) * 1.9f, float(i / 20) * 2.5f, 0});
    }
    const float dt = 1.f / 60.f;
    for (int i = 0; i < 120; ++i) {  // let the pile settle into play
      s.world->Frame(dt);
      renderer->Render(*s.world);
    }
    const int frames = 300;
    double worst = 0, total = 0;
    for (int i = 0; i < frames; ++i) {
      auto t0 = Clock::now();
      s.world->Frame(dt);
      renderer->Render(*s.world);
      double ms = MsSince(t0);
      total += ms;
      worst = std::max(worst, ms);
    }
    double frameMs = total / frames;
    renderer->SaveScreenshot("bench_100_ragdolls.png");
    std::printf("ragdolls=100 frame_ms=%.3f fps=%.1f worst_ms=%.3f\n", frameMs, 1000.0 / frameMs, worst);
  }

  // The same frame with and without health, impact damage and wounds on every part, side by side
  // in one run: two scenes stepped frame by frame in turn (which goes first alternates), so both
  // see the same machine load.
  {
    HurtScene with("rp-bench-hurt-on", true), without("rp-bench-hurt-off", false);
    const float dt = 1.f / 60.f;
    for (int i = 0; i < 120; ++i) {  // the same settling as above
      with.Frame(dt);
      without.Frame(dt);
    }
    with.StartCounting();
    without.StartCounting();
    for (int i = 0; i < 300; ++i) {
      HurtScene& first = i % 2 ? with : without;
      HurtScene& second = i % 2 ? without : with;
      first.TimedFrame(dt);
      second.TimedFrame(dt);
    }
    with.Print();
    without.Print();
    std::printf("hurt_ratio=%.3f (frame with / without)\n", with.FrameMs() / without.FrameMs());
  }
  return 0;
}
