#pragma once
// A picture whose pixels game code reads and writes; the renderer uploads it when it changed.
//
// Pixel coordinates are whole pixels with the origin at the bottom-left corner (x right, y up).
// Writes mark the texture changed; the renderer sends the whole texture to the screen once, at
// the next draw that uses it, however many writes came before.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

enum class FilterMode {
  /// Nearest pixel: crisp pixel art, exact pixel tests.
  Point,
  /// Blends neighbouring pixels when scaled.
  Bilinear,
};

class Texture {
 public:
  /// A width x height texture filled with one colour (sizes below 1 become 1).
  Texture(int width, int height, Color32 fill = Color32(0, 0, 0, 0));
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// A new texture of the given size and fill.
  static std::shared_ptr<Texture> Create(int width, int height, Color32 fill = Color32(0, 0, 0, 0));
  /// A texture from generated pixels, rows from the bottom up; a wrong pixel count logs an error and gives a magenta texture.
  static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<Color32>& pixelsBottomUp);
  /// Loads a PNG (or any format SDL_image reads); a missing or broken file logs an error and gives MissingTexture().
  static std::shared_ptr<Texture> Load(const std::string& path);
  /// An 8 x 8 magenta and black checker that shows where a picture is missing.
  static std::shared_ptr<Texture> MissingTexture();

  int width() const { return width_; }
  int height() const { return height_; }
  /// When false, pixel reads and writes log an error and do nothing (as for art not kept in memory).
  bool isReadable = true;
  /// How the texture is sampled when drawn scaled.
  FilterMode filterMode = FilterMode::Bilinear;
  /// A name for log lines (the file it came from, or what made it).
  std::string name;

  /// The colour at (x, y); coordinates outside are clamped to the edge. Clear on an unreadable texture.
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  /// Writes one pixel; writes outside the texture are ignored.
  void SetPixel(int x, int y, const Color& c);
  void SetPixel32(int x, int y, Color32 c);
  /// Every pixel, rows from the bottom up.
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const;
  /// Replaces every pixel (rows from the bottom up); a wrong count logs an error and changes nothing.
  void SetPixels(const std::vector<Color>& pixels);
  void SetPixels32(const std::vector<Color32>& pixels);
  /// Fills the whole texture with one colour.
  void Fill(Color32 c);
  /// For an edit of many pixels at once (a wound painted into a part): the pixels, top row first,
  /// width() to a row, or null on an unreadable texture. Call Edited with the box changed afterwards.
  Color32* EditPixels() { return CheckReadable("EditPixels") ? pixels_.data() : nullptr; }
  /// Marks the box [x0, x1) x [y0, y1) changed, in SetPixel32's coordinates (rows from the bottom up).
  void Edited(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_), y1 = std::min(y1, height_);
    if (x0 >= x1 || y0 >= y1) return;
    dirty_ = true;
    ++version_;
    Touch(x0, height_ - y1, x1, height_ - y0);
  }
  /// Marks the texture for upload at the next draw (writes already do this; kept for the usual call pattern).
  void Apply() {
    dirty_ = true;
    ++version_;
  }
  /// A new, readable texture with the same pixels and settings.
  std::shared_ptr<Texture> Copy() const;

  /// True when pixels changed since the last upload.
  bool dirty() const { return dirty_; }
  /// Counts every change of the pixels (writes, fills, Apply): equal numbers mean equal pixels.
  uint64_t version() const { return version_; }
  /// A number no other texture of this run has (an address may be reused once a texture is gone).
  uint64_t serial() const { return serial_; }
  /// How many times this texture was sent to the screen.
  uint64_t uploadCount() const { return uploadCount_; }
  /// Uploads of all textures since the program started.
  static uint64_t TotalUploadCount();

  /// The GPU copy for this renderer, uploaded first when changed; nullptr on failure (logged once).
  /// nearestOnly samples nearest whatever filterMode says (the software renderer's smooth scaling is slow).
  SDL_Texture* Bind(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife, bool nearestOnly = false);
  /// True when every pixel was fully opaque at the last upload: drawn untinted it needs no blending.
  bool opaque() const { return opaque_; }
  /// Whether the bound copy blends over what is below (on at first); set before each draw.
  void SetBlending(bool on);
  /// The raw rows, top row first, 4 bytes RGBA per pixel (for the renderer and fast fills).
  const std::vector<Color32>& rawTopDown() const { return pixels_; }
  /// The rows as last sent to the screen, top row first, in the screen's pixel format (for the
  /// renderer's own copies); empty before the first upload.
  const std::vector<uint32_t>& screenPixels() const { return screenPixels_; }

  /// The picture at a fraction of its size, for drawing far smaller than the texture: each texel
  /// of level n + 1 is the average, weighted by alpha, of up to 2 x 2 texels of level n (level 0
  /// is the texture itself).
  struct Reduced {
    int width = 0, height = 0;
    /// Rows top row first, as rawTopDown.
    std::vector<Color32> topDown;
    /// The same in the screen's pixel format, as screenPixels.
    std::vector<uint32_t> screen;
  };
  /// Level 1 (half size) and up, past the 1 x 1 picture the 1 x 1 picture, of the current pixels.
  /// Made when first asked for and kept; after pixel writes only the area they changed is made again.
  const Reduced& ReducedLevel(int level) const;

 private:
  bool CheckReadable(const char* what) const;
  // Marks pixels changed for the reduced levels: the box [x0, x1) x [y0, y1) in top-down rows.
  void Touch(int x0, int y0, int x1, int y1) {
    changedLo_ = {std::min(changedLo_.x, x0), std::min(changedLo_.y, y0)};
    changedHi_ = {std::max(changedHi_.x, x1), std::max(changedHi_.y, y1)};
  }
  void TouchAll() { Touch(0, 0, width_, height_); }
  void ReleaseGpu();
  int width_;
  int height_;
  std::vector<Color32> pixels_;  // top row first, the order SDL uploads
  std::vector<uint32_t> screenPixels_;
  bool dirty_ = true;
  uint64_t version_ = 0;
  uint64_t serial_;
  uint64_t uploadCount_ = 0;
  SDL_Texture* gpu_ = nullptr;
  SDL_Renderer* gpuOwner_ = nullptr;
  std::weak_ptr<void> gpuOwnerLife_;
  FilterMode gpuFilter_ = FilterMode::Bilinear;
  bool gpuFilterSet_ = false;
  bool gpuFailed_ = false;
  bool gpuBlending_ = true;
  bool opaque_ = false;
  mutable std::vector<Reduced> reduced_;  // levels 1, 2, ...; empty until asked for
  // The area changed since the reduced levels were last brought up to date (empty when lo >= hi).
  struct Corner {
    int x, y;
  };
  mutable Corner changedLo_{1 << 30, 1 << 30}, changedHi_{-1, -1};
};

}  // namespace eng
