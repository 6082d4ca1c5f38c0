// Joins in heavy use, as a player builds them, beside the same things without joins in the same run:
//   scenario=NAME frame_p50_ms=... frame_p95_ms=... worst_ms=... joins=... bodies=... contacts=... rope_stretch_max=...
// - ropes100: a hundred ragdolls, each hanging by the head on a rope from a point in the air, side
//   by side so they swing into each other; its baseline `ropes100_free` drops the same hundred on
//   the ground instead.
// - bridge40: a bridge of forty stone planks (the stone slab cut down, its weight with it) tied end
//   to end by ropes, its ends tied to the world,
//   with twenty ragdolls dropped onto it; its baseline `bridge40_free` lays the planks on the ground.
// Each is timed over 10 s of frames (600 at 60 fps) after 1 s to start, drawn headless at 1280x592.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchWorld.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/joins/JoinTemplates.h"
#include "game/joins/Join.h"

namespace {

using bench::GameSceneWorld;
using bench::Percentile;

constexpr int kMeasuredFrames = 600;
constexpr int kStartFrames = 60;

std::string Folder(const char* name) { return "rp-bench-joins-" + std::string(name) + "-" + std::to_string(getpid()); }

float GroundUnder(eng::World& world, float x) {
  auto* physics = world.GetSystem<eng::PhysicsWorld>();
  const eng::RaycastHit2D hit = physics->Raycast({x, 40.f}, {0.f, -1.f}, 100.f);
  return hit ? hit.point.y : 0.f;
}

eng::GameObject* Ragdoll(eng::World& world, int i, glm::vec2 at) {
  auto tpl = world.resources().LoadTemplate(content::RagdollTemplatePath(bench::kPileLooks[i % 6]));
  eng::GameObject* go = world.Instantiate(tpl, glm::vec3(at, 0.f));
  go->AddComponent<game::MobTag>();
  go->AddComponent<game::AnotherTag>();
  return go;
}

eng::Rigidbody2D* PartNamed(eng::GameObject& ragdoll, const char* name) {
  for (eng::Rigidbody2D* rb : ragdoll.GetComponentsInChildren<eng::Rigidbody2D>())
    if (rb->gameObject().name == name) return rb;
  return nullptr;
}

void Report(const char* name, GameSceneWorld& g) {
  std::vector<double> frames;
  double contacts = 0;
  for (int f = 0; f < kMeasuredFrames; ++f) {
    const auto t0 = bench::Clock::now();
    g.Frame();
    frames.push_back(bench::MsSince(t0));
    contacts += g.world->GetSystem<eng::PhysicsWorld>()->box2d().GetContactCount();
  }
  // How far the solver lets the most loaded rope stretch past its length.
  double stretch = 0;
  for (game::Join* j : game::Join::All(*g.world))
    if (j->kind == game::JoinKind::Rope)
      stretch = std::max(stretch, double(glm::length(j->FirstEnd() - j->SecondEnd()) - j->length));
  std::printf("scenario=%s frame_p50_ms=%.2f frame_p95_ms=%.2f worst_ms=%.2f joins=%zu bodies=%d contacts=%.0f "
              "rope_stretch_max=%.2f\n",
              name, Percentile(frames, 0.5), Percentile(frames, 0.95), *std::max_element(frames.begin(), frames.end()),
              game::Join::All(*g.world).size(), g.world->GetSystem<eng::PhysicsWorld>()->box2d().GetBodyCount(),
              contacts / kMeasuredFrames, stretch);
  std::fflush(stdout);
  // RP_BENCH_SHOTS=FOLDER keeps the last frame of each, to look at.
  if (const char* shots = std::getenv("RP_BENCH_SHOTS"))
    g.renderer->SaveScreenshot(std::string(shots) + "/" + name + ".png");
}

void Ropes(bool tied) {
  GameSceneWorld g(Folder(tied ? "ropes" : "ropes-free"));
  eng::World& w = *g.world;
  for (int i = 0; i < 100; ++i) {
    const float x = -29.f + 58.f * float(i) / 99.f;
    const float hook = GroundUnder(w, x) + 5.5f;
    eng::GameObject* r = Ragdoll(w, i, {x, tied ? hook - 2.f : GroundUnder(w, x) + 1.6f});
    if (!tied) continue;
    eng::Rigidbody2D* head = PartNamed(*r, "Head");
    if (head) content::MakeJoin(w, game::JoinKind::Rope, head, glm::vec2(head->transform().position()), nullptr, {x, hook});
  }
  for (int f = 0; f < kStartFrames; ++f) g.Frame();
  Report(tied ? "ropes100" : "ropes100_free", g);
}

void Bridge(bool tied) {
  GameSceneWorld g(Folder(tied ? "bridge" : "bridge-free"));
  eng::World& w = *g.world;
  const char* slab = content::FindCatalogueEntry(game::BlocksNames::StBlockBig)->templatePath.data();
  auto tpl = w.resources().LoadTemplate(slab);
  constexpr int kPlanks = 40;
  constexpr float kSpan = 56.f, kPitch = kSpan / kPlanks, kPlank = kPitch * 0.92f;
  const float deck = GroundUnder(w, 0.f) + 10.f;
  std::vector<eng::Rigidbody2D*> planks;
  for (int i = 0; i < kPlanks; ++i) {
    const float x = -kSpan * 0.5f + kPitch * (float(i) + 0.5f);
    // The 2.6 by 0.5 slab cut to the bridge's pitch and 0.3 thick.
    eng::GameObject* p = w.Instantiate(tpl, glm::vec3(x, tied ? deck : GroundUnder(w, x) + 0.3f, 0.f));
    p->transform().SetLocalScale({kPlank / 2.6f, 0.6f, 1.f});
    auto* rb = p->GetComponent<eng::Rigidbody2D>();
    rb->SetMass(rb->mass() * kPlank / 2.6f * 0.6f);
    planks.push_back(rb);
  }
  if (tied) {
    auto end = [&](eng::Rigidbody2D* p, float side) {
      return glm::vec2(p->transform().position()) + glm::vec2(side * kPlank * 0.5f, 0.f);
    };
    content::MakeJoin(w, game::JoinKind::Rope, planks.front(), end(planks.front(), -1.f), nullptr,
                      end(planks.front(), -1.f) + glm::vec2(-1.f, 1.f));
    for (int i = 0; i + 1 < kPlanks; ++i)
      content::MakeJoin(w, game::JoinKind::Rope, planks[i], end(planks[i], 1.f), planks[i + 1], end(planks[i + 1], -1.f));
    content::MakeJoin(w, game::JoinKind::Rope, planks.back(), end(planks.back(), 1.f), nullptr,
                      end(planks.back(), 1.f) + glm::vec2(1.f, 1.f));
  }
  for (int f = 0; f < kStartFrames; ++f) g.Frame();
  for (int i = 0; i < 20; ++i) {
    const float x = -24.f + 48.f * float(i) / 19.f;
    Ragdoll(w, i, {x, (tied ? deck : GroundUnder(w, x)) + 3.f});
  }
  for (int f = 0; f < kStartFrames; ++f) g.Frame();
  Report(tied ? "bridge40" : "bridge40_free", g);
}

}  // namespace

int main() {
  Ropes(false);
  Ropes(true);
  Bridge(false);
  Bridge(true);
  return 0;
}
