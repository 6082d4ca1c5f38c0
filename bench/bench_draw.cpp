// What drawing one frame of the game scene costs, headless on one core, apart from the frame's logic:
// 100 ragdolls dropped in one heap (as bench_heap drops them), settled, then drawn frame after frame
// while the heap keeps playing. Each way of drawing is timed in alternating blocks in the same run, so
// both see the same machine load and the same heap:
//   draw=MODE heap=100 render_p50_ms=... render_p95_ms=... world_ms=... canvas_ms=... sprites=... turned=...
//        turn_cache_kb=...
// MODE "direct" turns every part's picture as it draws it and draws the backdrop anew each frame (as the
// game did before); "cached" draws still parts from their kept turned pictures and starts the frame
// from the kept backdrop (backdrop_sprites: how many sprites a frame took from it, on average). Then the two frames of the last block are
// compared pixel for pixel (the cache must not change a pixel of a headless frame):
//   draw=compare pixels_apart=... largest_channel_gap=...
// Options: --frames N (per mode, default 600), --shot DIR (the last frame of each mode as PNG), --only MODE
// (times one mode alone, for a profile), --window (draws into a window of the same size with the renderer
// SDL gives a window, as the game does: under Xvfb its OpenGL on the CPU; SDL_RENDER_DRIVER=software
// for SDL's software one; the lines then read draw=window_MODE renderer=NAME ...).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"

namespace {

using bench::Clock;
using bench::MsSince;
using bench::Percentile;

struct ModeFigures {
  std::vector<double> render, world, canvas;
  eng::RenderStats last;
  size_t cacheBytes = 0;
  double backdrop = 0;  // sprites restored with the kept backdrop, summed over the frames
};

std::vector<eng::Color32> Pixels(eng::Renderer& r) {
  glm::ivec2 size = r.OutputSize();
  std::vector<eng::Color32> px;
  px.reserve(size_t(size.x) * size_t(size.y));
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) px.push_back(r.ReadPixel(x, y));
  return px;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  eng::Debug::SetStderr(false);
  int frames = 600;
  std::string shotDir, only;
  bool window = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc) shotDir = argv[++i];
    else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = argv[++i];
    else if (!std::strcmp(argv[i], "--window")) window = true;
    else {
      std::fprintf(stderr, "usage: bench_draw [--frames N] [--shot DIR] [--only direct|cached] [--window]\n");
      return 2;
    }
  }
  const std::string folder = "rp_bench_draw_" + std::to_string(::getpid());
  bench::GameSceneWorld g(folder);
  eng::World& world = *g.world;
  auto logicOnly = [&] { world.Frame(bench::kFrameDt); };
  auto whole = [&] { g.Frame(); };
  bench::DropPile(world, 100, {1.f, 4.f}, 5, 180, whole);
  std::unique_ptr<eng::Renderer> windowRenderer;
  std::string rendererName = "software";
  if (window) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bench_draw", 0, 0, 1280, 592, 0);
    windowRenderer = eng::Renderer::CreateForWindow(w, false);
    if (!windowRenderer) {
      std::fprintf(stderr, "bench_draw: no window to draw into\n");
      return 1;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(windowRenderer->sdlRenderer(), &info) == 0) rendererName = info.name;
  }
  eng::Renderer& target = windowRenderer ? *windowRenderer : *g.renderer;

  const bool modes[2] = {false, true};
  const char* names[2] = {"direct", "cached"};
  ModeFigures figures[2];
  constexpr int kBlock = 60;
  std::vector<eng::Color32> lastFrame[2];
  for (int done = 0; done < frames; done += kBlock) {
    for (int m = 0; m < 2; ++m) {
      if (!only.empty() && only != names[m]) continue;
      target.SetTurnCache(modes[m]);
      target.SetBackdropCache(modes[m]);
      for (int f = 0; f < kBlock; ++f) {
        logicOnly();  // the heap plays on, untimed
        auto t0 = Clock::now();
        target.Render(world);
        target.Present();
        target.ReadPixel(0, 0);  // waits until the frame is really drawn
        figures[m].render.push_back(MsSince(t0));
        figures[m].world.push_back(target.stats().worldMs);
        figures[m].canvas.push_back(target.stats().canvasMs);
        figures[m].backdrop += target.stats().spritesFromBackdrop;
      }
      figures[m].last = target.stats();
      figures[m].cacheBytes = target.turnCacheBytes();
    }
  }
  // The same world state drawn both ways.
  for (int m = 0; m < 2 && !window; ++m) {
    g.renderer->SetTurnCache(modes[m]);
    g.renderer->SetBackdropCache(modes[m]);
    for (int f = 0; f < 6; ++f) g.renderer->Render(world);  // kept pictures and the kept backdrop in use
    lastFrame[m] = Pixels(*g.renderer);
    if (!shotDir.empty())
      g.renderer->SaveScreenshot((std::filesystem::path(shotDir) / (std::string("draw_") + names[m] + ".png")).string());
  }
  for (int m = 0; m < 2; ++m) {
    const ModeFigures& f = figures[m];
    std::printf("draw=%s%s renderer=%s heap=100 render_p50_ms=%.3f render_p95_ms=%.3f world_ms=%.3f canvas_ms=%.3f sprites=%d "
                "turned=%d from_cache=%d turn_cache_kb=%zu backdrop_sprites=%.1f\n",
                window ? "window_" : "", names[m], rendererName.c_str(), Percentile(f.render, 0.5), Percentile(f.render, 0.95), Percentile(f.world, 0.5),
                Percentile(f.canvas, 0.5), f.last.spritesDrawn, f.last.turnedQuads, f.last.turnedFromCache, f.cacheBytes / 1024,
                f.render.empty() ? 0.0 : f.backdrop / double(f.render.size()));
  }
  std::printf("draw=ratio render_p50_direct_over_cached=%.2f\n",
              Percentile(figures[0].render, 0.5) / std::max(1e-9, Percentile(figures[1].render, 0.5)));
  if (window) return 0;
  int apart = 0, gap = 0;
  for (size_t i = 0; i < lastFrame[0].size() && i < lastFrame[1].size(); ++i) {
    const eng::Color32 a = lastFrame[0][i], b = lastFrame[1][i];
    int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    if (d) ++apart;
    gap = std::max(gap, d);
  }
  std::printf("draw=compare pixels_apart=%d largest_channel_gap=%d\n", apart, gap);
  return 0;
}
