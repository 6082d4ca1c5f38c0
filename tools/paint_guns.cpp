// Writes every gun's picture (as it lies in the world, and its catalogue card) to PNG files for a
// look: paint_guns [FOLDER]. Each picture is drawn on sky blue, scaled up three times.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "content/guns/GunArt.h"
#include "content/guns/GunRows.h"
#include "game/catalogue/BlocksNames.h"

namespace {

constexpr int kZoom = 3;

bool Save(const std::vector<content::Picture>& pictures, const std::filesystem::path& path) {
  int w = 0, h = 0;
  for (const content::Picture& p : pictures) {
    w += (p.width + 4) * kZoom;
    h = std::max(h, p.height * kZoom);
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  auto* px = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* d = px + y * s->pitch + x * 4;
      d[0] = 140, d[1] = 184, d[2] = 220, d[3] = 255;
    }
  int x0 = 0;
  for (const content::Picture& p : pictures) {
    for (int y = 0; y < p.height * kZoom; ++y)
      for (int x = 0; x < p.width * kZoom; ++x) {
        eng::Color32 c = p.At(x / kZoom, y / kZoom);
        uint8_t* d = px + (h - 1 - y) * s->pitch + (x0 + x) * 4;  // pictures count rows from the bottom
        float a = c.a / 255.f;
        d[0] = uint8_t(c.r * a + d[0] * (1 - a));
        d[1] = uint8_t(c.g * a + d[1] * (1 - a));
        d[2] = uint8_t(c.b * a + d[2] * (1 - a));
      }
    x0 += (p.width + 4) * kZoom;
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
  for (const content::GunRow& row : content::GunRows()) {
    std::filesystem::path path = folder / (std::string(game::BlocksNamesName(row.item)) + ".png");
    if (Save({content::PaintGun(row).picture, content::PaintGunIcon(row, 128, 18.f)}, path))
      std::printf("%s\n", path.string().c_str());
    else
      ++failed, std::fprintf(stderr, "could not write %s\n", path.string().c_str());
  }
  return failed ? 1 : 0;
}
