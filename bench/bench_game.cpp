// Costs a player feels in the game scene: spawning a ragdoll out of the catalogue, stretching one,
// and a frame (physics, components, drawing) with 100 ragdolls. Prints its figures.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "content/catalogue/CatalogueTable.h"
#include "content/ragdolls/RagdollTemplates.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/scene/World.h"
#include "game/catalogue/BlockHolder.h"
#include "game/health/DamageController.h"
#include "game/health/ImpactDamage.h"
#include "game/health/PlayerHP.h"
#include "game/ragdoll/PlayerConnection.h"

using Clock = std::chrono::steady_clock;

namespace {

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct Scene {
  std::filesystem::path dir;
  std::unique_ptr<eng::World> world;
  explicit Scene(const char* name) {
    dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    eng::WorldConfig cfg;
    cfg.dataFolder = dir;
    world = std::make_unique<eng::World>(cfg);
    world->AddSystem<eng::PhysicsWorld>();
    content::RegisterRagdollTemplates(*world);
    eng::GameObject* ground = world->CreateObject("Ground");
    ground->transform().SetPosition({0, -4, 0});
    ground->AddComponent<eng::BoxCollider2D>()->SetSize({400, 1});
  }
  ~Scene() {
    world.reset();
    std::filesystem::remove_all(dir);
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
  // One spawn: the template instantiated, its build recorded before its first frame, blocks.json saved.
  double spawnMs = 0, stretchMs = 0, saveMs = 0;
  {
    Scene s("rp-bench-spawn");
    auto* holder = s.world->CreateObject("Store")->AddComponent<game::BlockHolder>(content::InitialBlocks());
    auto tpl = s.world->resources().LoadTemplate(content::RagdollTemplatePath("Scientist"));
    s.world->Frame(0);
    const int n = 100;
    for (int i = 0; i < n + 5; ++i) {
      auto t0 = Clock::now();
      eng::GameObject* go = s.world->Instantiate(tpl, {0, 0, 0});
      s.world->Frame(0);  // runs the first-frame calls: the build is recorded here
      auto t1 = Clock::now();
      holder->Save();
      double ms = MsSince(t0);
      if (i >= 5) {  // the first few warm caches and paint the pictures
        spawnMs += ms / n;
        saveMs += MsSince(t1) / n;
      }
      go->Destroy();
      s.world->Frame(0);
    }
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
  std::printf("spawn_ms=%.3f stretch_ms=%.4f\n", spawnMs, stretchMs);
  // The save's share of a spawn: writing blocks.json aside, flushing it to the disk, renaming it.
  std::printf("  (of the spawn: save_ms=%.3f, instantiate and record %.3f ms)\n", saveMs, spawnMs - saveMs);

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
