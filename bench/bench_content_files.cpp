// What reading the content's data files costs at start, beside what the start costs as a whole:
// each reader (texts, maps with their looks, effect rows, ragdoll looks) averaged over repeated
// reads, split into reading and parsing the file and reading its rows, then the game's own start to
// its first menu frame and the painting of every ragdoll part from the rows, all in one run. Prints
// <reader>_parse_ms=…, <reader>_rows_ms=…, readers_ms=…, start_ms=…, looks_paint_ms=… and the ratios.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "content/art/LookRows.h"
#include "content/art/RagdollArt.h"
#include "content/data/DataFiles.h"
#include "content/effects/EffectTemplates.h"
#include "content/locale/TextFile.h"
#include "content/maps/MapRows.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/GameEntry.h"

using Clock = std::chrono::steady_clock;

namespace {

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

constexpr int kRepeats = 40;

double Average(const std::function<void()>& f) {
  f();  // the first read warms the file cache; the game's own start reads each once
  auto t0 = Clock::now();
  for (int i = 0; i < kRepeats; ++i) f();
  return MsSince(t0) / kRepeats;
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::Debug::SetStderr(false);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rp-bench-content-files";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);

  struct Reader {
    const char* name;
    const char* file;
    std::function<void(const content::DataFile&)> rows;
  };
  const Reader readers[] = {
      {"texts", content::kTextsFile, [](const content::DataFile& f) { content::TextTable t; content::ReadTextRows(f, t); }},
      {"maps", content::kMapsFile, [](const content::DataFile& f) { content::MapTables t; content::ReadMapRows(f, t); }},
      {"effects", content::kEffectsFile, [](const content::DataFile& f) { std::vector<content::EffectRow> r; content::ReadEffectRows(f, r); }},
      {"looks", content::kRagdollLooksFile,
       [](const content::DataFile& f) {
         content::LookLibrary l;
         std::vector<content::RagdollLookRow> r;
         content::ReadRagdollLookRows(f, l, r);
       }},
  };
  double readersMs = 0;
  for (const Reader& r : readers) {
    auto file = content::ReadGameFile(r.file);
    if (!file) {
      std::fprintf(stderr, "no %s\n", r.file);
      return 1;
    }
    const double parse = Average([&] { content::ReadGameFile(r.file); });
    const double rows = Average([&] { r.rows(*file); });
    std::printf("%s_parse_ms=%.3f %s_rows_ms=%.3f bytes=%zu\n", r.name, parse, r.name, rows, size_t(std::filesystem::file_size(file->path)));
    readersMs += parse + rows;
  }

  eng::AppConfig config;
  config.headless = true;
  config.frames = 1'000'000;
  config.size = {1280, 592};
  config.dataDir = dir;
  eng::App app(config);
  auto started = Clock::now();
  if (!app.Init(&RegisterGame) || !app.Step()) {
    std::fprintf(stderr, "the game did not start\n");
    return 1;
  }
  const double startMs = MsSince(started);

  auto t0 = Clock::now();
  size_t pixels = 0;
  for (int look = 0; look < content::kRagdollLookCount; ++look)
    for (const auto& spec : content::kRagdollParts) pixels += content::PaintRagdollPart(content::RagdollLook(look), spec.part).size();
  const double paintMs = MsSince(t0);

  std::printf("readers_ms=%.3f start_ms=%.1f looks_paint_ms=%.1f (pixels %zu)\n", readersMs, startMs, paintMs, pixels);
  std::printf("readers/start=%.4f readers/looks_paint=%.4f\n", readersMs / startMs, readersMs / paintMs);
  std::filesystem::remove_all(dir);
  return 0;
}
