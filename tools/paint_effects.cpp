// Paints every effect's frames side by side over a sky-coloured backdrop, one PNG per effect,
// so the art can be looked at without running the game:
//   build/paint_effects [FOLDER]   (default: the current folder)
#include <cstdio>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "content/effects/EffectArt.h"
#include "content/effects/EffectTemplates.h"

namespace {

bool SaveSheet(const std::vector<content::Picture>& frames, const std::filesystem::path& path) {
  int w = 0, h = 0;
  for (const content::Picture& p : frames) {
    w += p.width + 4;
    h = std::max(h, p.height);
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  auto* px = static_cast<uint8_t*>(s->pixels);
  const float sky[3] = {140, 184, 220};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* d = px + y * s->pitch + x * 4;
      d[0] = uint8_t(sky[0]), d[1] = uint8_t(sky[1]), d[2] = uint8_t(sky[2]), d[3] = 255;
    }
  int x0 = 0;
  for (const content::Picture& p : frames) {
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        eng::Color32 c = p.At(x, y);
        uint8_t* d = px + (h - 1 - y) * s->pitch + (x0 + x) * 4;  // pictures count rows from the bottom
        float a = c.a / 255.f;
        d[0] = uint8_t(c.r * a + d[0] * (1 - a));
        d[1] = uint8_t(c.g * a + d[1] * (1 - a));
        d[2] = uint8_t(c.b * a + d[2] * (1 - a));
      }
    x0 += p.width + 4;
  }
  bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder = argc > 1 ? argv[1] : ".";
  std::filesystem::create_directories(folder);
  int failed = 0;
  for (const content::EffectRow& row : content::EffectRows()) {
    std::string name = row.path;
    name = name.substr(name.rfind('/') + 1);
    std::filesystem::path path = folder / (name + ".png");
    if (SaveSheet(content::PaintEffectFrames(row.look), path))
      std::printf("%s  %d frames\n", path.string().c_str(), row.look.frames);
    else
      ++failed, std::fprintf(stderr, "could not write %s\n", path.string().c_str());
  }
  std::vector<content::Picture> drops;
  for (float stretch : {1.f, 1.45f, 1.9f}) drops.push_back(content::PaintBloodDrop(12, 20, stretch));
  if (!SaveSheet(drops, folder / "BloodDrop.png")) ++failed;
  return failed ? 1 : 0;
}
