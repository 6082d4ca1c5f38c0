// How long what the player earns or pays waits before it is durable on disk: from the grant (the
// call that changes it) to the end of its atomic, flushed write on the save writer's thread. Each
// grant is handed to the writer at once; the old delayed preference save waited 0.5 s before that.
//
//   build/bench_saves [N]      N grants of each kind (default 200), in a data folder under $TMPDIR
//                              (set TMPDIR to a folder on the disk the player's data lives on)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/BenchWorld.h"
#include "content/catalogue/CatalogueTable.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SaveWriter.h"
#include "game/catalogue/BlockHolder.h"
#include "game/catalogue/PaidUnlocks.h"
#include "game/crystals/CrystalCounter.h"

namespace {

using bench::Clock;

// Waits until everything handed over is on disk; the milliseconds since t0.
double UntilDurable(eng::SaveWriter& writer, Clock::time_point t0) {
  while (writer.Pending() > 0) std::this_thread::sleep_for(std::chrono::microseconds(20));
  return bench::MsSince(t0);
}

void Print(const char* what, const std::vector<double>& ms) {
  std::printf("%-58s median %6.2f ms  p95 %6.2f ms  max %6.2f ms  (n=%zu)\n", what, bench::Percentile(ms, 0.5),
              bench::Percentile(ms, 0.95), bench::Percentile(ms, 1.0), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  eng::Debug::SetStderr(false);  // the saves' own log lines are not the figures
  bench::TempWorld tw("rp-bench-saves");
  eng::World& world = *tw.world;
  auto* store = world.CreateObject("Store")->AddComponent<game::BlockHolder>(content::InitialBlocks());
  auto* wallet = world.CreateObject("Wallet")->AddComponent<game::CrystalCounter>();
  world.FlushSaves();
  eng::SaveWriter& writer = world.saves();

  std::vector<double> prefs, blocks, payment, purchase;
  for (int i = 0; i < n; ++i) {
    // A crystal prize (as a vote, a spin, a map unlock): one prefs.json write.
    auto t0 = Clock::now();
    wallet->UpdateCrystals(1);
    prefs.push_back(UntilDurable(writer, t0));

    // An unlock (an offer, a wheel item, an advertisement's unlock or ad mark): one blocks.json write.
    t0 = Clock::now();
    store->OpenBlock(game::BlocksNames::TVhead);
    blocks.push_back(UntilDurable(writer, t0));

    // A crystal purchase: the payment with its note, the unlock, the note taken away.
    eng::Preferences& p = world.prefs();
    t0 = Clock::now();
    game::NotePaidUnlock(p, game::BlocksNames::CameraMan);
    wallet->UpdateCrystals(-1);
    uint64_t before = writer.WritesDone();
    store->ReplaceRecords(game::ButtonUnlockRecord(game::BlocksNames::CameraMan));
    store->Save();
    game::ClearPaidUnlock(p, game::BlocksNames::CameraMan);
    p.Flush();
    while (writer.WritesDone() == before && writer.Pending() > 0) std::this_thread::sleep_for(std::chrono::microseconds(20));
    payment.push_back(bench::MsSince(t0));
    purchase.push_back(UntilDurable(writer, t0));
    world.Frame(bench::kFrameDt);  // the writer's results are told
  }
  std::printf("grant to durable on disk, %s\n", tw.dir.c_str());
  Print("a crystal prize, a vote, a spin or a map unlock (prefs.json)", prefs);
  Print("an unlock by the wheel, an offer or an ad mark (blocks.json)", blocks);
  Print("a crystal purchase: the payment with its note", payment);
  Print("a crystal purchase: all three writes", purchase);
  std::printf("before: a map unlock or a spin waited %.1f s for the delayed save, then its write\n",
              eng::Preferences::kFlushDelaySeconds);
  return 0;
}
