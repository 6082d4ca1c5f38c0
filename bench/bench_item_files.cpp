// What reading the item files costs at start, beside what the rest of the start costs in the same
// run: the seven game files read and checked (catalogue, guns, blades, explosives, building blocks,
// cars, ragdolls), the same with a player's mods folder of one new item per kind, registering the
// templates built from the rows, and a whole headless start of the game scene to its first frame.
// Medians of many rounds; prints its figures and the readers' share of the start.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BenchWorld.h"
#include "content/catalogue/ItemFiles.h"
#include "content/scenes/GameScene.h"
#include "engine/core/GameData.h"
#include "content/data/DataFiles.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/GameEntry.h"

using bench::Clock;
using bench::MsSince;

namespace {

template <class F>
double Median(int rounds, F&& f) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    const auto t0 = Clock::now();
    f();
    ms.push_back(MsSince(t0));
  }
  return bench::Percentile(ms, 0.5);
}

// One new item of every kind, each a copy of a game row under a new name.
void WriteMods(const std::filesystem::path& folder) {
  const std::pair<const char*, const char*> kinds[] = {{"guns.json", "Gun"},  {"blades.json", "Blade"}, {"explosives.json", "Explosive"},
                                                       {"building_blocks.json", "Block"}, {"cars.json", "Car"}, {"ragdolls.json", "Ragdoll"}};
  nlohmann::json cards = nlohmann::json::array();
  for (const auto& [file, kind] : kinds) {
    std::ifstream in(eng::GameData::File(file));
    nlohmann::json row = nlohmann::json::parse(in)["rows"][0];
    row["item"] = std::string("Bench") + kind;
    row.erase("number");
    row.erase("record");
    std::filesystem::create_directories(folder / "mods" / "bench");
    std::ofstream(folder / "mods" / "bench" / file) << nlohmann::json{{"rows", {row}}}.dump();
    cards.push_back({{"item", row["item"]}, {"kind", kind}});
  }
  std::ofstream(folder / "mods" / "bench" / "catalogue.json") << nlohmann::json{{"rows", cards}}.dump();
}

}  // namespace

int main() {
  eng::Debug::SetStderr(false);
  bench::TempWorld t("rp_bench_item_files");
  t.world->AddSystem<eng::PhysicsWorld>();
  std::filesystem::create_directories(t.dir);
  WriteMods(t.dir);
  constexpr int kRounds = 200;
  // Parsing alone, to tell the JSON reader's share from the rows' checks.
  const char* files[] = {"catalogue.json", "guns.json", "blades.json", "explosives.json", "building_blocks.json", "cars.json", "ragdolls.json"};
  size_t bytes = 0;
  for (const char* f : files) bytes += size_t(std::filesystem::file_size(eng::GameData::File(f)));
  const double parse = Median(kRounds, [&] {
    for (const char* f : files) content::ReadGameFile(f);
  });
  const double own = Median(kRounds, [] { content::LoadItemFiles(); });
  const double mods = Median(kRounds, [&] { content::LoadItemFiles(t.dir); });
  content::LoadItemFiles();
  const double templates = Median(kRounds, [&] { content::RegisterTemplates(*t.world); });
  const double start = Median(20, [&] {
    const std::filesystem::path player = t.dir / "player";
    std::filesystem::remove_all(player);
    eng::AppConfig c;
    c.headless = true;
    c.frames = 1'000'000;
    c.size = {1280, 720};
    c.dataDir = player;
    c.startScene = 1;
    eng::App app(c);
    const bool started = app.Init(RegisterGame) && app.Step();
    eng::Debug::SetStderr(false);
    if (!started) std::printf("the game did not start\n");
    app.Shutdown();
  });
  std::printf("files=7 bytes=%zu parse_only_ms=%.3f\n", bytes, parse);
  std::printf("item_files_ms=%.3f (parse share %.0f%%) with_mods_ms=%.3f (ratio %.2f)\n", own, 100.0 * parse / own, mods, mods / own);
  std::printf("register_templates_ms=%.3f (item files / templates %.2f)\n", templates, own / templates);
  std::printf("start_to_first_frame_ms=%.3f (item files share %.1f%%)\n", start, 100.0 * own / start);
  return 0;
}
