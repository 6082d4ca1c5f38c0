// One frame's rendering work, headless on one core: 1,000 turning sprites over 100 textures,
// with none or 100 of the textures repainted every frame (as wounds are painted into sprites), each
// drawn with the kept turned pictures and backdrop on (as the game draws) and off, side by side:
// sprites that turn every frame are never drawn from kept pictures, so the two show what keeping
// costs when nothing sits still. Prints one line per case:
//   sprites=N textures_changed=M frame_ms=... fps=... frame_ms_keeping_off=... ratio_on_over_off=...
// Then single sprites far larger than the frame (20 times its size, as a zoomed-in camera or a
// long strip makes them), each beside a sprite that just fills the frame, drawn the same way:
// huge_quads=CASE frame_ms=... fps=... screen_ms=... ratio=... sdl_alloc_kb=...
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Render.h"
#include "engine/scene/World.h"

namespace {

struct Scene {
  eng::World world;
  std::unique_ptr<eng::Renderer> renderer;
  std::vector<std::shared_ptr<eng::Texture>> textures;
  std::vector<eng::SpriteRenderer*> sprites;
};

std::unique_ptr<Scene> Build(int spriteCount, int textureCount) {
  auto s = std::make_unique<Scene>();
  if (std::getenv("RP_BENCH_GL")) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    s->renderer = eng::Renderer::CreateForWindow(w, false);
  } else {
    s->renderer = eng::Renderer::CreateHeadless(1280, 720);
  }
  auto* camObj = s->world.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0, 0, -10});
  camObj->AddComponent<eng::Camera>()->orthographicSize = 5;
  for (int i = 0; i < textureCount; ++i) {
    auto t = eng::Texture::Create(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        t->SetPixel32(x, y, eng::Color32(uint8_t(x * 4), uint8_t(y * 4), uint8_t(i * 2), (x + y) % 16 ? 255 : 0));
    s->textures.push_back(t);
  }
  eng::Random& rnd = s->world.random();
  for (int i = 0; i < spriteCount; ++i) {
    auto* go = s->world.CreateObject("Sprite");
    go->transform().SetPosition({rnd.Range(-8.5f, 8.5f), rnd.Range(-4.8f, 4.8f), 0});
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    // 64 pixels at 128 per unit: half a unit, 36 screen pixels.
    sr->sprite = eng::Sprite::Create(s->textures[size_t(i % textureCount)], {0.5f, 0.5f}, 128.f);
    sr->sortingOrder = i % 3;
    s->sprites.push_back(sr);
  }
  return s;
}

double RunCase(int spriteCount, int texturesChanged, int frames, bool keep = true) {
  auto scene = Build(spriteCount, 100);
  scene->renderer->SetTurnCache(keep);
  scene->renderer->SetBackdropCache(keep);
  auto turn = [&](int frame) {
    for (size_t i = 0; i < scene->sprites.size(); ++i)
      scene->sprites[i]->transform().SetRotation(eng::QuatFromZ(float(frame * 3 + int(i) * 7)));
  };
  auto paint = [&](int frame) {
    for (int t = 0; t < texturesChanged; ++t) {
      auto& tex = scene->textures[size_t(t)];
      for (int k = 0; k < 20; ++k) tex->SetPixel32((frame + k) % 64, (t + k) % 64, eng::Color32(255, 0, 0));
      tex->Apply();
    }
  };
  for (int f = 0; f < 10; ++f) {
    turn(f);
    paint(f);
    scene->renderer->Render(scene->world);
  }
  double total = 0;
  for (int f = 0; f < frames; ++f) {
    turn(f);  // game logic, not timed
    auto t0 = std::chrono::steady_clock::now();
    paint(f);
    scene->renderer->Render(scene->world);
    scene->renderer->ReadPixel(0, 0);  // waits until the frame is really drawn
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  const auto& st = scene->renderer->stats();
  std::fprintf(stderr, "  (drawn %d, culled %d, draw calls %d, uploads in the last frame %d)\n", st.spritesDrawn,
               st.spritesCulled, st.drawCalls, st.textureUploads);
  if (std::getenv("RP_BENCH_PNG")) scene->renderer->SaveScreenshot(std::getenv("RP_BENCH_PNG"));
  return total / frames;
}

// SDL's own allocations (temporary surfaces of copies among them), counted while a frame draws.
std::atomic<size_t> gSdlBytes{0};
SDL_malloc_func gMalloc;
SDL_calloc_func gCalloc;
SDL_realloc_func gRealloc;
SDL_free_func gFree;
void* CountMalloc(size_t n) { gSdlBytes += n; return gMalloc(n); }
void* CountCalloc(size_t n, size_t k) { gSdlBytes += n * k; return gCalloc(n, k); }
void* CountRealloc(void* p, size_t n) { gSdlBytes += n; return gRealloc(p, n); }
void CountFree(void* p) { gFree(p); }

enum class HugeCase { Straight, Mirrored, Rotated, Sliced, Tiled };
const char* Name(HugeCase c) {
  switch (c) {
    case HugeCase::Straight: return "straight";
    case HugeCase::Mirrored: return "mirrored";
    case HugeCase::Rotated: return "rotated30";
    case HugeCase::Sliced: return "sliced";
    case HugeCase::Tiled: return "tiled";
  }
  return "?";
}

struct HugeResult {
  double ms;
  size_t allocBytes;
};

// One sprite `scale` times the frame's size (1280 x 720 at 72 pixels per unit) drawn as `c`.
HugeResult RunHuge(HugeCase c, float scale, int frames) {
  eng::World world;
  auto renderer = eng::Renderer::CreateHeadless(1280, 720);
  auto* camObj = world.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition({0, 0, -10});
  camObj->AddComponent<eng::Camera>()->orthographicSize = 5;
  auto tex = eng::Texture::Create(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) tex->SetPixel32(x, y, eng::Color32(uint8_t(x * 4), uint8_t(y * 4), 128, 255));
  glm::vec2 frameUnits(1280.f / 72.f, 720.f / 72.f);
  auto* sr = world.CreateObject("Huge")->AddComponent<eng::SpriteRenderer>();
  // Slightly off centre so no edge falls on the frame's own.
  sr->transform().SetPosition({0.37f, -0.21f, 0});
  if (c == HugeCase::Sliced || c == HugeCase::Tiled) {
    sr->sprite = eng::Sprite::Create(tex, {0.5f, 0.5f}, 64.f / 1.5f, glm::vec4(12.f));  // 1.5 units a tile
    sr->drawMode = c == HugeCase::Sliced ? eng::SpriteDrawMode::Sliced : eng::SpriteDrawMode::Tiled;
    sr->size = frameUnits * scale;
  } else {
    // Stretch by scale so the sprite's own size is the frame's.
    sr->sprite = eng::Sprite::Create(tex, {0.5f, 0.5f}, 64.f / frameUnits.x);
    sr->transform().SetLocalScale({scale, scale * frameUnits.y / frameUnits.x, 1.f});
    sr->flipX = c == HugeCase::Mirrored;
    if (c == HugeCase::Rotated) sr->transform().SetRotation(eng::QuatFromZ(30.f));
  }
  for (int f = 0; f < 3; ++f) renderer->Render(world);
  double total = 0;
  size_t bytes = 0;
  for (int f = 0; f < frames; ++f) {
    auto t0 = std::chrono::steady_clock::now();
    size_t before = gSdlBytes;
    renderer->Render(world);
    renderer->ReadPixel(0, 0);
    bytes += gSdlBytes - before;
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  if (const char* png = std::getenv("RP_BENCH_HUGE_PNG"))
    renderer->SaveScreenshot(std::string(png) + "_" + Name(c) + "_" + std::to_string(int(scale)) + ".png");
  return {total / frames, bytes / size_t(frames)};
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  eng::Debug::SetStderr(false);
  SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &gFree);
  SDL_SetMemoryFunctions(CountMalloc, CountCalloc, CountRealloc, CountFree);
  int frames = argc > 1 ? std::atoi(argv[1]) : 200;
  for (int changed : {0, 100}) {
    double ms = 0, off = 0;
    for (int block = 0; block < 4; ++block) {  // alternating, so both see the same machine load
      ms += RunCase(1000, changed, frames / 4 + 1, true) / 4;
      off += RunCase(1000, changed, frames / 4 + 1, false) / 4;
    }
    std::printf("sprites=1000 textures_changed=%d frame_ms=%.3f fps=%.1f frame_ms_keeping_off=%.3f ratio_on_over_off=%.3f\n",
                changed, ms, 1000.0 / ms, off, ms / off);
    std::fflush(stdout);
  }
  for (HugeCase c : {HugeCase::Straight, HugeCase::Mirrored, HugeCase::Rotated, HugeCase::Sliced, HugeCase::Tiled}) {
    int hugeFrames = std::max(frames / 10, 5);
    HugeResult screen = RunHuge(c, 1.f, hugeFrames);
    HugeResult huge = RunHuge(c, 20.f, hugeFrames);
    std::printf("huge_quads=%s frame_ms=%.3f fps=%.1f screen_ms=%.3f ratio=%.2f sdl_alloc_kb=%zu screen_alloc_kb=%zu\n",
                Name(c), huge.ms, 1000.0 / huge.ms, screen.ms, huge.ms / screen.ms, huge.allocBytes / 1024,
                screen.allocBytes / 1024);
    std::fflush(stdout);
  }
  return 0;
}
