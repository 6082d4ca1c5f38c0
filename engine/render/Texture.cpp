/*
 * Keeps a picture's pixels in memory, top row first, and brings them to an SDL_Renderer on demand.
 * The pixel calls count y from the bottom and flip rows on the way in and out. An edit changes
 * memory and marks it: dirty_ makes the next Bind upload the whole picture, and the touched area
 * makes the next ReducedLevel redo just that part of the halved pictures. Bind also refreshes
 * screenPixels_, which the software copier reads, so it has to run before such a copy. Failed
 * loads and mismatched pixel lists yield a checkerboard instead of null.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <SDL.h>
#ifndef RP_NO_SDL_IMAGE
#include <SDL_image.h>
#endif

#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"

namespace eng {

namespace {
std::atomic<uint64_t> gTotalUploads{0};
std::atomic<uint64_t> gTextureSerials{0};
}

// Sizes below 1 become 1, so 0 x 5 makes a 1 x 5 picture and clamping to width_ - 1 stays valid.
// pixels_ is sized from the clamped members, so width_ and height_ must be declared before it.
Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(size_t(width_) * size_t(height_), fill),
      serial_(++gTextureSerials) {}

Texture::~Texture() { ReleaseGpu(); }

void Texture::ReleaseGpu() {
  // A destroyed SDL_Renderer already freed its textures; only free ours while it lives.
  if (gpu_ && !gpuOwnerLife_.expired()) SDL_DestroyTexture(gpu_);
  gpu_ = nullptr;
  gpuOwner_ = nullptr;
  gpuOwnerLife_.reset();
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color32 fill) {
  return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<Color32>& pixelsBottomUp) {
  if (width < 1 || height < 1 || pixelsBottomUp.size() != size_t(width) * size_t(height)) {
    Debug::LogError(LogText("Texture::FromPixels: ", pixelsBottomUp.size(), " pixels do not make a ", width, " x ",
                            height, " texture; using the missing-texture picture"));
    return MissingTexture();
  }
  auto t = Create(width, height);
  t->SetPixels32(pixelsBottomUp);
  return t;
}

// Builds a new picture on each call, so Load can put the failed path in its name without renaming
// anyone else's. The squares are 4 pixels wide: (0, 0) gives 0 and is magenta, (4, 0) gives 1 and
// is black.
std::shared_ptr<Texture> Texture::MissingTexture() {
  auto t = Create(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) t->SetPixel32(x, y, ((x / 4 + y / 4) % 2) ? Color32(0, 0, 0) : Color32(255, 0, 255));
  t->filterMode = FilterMode::Point;
  t->name = "missing";
  return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
#ifndef RP_NO_SDL_IMAGE
  SDL_Surface* loaded = IMG_Load(path.c_str());
  const char* (*lastError)() = IMG_GetError;
#else
  // The browser build leaves SDL_image out (every picture is painted by code): BMP only.
  SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
  const char* (*lastError)() = SDL_GetError;
#endif
  if (!loaded) {
    Debug::LogError(LogText("Texture: cannot load \"", path, "\": ", lastError(), "; using the missing-texture picture"));
    auto t = MissingTexture();
    t->name = path;
    return t;
  }
  // RGBA32 means bytes r, g, b, a in memory on either byte order, which lets the rows below be
  // copied straight into Color32.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Debug::LogError(LogText("Texture: cannot convert \"", path, "\": ", SDL_GetError(), "; using the missing-texture picture"));
    return MissingTexture();
  }
  auto t = Create(rgba->w, rgba->h);
  t->name = path;
  SDL_LockSurface(rgba);
  // Copied row by row because pitch may include padding past w * 4 bytes. SDL's rows run top down
  // like pixels_, so nothing is flipped.
  for (int row = 0; row < rgba->h; ++row) {
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * size_t(rgba->pitch);
    std::memcpy(&t->pixels_[size_t(row) * size_t(t->width_)], src, size_t(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return t;
}

void Texture::SetBlending(bool on) {
  // Before Bind has made the SDL texture there is nothing to set, and the call is not remembered:
  // Bind creates it with blending on.
  if (!gpu_ || on == gpuBlending_) return;
  SDL_SetTextureBlendMode(gpu_, on ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  gpuBlending_ = on;
}

uint64_t Texture::TotalUploadCount() { return gTotalUploads.load(); }

bool Texture::CheckReadable(const char* what) const {
  if (isReadable) return true;
  Debug::LogError(LogText("Texture \"", name, "\" is not readable: ", what, " ignored"));
  return false;
}

Color32 Texture::GetPixel32(int x, int y) const {
  if (!CheckReadable("GetPixel")) return Color32(0, 0, 0, 0);
  // Reads outside the picture give the nearest edge pixel, whereas SetPixel32 drops writes
  // outside.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[size_t(height_ - 1 - y) * size_t(width_) + size_t(x)];
}

Color Texture::GetPixel(int x, int y) const {
  if (!isReadable) {
    CheckReadable("GetPixel");
    return Color::Clear();
  }
  return GetPixel32(x, y).ToColor();
}

void Texture::SetPixel32(int x, int y, Color32 c) {
  if (!CheckReadable("SetPixel")) return;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[size_t(height_ - 1 - y) * size_t(width_) + size_t(x)] = c;
  dirty_ = true;
  ++version_;
  // Touch gets top-down rows with the ends excluded: y = 0 in a picture 8 high marks rows [7, 8).
  Touch(x, height_ - 1 - y, x + 1, height_ - y);
}

void Texture::SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32::From(c)); }

std::vector<Color32> Texture::GetPixels32() const {
  if (!CheckReadable("GetPixels")) return {};
  std::vector<Color32> out(pixels_.size());
  for (int y = 0; y < height_; ++y)
    std::copy_n(&pixels_[size_t(height_ - 1 - y) * size_t(width_)], width_, &out[size_t(y) * size_t(width_)]);
  return out;
}

std::vector<Color> Texture::GetPixels() const {
  std::vector<Color32> bytes = GetPixels32();
  std::vector<Color> out(bytes.size());
  std::transform(bytes.begin(), bytes.end(), out.begin(), [](Color32 c) { return c.ToColor(); });
  return out;
}

void Texture::SetPixels32(const std::vector<Color32>& pixels) {
  if (!CheckReadable("SetPixels")) return;
  if (pixels.size() != pixels_.size()) {
    Debug::LogError(LogText("Texture \"", name, "\": SetPixels got ", pixels.size(), " pixels for ", width_, " x ",
                            height_, "; nothing changed"));
    return;
  }
  for (int y = 0; y < height_; ++y)
    std::copy_n(&pixels[size_t(y) * size_t(width_)], width_, &pixels_[size_t(height_ - 1 - y) * size_t(width_)]);
  dirty_ = true;
  ++version_;
  TouchAll();
}

void Texture::SetPixels(const std::vector<Color>& pixels) {
  std::vector<Color32> bytes(pixels.size());
  std::transform(pixels.begin(), pixels.end(), bytes.begin(), [](const Color& c) { return Color32::From(c); });
  SetPixels32(bytes);
}

void Texture::Fill(Color32 c) {
  if (!CheckReadable("Fill")) return;
  std::fill(pixels_.begin(), pixels_.end(), c);
  dirty_ = true;
  ++version_;
  TouchAll();
}

std::shared_ptr<Texture> Texture::Copy() const {
  auto t = Create(width_, height_);
  // Takes the pixels directly, without the readable check, so an unreadable texture can be copied
  // too. The copy has its own serial and no SDL texture yet.
  t->pixels_ = pixels_;
  t->filterMode = filterMode;
  t->name = name.empty() ? "copy" : name + " (copy)";
  return t;
}

namespace {
// Makes texels [x0, x1) x [y0, y1) of `out` (a halved picture of the w x h `in`): each the
// alpha-weighted average of the up to 2 x 2 texels it covers, so a see-through texel lends no
// colour to its neighbours.
void Halve(int w, int h, const std::vector<Color32>& in, Texture::Reduced& out, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint32_t r = 0, g = 0, b = 0, a = 0, n = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          int sx = 2 * x + dx, sy = 2 * y + dy;
          // At an odd width or height the last texel covers one column or row, and n counts only
          // the texels that exist.
          if (sx >= w || sy >= h) continue;
          Color32 c = in[size_t(sy) * size_t(w) + size_t(sx)];
          r += uint32_t(c.r) * c.a;
          g += uint32_t(c.g) * c.a;
          b += uint32_t(c.b) * c.a;
          a += c.a;
          ++n;
        }
      size_t at = size_t(y) * size_t(out.width) + size_t(x);
      // Colour is divided by the summed alpha, but alpha by the texel count: one opaque red texel
      // beside three clear ones gives red 255 at alpha 63, not a darkened red.
      out.topDown[at] = a ? Color32(uint8_t(r / a), uint8_t(g / a), uint8_t(b / a), uint8_t(a / n)) : Color32(0, 0, 0, 0);
      out.screen[at] = ToScreenPixel(out.topDown[at]);
    }
}
}  // namespace

const Texture::Reduced& Texture::ReducedLevel(int level) const {
  level = std::max(level, 1);
  // Bring the levels made so far up to date over the changed area, which halves (outwards) at
  // each level.
  if (!reduced_.empty() && changedLo_.x < changedHi_.x && changedLo_.y < changedHi_.y) {
    int x0 = changedLo_.x, y0 = changedLo_.y, x1 = changedHi_.x, y1 = changedHi_.y;
    const std::vector<Color32>* in = &pixels_;
    int w = width_, h = height_;
    for (Reduced& r : reduced_) {
      // Starts round down and ends round up so that partly covered texels are redone: a change at
      // x [5, 6) becomes [2, 3), then [1, 2).
      x0 /= 2, y0 /= 2, x1 = (x1 + 1) / 2, y1 = (y1 + 1) / 2;
      Halve(w, h, *in, r, x0, y0, std::min(x1, r.width), std::min(y1, r.height));
      in = &r.topDown, w = r.width, h = r.height;
    }
  }
  // An empty area, low above high, for later edits to widen. Resetting it is right even when no
  // level exists yet, since the first one is built from all of pixels_.
  changedLo_ = {1 << 30, 1 << 30};
  changedHi_ = {-1, -1};
  // Missing levels are made from the one before, so the existing ones must be brought up to date
  // first. A width of 5 gives 3, 2, then 1.
  while (int(reduced_.size()) < level) {
    const bool first = reduced_.empty();
    const int w = first ? width_ : reduced_.back().width, h = first ? height_ : reduced_.back().height;
    if (!first && w == 1 && h == 1) break;  // nothing smaller to make
    Reduced next;
    next.width = std::max(1, (w + 1) / 2);
    next.height = std::max(1, (h + 1) / 2);
    next.topDown.resize(size_t(next.width) * size_t(next.height));
    next.screen.resize(next.topDown.size());
    Halve(w, h, first ? pixels_ : reduced_.back().topDown, next, 0, 0, next.width, next.height);
    reduced_.push_back(std::move(next));
  }
  // A level past the smallest picture gives the smallest one, so a caller should use the returned
  // width and height rather than work them out from the level.
  return reduced_[std::min(size_t(level), reduced_.size()) - 1];
}

SDL_Texture* Texture::Bind(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife, bool nearestOnly) {
  // The address alone is not enough: a new renderer may get the address of a destroyed one, so the
  // life token must match as well.
  if (gpu_ && (gpuOwner_ != renderer || gpuOwnerLife_.expired() || gpuOwnerLife_.lock() != rendererLife)) {
    ReleaseGpu();
    dirty_ = true;
    gpuFailed_ = false;
  }
  if (!gpu_) {
    // After a failed creation, later calls return null here instead of trying again and logging
    // the error every frame.
    if (gpuFailed_) return nullptr;
    gpu_ = SDL_CreateTexture(renderer, kScreenPixelFormat, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!gpu_) {
      gpuFailed_ = true;
      Debug::LogError(LogText("Texture \"", name, "\" (", width_, " x ", height_, ") cannot be created on the screen: ",
                              SDL_GetError()));
      return nullptr;
    }
    gpuOwner_ = renderer;
    gpuOwnerLife_ = rendererLife;
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    gpuBlending_ = true;
    gpuFilterSet_ = false;
    dirty_ = true;
  }
  FilterMode wanted = nearestOnly ? FilterMode::Point : filterMode;
  if (!gpuFilterSet_ || gpuFilter_ != wanted) {
    SDL_SetTextureScaleMode(gpu_, wanted == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    gpuFilter_ = wanted;
    gpuFilterSet_ = true;
  }
  if (dirty_) {
    // Opacity is worked out only at upload, so after an edit opaque_ and screenPixels_ describe
    // the old picture until the next Bind.
    opaque_ = std::all_of(pixels_.begin(), pixels_.end(), [](Color32 p) { return p.a == 255; });
    screenPixels_.resize(pixels_.size());
    std::transform(pixels_.begin(), pixels_.end(), screenPixels_.begin(), ToScreenPixel);
    SDL_UpdateTexture(gpu_, nullptr, screenPixels_.data(), width_ * 4);
    dirty_ = false;
    ++uploadCount_;
    ++gTotalUploads;
  }
  return gpu_;
}

}  // namespace eng
