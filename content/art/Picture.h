#pragma once
// A generated picture: its size and its pixels, rows from the bottom up (the order
// eng::Texture::FromPixels takes).
#include <vector>

#include "engine/render/Color.h"

namespace content {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<eng::Color32> pixels;

  /// The pixel at (x, y) with y counted from the bottom; outside the picture reads clear.
  eng::Color32 At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return eng::Color32(0, 0, 0, 0);
    return pixels[size_t(y) * size_t(width) + size_t(x)];
  }
};

}  // namespace content
