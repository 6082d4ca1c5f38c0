// What the popup offers cost the game scene: a frame with the offers running (the cycle and the
// popup's placement) beside the same frame with them switched off, in alternating blocks of one
// run; and the catalogue cards hearing of a save (the store's change event with every card on
// screen listening) beside the save itself. Prints its figures.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/GameEntry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/catalogue/BlockHolder.h"
#include "game/offers/PopupOfferSystem.h"
#include "game/shop/CreateItem.h"

using Clock = std::chrono::steady_clock;

namespace {
double UsSince(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }
}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::Debug::SetStderr(false);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "rp-bench-offers";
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
  auto* offers = world.FindObjectOfType<game::PopupOfferSystem>();
  if (!offers) return 1;
  offers->ShowOffer();  // the popup on screen, as it is while an offer runs

  // Frames without drawing: the offers' share is what they add to the world's own work.
  const int rounds = 20, frames = 300;
  double on = 0, off = 0;
  for (int r = 0; r < rounds; ++r) {
    for (bool running : {true, false}) {
      offers->gameObject().SetActive(running);
      if (running) offers->ShowOffer();
      auto t0 = Clock::now();
      for (int f = 0; f < frames; ++f) world.Frame(1.f / 60.f);
      (running ? on : off) += UsSince(t0) / frames;
    }
  }
  on /= rounds;
  off /= rounds;
  std::printf("frame_us with_offers=%.2f without=%.2f offers_share_us=%.2f\n", on, off, on - off);

  game::BlockHolder* store = game::BlockHolder::Instance.Get();
  size_t listening = world.FindObjectsOfType<game::CreateItem>().size();
  const int emits = 20000, saves = 500;
  auto t0 = Clock::now();
  for (int i = 0; i < emits; ++i) store->Changed.Emit();
  double emitUs = UsSince(t0) / emits;
  t0 = Clock::now();
  for (int i = 0; i < saves; ++i) store->Save();
  double saveUs = UsSince(t0) / saves;
  world.FlushSaves();
  std::printf("store_change_us=%.3f (cards listening=%zu) save_us=%.2f (the change included) ratio=%.3f\n", emitUs, listening,
              saveUs, emitUs / saveUs);
  app.reset();
  std::filesystem::remove_all(dir);
  return 0;
}
