#pragma once
// Rect copies in SDL's software renderer without its hidden costs. A copy that stretches past the
// frame's edge, or that mirrors, makes SDL draw into a temporary picture the size of the whole
// destination first (hundreds of megabytes a frame for a sprite far larger than the frame), and
// one that stretches and blends at once takes a slow per-pixel path. Here copies are cut to the
// frame first, and large stretched or mirrored ones are stretched into one frame-sized scratch
// picture kept across frames, then blended from it pixel for pixel.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace eng {

class Texture;

/// One stretch of a copy along one axis: texels [src, src + srcLen) over pixels [dst, dst + dstLen).
struct CopySpan {
  int src = 0, srcLen = 0;
  int dst = 0, dstLen = 0;
};

/// The parts of `whole` drawn within pixels [lo, hi), at most three: a cut texel at each end (one
/// texel over the pixels of it that show) and the whole texels between; `mirrored` runs the texels
/// backwards. Returns how many parts were written to out.
int ClipCopySpan(const CopySpan& whole, bool mirrored, int lo, int hi, CopySpan (&out)[3]);

/// Samples texels src of texture turned (texel (src.x + i, src.y + j) covers the screen around
/// o + i * ex + j * ey, SDL's top-down pixels) at the centres of pixels [x0, x1) x [y0, y1) into out
/// (rows of `pitch` pixels, the screen's pixel format; clear outside the picture). A pixel's value
/// depends only on its place from o, so shifting o and the pixels by whole pixels gives the same
/// values. False when the texture has no pixels uploaded or the map covers nothing.
bool SampleTurned(const Texture& texture, const SDL_Rect& src, glm::dvec2 o, glm::dvec2 ex, glm::dvec2 ey, int x0, int y0,
                  int x1, int y1, uint32_t* out, size_t pitch);
/// The whole pixels a turned copy may touch: x0, y0, x1, y1 (ends excluded), unclipped.
glm::ivec4 TurnedBounds(const SDL_Rect& src, glm::dvec2 o, glm::dvec2 ex, glm::dvec2 ey);

class SoftwareCopier {
 public:
  SoftwareCopier() = default;
  SoftwareCopier(const SoftwareCopier&) = delete;
  SoftwareCopier& operator=(const SoftwareCopier&) = delete;
  ~SoftwareCopier();

  /// Draws texels src (SDL's top-down rows) of texture, bound on renderer as `bound`, over dst
  /// (whole pixels, top-down rows), mirrored left-right and/or upside down, tinted by c; only the
  /// part inside an output of the given size is drawn. Without blend the texels replace what is
  /// below (an opaque picture at full alpha): a stretch then goes straight into the frame.
  void Copy(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife, glm::ivec2 output, const Texture& texture,
            SDL_Texture* bound, const SDL_Rect& src, const SDL_Rect& dst, bool flipH, bool flipV, Color32 c,
            bool blend = true);

  /// Draws texels src of texture turned: texel (src.x + i, src.y + j) covers the screen around
  /// origin + i * stepX + j * stepY (SDL's top-down pixels); only the part inside the output is
  /// drawn, sampled at pixel centres. False when there is no scratch picture to draw through.
  bool CopyTurned(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife, glm::ivec2 output,
                  const Texture& texture, const SDL_Rect& src, glm::vec2 origin, glm::vec2 stepX, glm::vec2 stepY,
                  Color32 c);

 private:
  /// Stretches src into the scratch picture, mirrors it there and blends it over dst; false when
  /// there is no scratch picture.
  bool CopyThroughScratch(const Texture& texture, const SDL_Rect& src, const SDL_Rect& dst, bool flipH, bool flipV,
                          Color32 c, bool blend);
  SDL_Texture* Scratch(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife, glm::ivec2 output);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* scratch_ = nullptr;
  SDL_Renderer* scratchOwner_ = nullptr;
  std::weak_ptr<void> scratchOwnerLife_;
  glm::ivec2 scratchSize_{0};
};

}  // namespace eng
