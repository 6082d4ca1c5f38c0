#include "engine/render/SoftwareCopier.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// Below this many pixels SDL's own stretching blend is as quick as going through the scratch.
constexpr int kScratchArea = 64 * 64;

int ClipForward(const CopySpan& whole, int lo, int hi, CopySpan (&out)[3]) {
  int a = std::max(whole.dst, lo), b = std::min(whole.dst + whole.dstLen, hi);
  if (b <= a || whole.srcLen <= 0) return 0;
  if (a == whole.dst && b == whole.dst + whole.dstLen) {
    out[0] = whole;
    return 1;
  }
  // Texel t starts at the first pixel whose centre lies past its edge, as SDL samples a stretch.
  double k = double(whole.dstLen) / double(whole.srcLen);  // pixels per texel
  auto texelAt = [&](int pixel) {
    return std::clamp(int(std::floor((double(pixel) + 0.5 - whole.dst) / k)), 0, whole.srcLen - 1);
  };
  auto edge = [&](int texel) { return std::clamp(int(std::ceil(whole.dst + texel * k - 0.5)), a, b); };
  int ta = texelAt(a), tb = texelAt(b - 1);
  if (ta == tb) {
    out[0] = {whole.src + ta, 1, a, b - a};
    return 1;
  }
  int n = 0;
  int e1 = edge(ta + 1), e2 = edge(tb);
  if (e1 > a) out[n++] = {whole.src + ta, 1, a, e1 - a};
  if (tb - ta > 1 && e2 > e1) out[n++] = {whole.src + ta + 1, tb - ta - 1, e1, e2 - e1};
  if (b > e2) out[n++] = {whole.src + tb, 1, e2, b - e2};
  return n;
}

}  // namespace

int ClipCopySpan(const CopySpan& whole, bool mirrored, int lo, int hi, CopySpan (&out)[3]) {
  if (!mirrored) return ClipForward(whole, lo, hi, out);
  // A mirrored copy is the forward one read from the far end: clip it there and map back.
  int far = 2 * whole.dst + whole.dstLen;
  int n = ClipForward(whole, far - hi, far - lo, out);
  for (int i = 0; i < n; ++i) out[i].dst = far - (out[i].dst + out[i].dstLen);
  return n;
}

SoftwareCopier::~SoftwareCopier() {
  if (scratch_ && !scratchOwnerLife_.expired()) SDL_DestroyTexture(scratch_);
}

SDL_Texture* SoftwareCopier::Scratch(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife,
                                     glm::ivec2 output) {
  bool sameOwner = scratch_ && scratchOwner_ == renderer && !scratchOwnerLife_.expired() &&
                   scratchOwnerLife_.lock() == rendererLife;
  if (sameOwner && scratchSize_.x >= output.x && scratchSize_.y >= output.y) return scratch_;
  if (scratch_ && !scratchOwnerLife_.expired()) SDL_DestroyTexture(scratch_);
  scratch_ = SDL_CreateTexture(renderer, kScreenPixelFormat, SDL_TEXTUREACCESS_STREAMING, output.x, output.y);
  scratchOwner_ = renderer;
  scratchOwnerLife_ = rendererLife;
  scratchSize_ = output;
  if (!scratch_) {
    Debug::LogWarning(LogText("Renderer: no scratch picture for large copies (", SDL_GetError(),
                              "); drawing them directly"));
    return nullptr;
  }
  SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(scratch_, SDL_ScaleModeNearest);
  return scratch_;
}

void SoftwareCopier::Copy(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife, glm::ivec2 output,
                          const Texture& texture, SDL_Texture* bound, const SDL_Rect& src, const SDL_Rect& dst,
                          bool flipH, bool flipV, Color32 c, bool blend) {
  renderer_ = renderer;
  CopySpan xs[3], ys[3];
  int nx = ClipCopySpan({src.x, src.w, dst.x, dst.w}, flipH, 0, output.x, xs);
  int ny = ClipCopySpan({src.y, src.h, dst.y, dst.h}, flipV, 0, output.y, ys);
  bool modSet = false;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      SDL_Rect part{xs[i].src, ys[j].src, xs[i].srcLen, ys[j].srcLen};
      SDL_Rect to{xs[i].dst, ys[j].dst, xs[i].dstLen, ys[j].dstLen};
      bool stretched = part.w != to.w || part.h != to.h;
      // Unblended, SDL stretches straight into the frame with its fast same-format stretch; only its
      // blending stretch is slow.
      bool viaScratch = flipH || flipV || (blend && stretched && to.w * to.h >= kScratchArea);
      if (viaScratch && Scratch(renderer, rendererLife, output) &&
          CopyThroughScratch(texture, part, to, flipH, flipV, c, blend))
        continue;
      if (!modSet) {
        SDL_SetTextureColorMod(bound, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(bound, c.a);
        modSet = true;
      }
      int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
      if (flip) SDL_RenderCopyEx(renderer, bound, &part, &to, 0.0, nullptr, SDL_RendererFlip(flip));
      else SDL_RenderCopy(renderer, bound, &part, &to);
    }
}

bool SoftwareCopier::CopyThroughScratch(const Texture& texture, const SDL_Rect& src, const SDL_Rect& dst, bool flipH,
                                        bool flipV, Color32 c, bool blend) {
  SDL_Rect area{0, 0, dst.w, dst.h};
  void* pixels = nullptr;
  int pitch = 0;
  // Locking first draws whatever queued copy still reads the scratch picture.
  if (SDL_LockTexture(scratch_, &area, &pixels, &pitch) != 0) return false;
  // The texels as uploaded, in the scratch picture's own format: the stretch is a plain copy.
  auto* texels = const_cast<uint32_t*>(texture.screenPixels().data());
  bool ok = texture.screenPixels().size() == size_t(texture.width()) * size_t(texture.height());
  SDL_Surface* from = ok ? SDL_CreateRGBSurfaceWithFormatFrom(texels, texture.width(), texture.height(), 32,
                                                              texture.width() * 4, kScreenPixelFormat)
                         : nullptr;
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(pixels, dst.w, dst.h, 32, pitch, kScreenPixelFormat);
  ok = from && to;
  if (ok) {
    SDL_Rect s = src;
    ok = SDL_SoftStretch(from, &s, to, &area) == 0;
  }
  if (ok && flipH)
    for (int y = 0; y < dst.h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch));
      std::reverse(row, row + dst.w);
    }
  if (ok && flipV)
    for (int y = 0; y < dst.h / 2; ++y) {
      auto* top = static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch);
      auto* bottom = static_cast<uint8_t*>(pixels) + size_t(dst.h - 1 - y) * size_t(pitch);
      std::swap_ranges(top, top + size_t(dst.w) * 4, bottom);
    }
  if (from) SDL_FreeSurface(from);
  if (to) SDL_FreeSurface(to);
  SDL_UnlockTexture(scratch_);
  if (!ok) return false;
  SDL_SetTextureColorMod(scratch_, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(scratch_, c.a);
  SDL_SetTextureBlendMode(scratch_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, scratch_, &area, &dst);
  return true;
}

bool SampleTurned(const Texture& texture, const SDL_Rect& src, glm::dvec2 o, glm::dvec2 ex, glm::dvec2 ey, int x0, int y0,
                  int x1, int y1, uint32_t* out, size_t pitch) {
  const double det = ex.x * ey.y - ex.y * ey.x;
  if (std::fabs(det) < 1e-12) return false;
  // Screen to texel: the inverse of the turned map, from each pixel's centre.
  glm::dvec2 invX(ey.y / det, -ex.y / det), invY(-ey.x / det, ex.x / det);  // d(i, j) per pixel x, y
  const uint32_t* texels = texture.screenPixels().data();
  if (texture.screenPixels().size() != size_t(texture.width()) * size_t(texture.height())) return false;
  int texW = texture.width(), texH = texture.height();
  // Drawn at half its size or less, a picture is read from a reduced level where one texel
  // stands for the several that share a screen pixel: far fewer texels to fetch, so a heap of parts
  // with pictures of their own does not pull every picture through the cache each frame. The
  // shape's edge still comes from the full-size rect.
  const double pixelsPerTexel = std::max(glm::length(ex), glm::length(ey));
  int level = 0;
  while (level < 8 && pixelsPerTexel * double(2 << level) <= 1.0) ++level;
  if (level > 0) {
    const Texture::Reduced& r = texture.ReducedLevel(level);
    texels = r.screen.data();
    texW = r.width;
    texH = r.height;
  }
  const double shrink = 1.0 / double(1 << level);
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = out + size_t(y - y0) * pitch;
    // Each pixel from its own centre (no running sum): a pixel's texel depends only on where it lies
    // from the origin, so a picture turned once can be shifted by whole pixels and stay exact.
    const double dy = double(y) + 0.5 - o.y;
    for (int x = x0; x < x1; ++x) {
      const double dx = double(x) + 0.5 - o.x;
      const double i = dx * invX.x + dy * invY.x, j = dx * invX.y + dy * invY.y;
      if (!(i >= 0.0 && j >= 0.0 && i < double(src.w) && j < double(src.h))) {
        row[x - x0] = 0u;
        continue;
      }
      int tx = std::min(int((double(src.x) + i) * shrink), texW - 1);
      int ty = std::min(int((double(src.y) + j) * shrink), texH - 1);
      row[x - x0] = texels[size_t(ty) * size_t(texW) + size_t(tx)];
    }
  }
  return true;
}

glm::ivec4 TurnedBounds(const SDL_Rect& src, glm::dvec2 o, glm::dvec2 ex, glm::dvec2 ey) {
  glm::dvec2 corners[4] = {o, o + ex * double(src.w), o + ey * double(src.h), o + ex * double(src.w) + ey * double(src.h)};
  glm::dvec2 lo = corners[0], hi = corners[0];
  for (const glm::dvec2& p : corners) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {int(std::floor(lo.x)), int(std::floor(lo.y)), int(std::ceil(hi.x)), int(std::ceil(hi.y))};
}

bool SoftwareCopier::CopyTurned(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife, glm::ivec2 output,
                                const Texture& texture, const SDL_Rect& src, glm::vec2 origin, glm::vec2 stepX,
                                glm::vec2 stepY, Color32 c) {
  renderer_ = renderer;
  double det = double(stepX.x) * stepY.y - double(stepX.y) * stepY.x;
  if (src.w <= 0 || src.h <= 0 || std::fabs(det) < 1e-12) return true;  // covers no pixel
  glm::dvec2 o(origin), ex(stepX), ey(stepY);
  glm::ivec4 box = TurnedBounds(src, o, ex, ey);
  int x0 = std::max(box.x, 0), x1 = std::min(box.z, output.x);
  int y0 = std::max(box.y, 0), y1 = std::min(box.w, output.y);
  if (x1 <= x0 || y1 <= y0) return true;
  if (!Scratch(renderer, rendererLife, output)) return false;
  SDL_Rect area{0, 0, x1 - x0, y1 - y0};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(scratch_, &area, &pixels, &pitch) != 0) return false;
  bool sampled = SampleTurned(texture, src, o, ex, ey, x0, y0, x1, y1, static_cast<uint32_t*>(pixels), size_t(pitch) / 4);
  SDL_UnlockTexture(scratch_);
  if (!sampled) return false;
  SDL_SetTextureColorMod(scratch_, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(scratch_, c.a);
  SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
  SDL_Rect to{x0, y0, area.w, area.h};
  SDL_RenderCopy(renderer, scratch_, &area, &to);
  return true;
}

}  // namespace eng
