#pragma once
// What the painting tools share: pictures laid side by side on sky blue, each scaled up `zoom`
// times, saved as one PNG.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "content/art/Picture.h"

namespace tools {

inline bool SavePictureSheet(const std::vector<content::Picture>& pictures, const std::filesystem::path& path, int zoom = 1) {
  int w = 0, h = 0;
  for (const content::Picture& p : pictures) {
    w += (p.width + 4) * zoom;
    h = std::max(h, p.height * zoom);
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
    for (int y = 0; y < p.height * zoom; ++y)
      for (int x = 0; x < p.width * zoom; ++x) {
        eng::Color32 c = p.At(x / zoom, y / zoom);
        uint8_t* d = px + (h - 1 - y) * s->pitch + (x0 + x) * 4;  // pictures count rows from the bottom
        float a = c.a / 255.f;
        d[0] = uint8_t(c.r * a + d[0] * (1 - a));
        d[1] = uint8_t(c.g * a + d[1] * (1 - a));
        d[2] = uint8_t(c.b * a + d[2] * (1 - a));
      }
    x0 += (p.width + 4) * zoom;
  }
  bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace tools
