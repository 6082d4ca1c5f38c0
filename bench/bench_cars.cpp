// What running engines cost a frame: 40 cars on a long flat ground, parked (asleep) and with every
// engine on (the ground search and the push each physics step, the wheels rolling), timed in turns
// in one run so the machine's noise falls on both alike. Prints its figures.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchWorld.h"
#include "content/cars/CarTemplates.h"
#include "content/catalogue/CatalogueTable.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "game/items/CarConnection.h"

using bench::Clock;

namespace {

constexpr int kCars = 40;
constexpr int kFrames = 1200;

struct CarYard : bench::TempWorld {
  explicit CarYard(const char* name) : TempWorld(name) {
    world->AddSystem<eng::PhysicsWorld>();
    content::RegisterCarTemplates(*world);
    eng::GameObject* ground = world->CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider2D>()->SetSize({4000, 1});
    const game::BlocksNames kinds[] = {game::BlocksNames::CarAventodor, game::BlocksNames::CarCornette};
    for (int i = 0; i < kCars; ++i) {
      auto t = world->resources().LoadTemplate(std::string(content::FindCatalogueEntry(kinds[i % 2])->templatePath));
      world->Instantiate(t, {float(i) * 12.f, 1.2f, 0});
    }
    for (int i = 0; i < 90; ++i) world->Frame(1.f / 60.f);  // settled on their wheels
  }
  void Engines() {
    for (game::CarConnection* c : world->FindObjectsOfType<game::CarConnection>()) c->Use();
  }
  double FrameMs(int frames) {
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) world->Frame(1.f / 60.f);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
  }
};

}  // namespace

int main() {
  CarYard parked("bench_cars_parked"), driving("bench_cars_driving");
  driving.Engines();
  double parkedMs = 0, drivingMs = 0;
  for (int round = 0; round < 3; ++round) {
    parkedMs += parked.FrameMs(kFrames / 3);
    drivingMs += driving.FrameMs(kFrames / 3);
  }
  parkedMs /= 3;
  drivingMs /= 3;
  std::printf("cars=%d parked_frame_ms=%.3f driving_frame_ms=%.3f ratio=%.2f\n", kCars, parkedMs, drivingMs,
              drivingMs / parkedMs);

  return 0;
}
