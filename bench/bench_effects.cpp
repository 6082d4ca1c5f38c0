// What making the effects and sounds costs: painting each effect's frames (paid the first time
// the effect is built in a world) and synthesising the five sounds (once per run).
#include <benchmark/benchmark.h>

#include "content/effects/EffectArt.h"
#include "content/effects/EffectTemplates.h"
#include "content/sounds/GameSounds.h"

static void BM_PaintEffect(benchmark::State& state) {
  const content::EffectRow& row = content::EffectRows()[size_t(state.range(0))];
  state.SetLabel(row.path);
  for (auto _ : state) benchmark::DoNotOptimize(content::PaintEffectFrames(row.look));
}
BENCHMARK(BM_PaintEffect)->DenseRange(0, int(content::EffectRows().size()) - 1)->Unit(benchmark::kMillisecond);

static void BM_MakeSounds(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(content::MakeSingleShot());
    benchmark::DoNotOptimize(content::MakeRifleShot());
    benchmark::DoNotOptimize(content::MakeExplosion());
    benchmark::DoNotOptimize(content::MakeButtonClick());
    benchmark::DoNotOptimize(content::MakeCarEngine());
  }
}
BENCHMARK(BM_MakeSounds)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
