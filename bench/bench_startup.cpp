// Start-up and memory of the game as whole processes, one line per figure:
//   figure=NAME build=new|old ms_median=… ms_min=… peak_mb=… runs=N
// - start_headless_menu / start_headless_game: `--headless --frames 1` in the menu / the game
//   scene, from the start of the process to its end (the first frame drawn, then a quit);
// - start_window_menu / start_window_game: the same in a window (needs a display: run it under
//   `xvfb-run -a`; without one these lines say skipped);
// - idle_window_menu: the menu left idle in a window for five seconds (peak memory);
// - settled_200x50: 200 ragdolls and 50 mixed items placed in the game scene and left ten seconds
//   to settle, in a process of its own made from this build (peak memory).
// - first_use on_need / painted_ahead: frame times in the game scene of a plain frame, the frame of
//   the first shot of a rifle, of its second shot, and of a frag grenade's first blast, with the
//   effects and sounds made when first needed (a fixed-time run) and made beforehand (what the
//   painter that works ahead has done in a window by the time a player fires), each in a process
//   of its own made from this build.
// Peak memory is the process's high-water mark of resident memory (VmHWM, from wait4).
// With --old PATH an older build of the game runs beside this one, run for run, in the same
// process, so the two are measured under the same load; every run gets a fresh data folder in this
// benchmark's own temporary folder.
//
// Usage: bench_startup [--game PATH] [--old PATH] [--runs N] [--no-settled]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "content/catalogue/CatalogueTable.h"
#include "content/scenes/GameScene.h"
#include "engine/platform/App.h"
#include "engine/platform/GameEntry.h"
#include "content/effects/EffectTemplates.h"
#include "content/sounds/GameSounds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/items/GrenedeConnection.h"
#include "game/items/GunShoot.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
  double ms = 0;
  double peakMb = 0;
  bool ok = false;
};

// Runs the game with args and env (added to this process's own), waits for it, and gives its
// wall time and peak resident memory.
Run RunGame(const std::string& game, const std::vector<std::string>& args, const std::vector<std::string>& env) {
  Run r;
  auto t0 = Clock::now();
  pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(game.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    execv(game.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return r;
  r.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  r.peakMb = double(usage.ru_maxrss) / 1024.0;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Print(const char* figure, const char* build, const std::vector<Run>& runs) {
  std::vector<double> ms, mb;
  int failed = 0;
  for (const Run& r : runs) {
    if (!r.ok) ++failed;
    ms.push_back(r.ms);
    mb.push_back(r.peakMb);
  }
  std::printf("figure=%s build=%s ms_median=%.1f ms_min=%.1f peak_mb=%.1f runs=%zu%s\n", figure, build, Median(ms),
              ms.empty() ? 0.0 : *std::min_element(ms.begin(), ms.end()), mb.empty() ? 0.0 : *std::max_element(mb.begin(), mb.end()),
              runs.size(), failed ? (" failed=" + std::to_string(failed)).c_str() : "");
  std::fflush(stdout);
}

// 200 ragdolls and 50 mixed items in the game scene, left to settle; the process's high-water mark
// of resident memory in megabytes, or nothing when the scene could not start.
std::optional<double> SettledPeakMb(const fs::path& dataDir) {
  eng::AppConfig c;
  c.headless = true;
  c.frames = 1'000'000;
  c.size = {1280, 592};
  c.dataDir = dataDir;
  c.startScene = content::kGameSceneIndex;
  eng::App app(c);
  if (!app.Init(RegisterGame)) return std::nullopt;
  eng::World& world = app.world();
  app.Step();
  std::vector<const content::CatalogueEntry*> ragdolls, items;
  for (const content::CatalogueEntry& e : content::CatalogueTable()) {
    if (e.kind == content::ItemKind::Ragdoll) ragdolls.push_back(&e);
    else items.push_back(&e);
  }
  auto place = [&](const content::CatalogueEntry& e, glm::vec2 at) {
    if (auto t = world.resources().LoadTemplate(std::string(e.templatePath))) world.Instantiate(t, glm::vec3(at, 0.f));
  };
  // A wide field of ragdolls in rows above the ground, the items over them.
  for (int i = 0; i < 200 && !ragdolls.empty(); ++i) place(*ragdolls[size_t(i) % ragdolls.size()], {-36.f + float(i % 40) * 1.8f, 4.f + float(i / 40) * 4.f});
  for (int i = 0; i < 50 && !items.empty(); ++i) place(*items[size_t(i) % items.size()], {-36.f + float(i % 25) * 2.9f, 26.f + float(i / 25) * 4.f});
  for (int f = 0; f < 600; ++f) app.Step();
  app.Shutdown();
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return std::nullopt;
}

struct FirstUse {
  double plain = 0, firstShot = 0, secondShot = 0, firstBlast = 0;
  bool ok = false;
};

// A rifle and a frag grenade on the ground of the game scene; the frames of the first shot, a
// second shot and the first blast, timed whole (the game's frame and its drawing).
FirstUse FirstUseFrames(const fs::path& dataDir, bool paintFirst) {
  FirstUse out;
  eng::AppConfig c;
  c.headless = true;
  c.frames = 1'000'000;
  c.size = {1280, 592};
  c.dataDir = dataDir;
  c.startScene = content::kGameSceneIndex;
  eng::App app(c);
  if (!app.Init(RegisterGame)) return out;
  eng::World& world = app.world();
  if (paintFirst) {
    content::PaintEffects(world);
    for (const content::NamedSound& s : content::AllSounds()) s.clip->samples();
  }
  auto place = [&](game::BlocksNames name, glm::vec2 at) -> eng::GameObject* {
    const content::CatalogueEntry* e = content::FindCatalogueEntry(name);
    auto t = e ? world.resources().LoadTemplate(std::string(e->templatePath)) : nullptr;
    return t ? world.Instantiate(t, glm::vec3(at, 0.f)) : nullptr;
  };
  eng::GameObject* gun = place(game::BlocksNames::AK47, {-4.f, 2.f});
  eng::GameObject* grenade = place(game::BlocksNames::GRENADE, {6.f, 2.f});
  for (int f = 0; f < 90; ++f) app.Step();
  auto* shoot = gun ? gun->GetComponentInChildren<game::GunShoot>() : nullptr;
  auto* fuse = grenade ? grenade->GetComponent<game::GrenedeConnection>() : nullptr;
  if (!shoot || !fuse) return out;
  auto timed = [&](const std::function<void()>& before) {
    auto t0 = Clock::now();
    if (before) before();
    app.Step();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };
  std::vector<double> plain;
  for (int f = 0; f < 30; ++f) plain.push_back(timed(nullptr));
  out.plain = Median(plain);
  out.firstShot = timed([&] { shoot->Shot(); });
  for (int f = 0; f < 30; ++f) app.Step();
  out.secondShot = timed([&] { shoot->Shot(); });
  for (int f = 0; f < 30; ++f) app.Step();
  out.firstBlast = timed([&] { fuse->Use(); });
  app.Shutdown();
  out.ok = true;
  return out;
}

// Runs work in a child process (so each figure starts from a fresh process) and hands back what
// it wrote, or nothing.
template <class T>
std::optional<T> InChild(const std::vector<std::string>& env, const std::function<T()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 2);
    T v = work();
    (void)!write(fds[1], &v, sizeof v);
    _exit(0);
  }
  close(fds[1]);
  T v{};
  bool got = read(fds[0], &v, sizeof v) == ssize_t(sizeof v);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!got) return std::nullopt;
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  std::string game, old;
  int runs = 7;
  bool settled = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--game" && i + 1 < argc) game = argv[++i];
    else if (a == "--old" && i + 1 < argc) old = argv[++i];
    else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--no-settled") settled = false;
    else {
      std::fprintf(stderr, "usage: bench_startup [--game PATH] [--old PATH] [--runs N] [--no-settled]\n");
      return 2;
    }
  }
  if (game.empty()) game = (fs::read_symlink("/proc/self/exe").parent_path() / "ragdoll_playground").string();
  if (!fs::exists(game) || (!old.empty() && !fs::exists(old))) {
    std::fprintf(stderr, "bench_startup: %s is missing\n", fs::exists(game) ? old.c_str() : game.c_str());
    return 1;
  }
  // This benchmark's own temporary folder: two benchmarks running at once never share one.
  std::string pattern = (fs::temp_directory_path() / "bench_startup_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path tmp = pattern;
  int folder = 0;
  auto freshDir = [&] { return (tmp / ("data" + std::to_string(folder++))).string(); };

  struct Build {
    const char* name;
    std::string path;
  };
  std::vector<Build> builds;
  if (!old.empty()) builds.push_back({"old", old});
  builds.push_back({"new", game});

  const std::vector<std::string> headlessEnv = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"};
  const std::vector<std::string> windowEnv = {"SDL_AUDIODRIVER=dummy"};
  const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;

  struct Figure {
    const char* name;
    bool window;
    int scene;
    int frames;
    int runs;
  };
  const Figure figures[] = {
      {"start_headless_menu", false, 0, 1, runs},  {"start_headless_game", false, 1, 1, runs},
      {"start_window_menu", true, 0, 1, runs},     {"start_window_game", true, 1, 1, runs},
      {"idle_window_menu", true, 0, 300, std::max(1, runs / 3)},
  };
  for (const Figure& f : figures) {
    if (f.window && !display) {
      std::printf("figure=%s skipped=no_display\n", f.name);
      continue;
    }
    std::vector<std::vector<Run>> results(builds.size());
    // Run for run, the builds take turns, so a busy moment of the machine falls on both alike.
    for (int r = 0; r < f.runs; ++r)
      for (size_t b = 0; b < builds.size(); ++b) {
        std::vector<std::string> args = {"--frames", std::to_string(f.frames), "--scene", std::to_string(f.scene), "--data-dir", freshDir()};
        if (!f.window) args.insert(args.begin(), "--headless");
        results[b].push_back(RunGame(builds[b].path, args, f.window ? windowEnv : headlessEnv));
      }
    for (size_t b = 0; b < builds.size(); ++b) Print(f.name, builds[b].name, results[b]);
  }

  for (bool ahead : {false, true}) {
    const std::string dir = freshDir();
    std::optional<FirstUse> f = InChild<FirstUse>(headlessEnv, [&] { return FirstUseFrames(dir, ahead); });
    const char* variant = ahead ? "painted_ahead" : "on_need";
    if (f && f->ok)
      std::printf("figure=first_use variant=%s plain_frame_ms=%.1f first_shot_frame_ms=%.1f second_shot_frame_ms=%.1f first_blast_frame_ms=%.1f\n",
                  variant, f->plain, f->firstShot, f->secondShot, f->firstBlast);
    else
      std::printf("figure=first_use variant=%s failed=1\n", variant);
    std::fflush(stdout);
  }

  if (settled) {
    // A process of its own, so its high-water mark is the scene's alone.
    const std::string dir = freshDir();
    std::optional<double> mb = InChild<double>(headlessEnv, [&] { return SettledPeakMb(dir).value_or(-1.0); });
    if (mb && *mb >= 0) std::printf("figure=settled_200x50 build=new peak_mb=%.1f\n", *mb);
    else std::printf("figure=settled_200x50 build=new failed=1\n");
  }
  std::error_code ec;
  fs::remove_all(tmp, ec);
  return 0;
}
