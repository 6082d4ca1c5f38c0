// The heavy moments players make on purpose, in the game scene as it is played: the game's own
// templates and rules (ragdolls with balance, health, wounds and blood; guns, bullets, grenades, cars
// and blocks), physics at 50 Hz, every component's update and the headless drawing of each frame.
//
//   landing100       100 ragdolls let go at once in a tall stack (five columns of twenty), timed from
//                    the moment they are let go: the landing and what bleeds of it
//   minigun100       a rotary gun, frozen beside a settled heap of 100 and aimed into it, firing
//   grenades10in100  ten grenades set off in the same frame inside a settled heap of 100 (the blast
//                    frame is also printed alone)
//   mixed200x50      200 ragdolls in four heaps with 50 items about them: five guns firing into the
//                    heaps, five more lying, ten grenades lying, ten cars and twenty blocks
//   heap200          200 ragdolls settled in one heap, left alone
//
// Each scenario is stepped in one-second blocks alternating with a quiet game scene (nothing in it),
// so both are timed under the same machine load. One line per scenario:
//   scenario=NAME frame_p50_ms=... frame_p95_ms=... worst_ms=... contacts=... bodies=... quiet_p50_ms=... quiet_p95_ms=...
//     physics_p50_ms=... physics_p95_ms=... awake_bodies=... drops_max=... objects_max=... parts_end=...
// physics: the physics steps of a frame alone (the rest of a frame is the components' updates and the
// drawing); awake_bodies: the most bodies awake at a once-a-second look.
// contacts: Box2D's contacts at the busiest frame (its bodies' bounding boxes overlapping); bodies: at
// the end. And for the grenades, the blast frame beside the quiet frame timed right after it:
//   scenario=grenades10in100 blast_frame_ms=... quiet_frame_ms=... detonations_ms=... physics_ms=...
//     other_updates_ms=... drawing_ms=...
// Options: --seconds S (default 10), --only NAME (one scenario), --shot DIR (a PNG of each scenario's
// last frame).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "content/catalogue/CatalogueTable.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "game/camera/CameraController.h"
#include "game/effects/AudioManager.h"
#include "game/health/DropBloodTriggers.h"
#include "game/health/PlayerHP.h"
#include "game/items/GrenedeConnection.h"
#include "game/items/GunConnection.h"

namespace {

using bench::Clock;
using bench::kFrameDt;
using bench::MsSince;
using bench::Percentile;
constexpr int kFramesPerSecond = 60;
constexpr int kDropEveryFrames = 5;
constexpr int kSettleFrames = 180;

eng::TemplateRef CatalogueTemplate(eng::World& world, game::BlocksNames id) {
  return world.resources().LoadTemplate(std::string(content::FindCatalogueEntry(id)->templatePath));
}

struct Moment {
  bench::GameSceneWorld scene;
  eng::World* world;
  std::vector<double> frames, physics;  // whole frames, and the physics steps of each
  double stepsMs = 0;
  int contactsMax = 0, dropsMax = 0, awakeMax = 0;
  size_t objectsMax = 0;

  explicit Moment(const std::string& name)
      : scene("rp-bench-moments-" + name, [this](double ms, const b2Profile&) { stepsMs += ms; }), world(scene.world.get()) {
    scene.Frame();
  }
  b2World& box2d() { return world->GetSystem<eng::PhysicsWorld>()->box2d(); }
  void Frame() { scene.Frame(); }
  void TimedFrame() {
    stepsMs = 0;
    auto t0 = Clock::now();
    scene.Frame();
    frames.push_back(MsSince(t0));
    physics.push_back(stepsMs);
    contactsMax = std::max(contactsMax, box2d().GetContactCount());
    objectsMax = std::max(objectsMax, world->ObjectCount());
  }
  // Counted once a second: a look over every object is not free.
  void Census() {
    dropsMax = std::max(dropsMax, int(world->FindObjectsOfType<game::DropBloodTriggers>().size()));
    int awake = 0;
    for (b2Body* b = box2d().GetBodyList(); b; b = b->GetNext()) awake += b->GetType() == b2_dynamicBody && b->IsAwake();
    awakeMax = std::max(awakeMax, awake);
  }
  eng::GameObject* Ragdoll(int i, glm::vec2 at) {
    auto tpl = world->resources().LoadTemplate(content::RagdollTemplatePath(bench::kPileLooks[i % 6]));
    eng::GameObject* go = world->Instantiate(tpl, glm::vec3(at, 0.f));
    go->AddComponent<game::MobTag>();
    go->AddComponent<game::AnotherTag>();
    return go;
  }
  // Ragdolls dropped one after another, a round at a time on each spot in turn, then settled.
  void Heaps(int count, const std::vector<glm::vec2>& spots) {
    for (int i = 0; i < count; ++i) {
      Ragdoll(i, spots[size_t(i) % spots.size()]);
      if ((i + 1) % int(spots.size()) == 0)
        for (int f = 0; f < kDropEveryFrames; ++f) Frame();
    }
    for (int f = 0; f < kSettleFrames; ++f) Frame();
  }
  // The middle of the parts near `around` (within 6 units).
  glm::vec2 HeapCentre(glm::vec2 around) const {
    glm::vec2 sum(0.f);
    int n = 0;
    for (game::PlayerHP* hp : world->FindObjectsOfType<game::PlayerHP>()) {
      glm::vec2 p(hp->transform().position());
      if (glm::length(p - around) > 6.f) continue;
      sum += p;
      ++n;
    }
    return n ? sum / float(n) : around;
  }
  game::GunConnection* Gun(game::BlocksNames id, glm::vec2 from, glm::vec2 target, bool fire) {
    const glm::vec2 aim = target - from;
    eng::GameObject* go =
        world->Instantiate(CatalogueTemplate(*world, id), glm::vec3(from, 0.f), eng::QuatFromZ(glm::degrees(std::atan2(aim.y, aim.x))));
    auto* con = go->GetComponent<game::GunConnection>();
    con->SetIsFreeze(true);
    if (fire) {
      Frame();
      con->ShootingAfterAds();
    }
    return con;
  }
};

struct Result {
  std::string name;
  Moment* m;
  std::vector<double> quiet;
};

// Times `seconds` of `m` in one-second blocks alternating with the quiet scene.
std::vector<double> Run(Moment& m, Moment& quiet, int seconds) {
  std::vector<double> quietFrames;
  quiet.frames.clear();
  quiet.physics.clear();
  for (int s = 0; s < seconds; ++s) {
    for (int f = 0; f < kFramesPerSecond; ++f) m.TimedFrame();
    m.Census();
    for (int f = 0; f < kFramesPerSecond; ++f) quiet.TimedFrame();
  }
  return quiet.frames;
}

void Print(const std::string& name, Moment& m, const std::vector<double>& quiet) {
  std::printf(
      "scenario=%s frame_p50_ms=%.2f frame_p95_ms=%.2f worst_ms=%.2f contacts=%d bodies=%d quiet_p50_ms=%.2f quiet_p95_ms=%.2f "
      "physics_p50_ms=%.2f physics_p95_ms=%.2f awake_bodies=%d drops_max=%d objects_max=%zu parts_end=%zu\n",
      name.c_str(), Percentile(m.frames, 0.5), Percentile(m.frames, 0.95), Percentile(m.frames, 1.0), m.contactsMax,
      m.box2d().GetBodyCount(), Percentile(quiet, 0.5), Percentile(quiet, 0.95), Percentile(m.physics, 0.5), Percentile(m.physics, 0.95), m.awakeMax, m.dropsMax, m.objectsMax,
      m.world->FindObjectsOfType<game::PlayerHP>().size());
  std::fflush(stdout);
}

void Shot(Moment& m, const std::string& dir, const std::string& name) {
  if (dir.empty()) return;
  std::filesystem::create_directories(dir);
  m.scene.renderer->SaveScreenshot(dir + "/" + name + ".png");
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = 10;
  std::string only, shotDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
    else if (a == "--shot" && i + 1 < argc) shotDir = argv[++i];
    else {
      std::fprintf(stderr, "usage: %s [--seconds S] [--only NAME] [--shot DIR]\n", argv[0]);
      return 2;
    }
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::Debug::SetStderr(false);
  Moment quiet("quiet");
  auto wanted = [&](const char* n) { return only.empty() || only == n; };

  if (wanted("landing100")) {
    Moment m("landing100");
    for (int i = 0; i < 100; ++i) m.Ragdoll(i, {-2.f + 1.f * float(i % 5), 3.f + 2.f * float(i / 5)});
    auto q = Run(m, quiet, seconds);
    Print("landing100", m, q);
    Shot(m, shotDir, "landing100");
  }
  if (wanted("minigun100")) {
    Moment m("minigun100");
    m.Heaps(100, {{1.f, 4.f}});
    const glm::vec2 c = m.HeapCentre({1.f, 2.f});
    m.Gun(game::BlocksNames::MINIGUN, c + glm::vec2(-4.f, 1.5f), c, true);
    auto q = Run(m, quiet, seconds);
    Print("minigun100", m, q);
    Shot(m, shotDir, "minigun100");
  }
  if (wanted("grenades10in100")) {
    Moment m("grenades10in100");
    m.Heaps(100, {{1.f, 4.f}});
    std::vector<eng::Ref<game::GrenedeConnection>> grenades;
    for (int i = 0; i < 10; ++i) {
      const glm::vec2 at = glm::vec2(1.f, 4.f) + glm::vec2(-2.5f + 0.55f * float(i), -1.5f + 0.4f * float(i % 3));
      grenades.emplace_back(m.world->Instantiate(CatalogueTemplate(*m.world, game::BlocksNames::GRENADE), glm::vec3(at, 0.f))
                                ->GetComponent<game::GrenedeConnection>());
    }
    for (int f = 0; f < 60; ++f) m.Frame();
    // What the grenade panel does when a delay ends, for the ten at once, timed with the frame after.
    if (const char* mark = std::getenv("RP_BENCH_MARK")) std::fprintf(stderr, "%s blast\n", mark);
    auto t0 = Clock::now();
    auto* cam = m.world->FindObjectOfType<game::CameraController>();
    game::AudioManager* audio = game::AudioManager::Instance.Get();
    for (auto& ref : grenades)
      if (game::GrenedeConnection* g = ref.Get()) {
        g->Use();
        if (cam) cam->TriggerExplosionShake();
        if (audio) audio->PlaySound(audio->explosionSound);
      }
    const double detonationsMs = MsSince(t0);
    m.stepsMs = 0;
    m.world->Frame(kFrameDt);
    const double updateMs = MsSince(t0) - detonationsMs;
    const double blastPhysicsMs = m.stepsMs;
    auto d0 = Clock::now();
    m.scene.renderer->Render(*m.world);
    const double drawMs = MsSince(d0);
    const double blastMs = MsSince(t0);
    auto q0 = Clock::now();
    quiet.Frame();
    const double quietMs = MsSince(q0);
    std::printf("scenario=grenades10in100 blast_frame_ms=%.2f quiet_frame_ms=%.2f detonations_ms=%.2f physics_ms=%.2f"
                " other_updates_ms=%.2f drawing_ms=%.2f\n",
                blastMs, quietMs, detonationsMs, blastPhysicsMs, updateMs - blastPhysicsMs, drawMs);
    auto q = Run(m, quiet, seconds);
    Print("grenades10in100", m, q);
    Shot(m, shotDir, "grenades10in100");
  }
  if (wanted("mixed200x50")) {
    Moment m("mixed200x50");
    const std::vector<glm::vec2> spots = {{-24.f, 4.f}, {-8.f, 4.f}, {8.f, 4.f}, {24.f, 4.f}};
    m.Heaps(200, spots);
    // Ten cars and twenty blocks on the ground between and beside the heaps, ten grenades lying about.
    for (int i = 0; i < 10; ++i)
      m.world->Instantiate(CatalogueTemplate(*m.world, i % 2 ? game::BlocksNames::CarAventodor : game::BlocksNames::CarCornette),
                           glm::vec3(-30.f + 6.5f * float(i), 8.f, 0.f));
    for (int i = 0; i < 20; ++i)
      m.world->Instantiate(CatalogueTemplate(*m.world, i % 2 ? game::BlocksNames::StBlockBig : game::BlocksNames::GlBlockBig),
                           glm::vec3(-31.f + 3.2f * float(i), 12.f, 0.f));
    for (int i = 0; i < 10; ++i)
      m.world->Instantiate(CatalogueTemplate(*m.world, game::BlocksNames::GRENADE), glm::vec3(-28.f + 6.f * float(i), 15.f, 0.f));
    const game::BlocksNames guns[] = {game::BlocksNames::AK47, game::BlocksNames::MINIGUN, game::BlocksNames::SCAR,
                                      game::BlocksNames::PKPPECHENEG, game::BlocksNames::AWP};
    // Five guns firing, one into each heap and one more into the second; five lying on the ground.
    for (int i = 0; i < 5; ++i) {
      const glm::vec2 c = m.HeapCentre(spots[size_t(i % 4)] - glm::vec2(0.f, 2.f));
      m.Gun(guns[i], c + glm::vec2(i < 4 ? -4.f : 4.f, 1.5f), c, false);
    }
    for (int i = 0; i < 5; ++i) m.Gun(guns[i], {-16.f + 8.f * float(i), 18.f}, {-16.f + 8.f * float(i), 0.f}, false)->SetIsFreeze(false);
    for (int f = 0; f < kSettleFrames; ++f) m.Frame();
    int fired = 0;
    for (game::GunConnection* g : m.world->FindObjectsOfType<game::GunConnection>())
      if (g->transform().position().y < 12.f && fired < 5) {
        g->ShootingAfterAds();
        ++fired;
      }
    auto q = Run(m, quiet, seconds);
    Print("mixed200x50", m, q);
    Shot(m, shotDir, "mixed200x50");
  }
  if (wanted("heap200")) {
    Moment m("heap200");
    m.Heaps(200, {{1.f, 4.f}});
    auto q = Run(m, quiet, seconds);
    Print("heap200", m, q);
    Shot(m, shotDir, "heap200");
  }
  return 0;
}
