#pragma once
// What the benchmarks share: the clock, a world on a data folder of its own, the game scene as it is
// played (drawn headless, its physics steps optionally timed), and the pile of ragdolls dropped one
// after another on one spot.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "content/ragdolls/RagdollTemplates.h"
#include "content/scenes/GameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/scene/World.h"
#include "game/shop/AnotherTag.h"
#include "game/shop/MobTag.h"

namespace bench {

using Clock = std::chrono::steady_clock;
/// The game's frame at 60 fps.
inline constexpr float kFrameDt = 1.f / 60.f;

inline double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

/// The value at `p` (0 the least, 1 the most) of a list of figures; 0 for none.
inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = size_t(std::clamp(p * double(v.size() - 1) + 0.5, 0.0, double(v.size() - 1)));
  return v[i];
}

/// A folder of its own in the temporary directory for `name`: the process id and a count keep two
/// benchmarks run at once (or two worlds of one benchmark) out of each other's files.
inline std::filesystem::path OwnTempFolder(const std::string& name) {
  static int made = 0;
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(long(getpid())) + "-" + std::to_string(made++));
}

/// A world whose data folder is a folder of its own named after `folder` in the temporary directory,
/// emptied first and removed with it.
struct TempWorld {
  std::filesystem::path dir;
  std::unique_ptr<eng::World> world;

  explicit TempWorld(const std::string& folder) : dir(OwnTempFolder(folder)) {
    std::filesystem::remove_all(dir);
    eng::WorldConfig cfg;
    cfg.dataFolder = dir;
    world = std::make_unique<eng::World>(cfg);
  }
  ~TempWorld() {
    world.reset();
    std::filesystem::remove_all(dir);
  }
  TempWorld(const TempWorld&) = delete;
  TempWorld& operator=(const TempWorld&) = delete;
};

/// The game scene as it is played, with all the game's templates, drawn headless at 1280x592.
/// Given a timer, it is told after each physics step how long the step took (ms) and Box2D's own
/// profile of it.
struct GameSceneWorld : TempWorld {
  using PhysicsTimer = std::function<void(double ms, const b2Profile& profile)>;
  eng::Renderer* renderer = nullptr;

  explicit GameSceneWorld(const std::string& folder, PhysicsTimer timer = {}) : TempWorld(folder), timer_(std::move(timer)) {
    auto headless = eng::Renderer::CreateHeadless(1280, 592);
    if (timer_) world->AddSystem<StepStart>(*this);
    world->AddSystem<eng::PhysicsWorld>();
    if (timer_) world->AddSystem<StepStop>(*this);
    world->AddSystem<eng::Input>();
    world->AddSystem<eng::EventSystem>(*world);
    world->AddSystem<eng::AudioSystem>(eng::AudioMode::Headless);
    renderer = &world->AddSystem<eng::Renderer>(std::move(headless));
    content::RegisterTemplates(*world);
    world->RegisterScene(content::kGameSceneIndex, "Game", content::BuildGameScene);
    world->LoadSceneNow(content::kGameSceneIndex);
  }
  /// One whole frame: every update, then the drawing.
  void Frame() {
    world->Frame(kFrameDt);
    renderer->Render(*world);
  }

 private:
  // Run right before and right after the physics system's step.
  struct StepStart : eng::WorldSystem {
    GameSceneWorld& g;
    explicit StepStart(GameSceneWorld& owner) : g(owner) {}
    void OnFixedStep(eng::World&) override { g.stepStarted_ = Clock::now(); }
  };
  struct StepStop : eng::WorldSystem {
    GameSceneWorld& g;
    explicit StepStop(GameSceneWorld& owner) : g(owner) {}
    void OnFixedStep(eng::World& w) override {
      const double ms = MsSince(g.stepStarted_);
      g.timer_(ms, w.GetSystem<eng::PhysicsWorld>()->box2d().GetProfile());
    }
  };
  PhysicsTimer timer_;
  Clock::time_point stepStarted_;
};

/// The ragdolls' looks, taken in turn for a pile.
inline constexpr const char* kPileLooks[] = {"Scientist", "Stive", "TVhead", "SpiderMan", "CameraMan", "Shrek"};

/// Drops `count` ragdolls one after another on `spot`, tagged as the catalogue tags what it spawns,
/// running `frame` `framesApart` times after each, then `settleFrames` times for the pile to settle.
inline void DropPile(eng::World& world, int count, glm::vec2 spot, int framesApart, int settleFrames,
                     const std::function<void()>& frame) {
  for (int i = 0; i < count; ++i) {
    auto tpl = world.resources().LoadTemplate(content::RagdollTemplatePath(kPileLooks[i % 6]));
    eng::GameObject* go = world.Instantiate(tpl, glm::vec3(spot, 0.f));
    go->AddComponent<game::MobTag>();
    go->AddComponent<game::AnotherTag>();
    for (int f = 0; f < framesApart; ++f) frame();
  }
  for (int f = 0; f < settleFrames; ++f) frame();
}

}  // namespace bench
