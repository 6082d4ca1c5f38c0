#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SoftwareCopier.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TurnCache.h"

namespace eng {

namespace {

LocalQuad MakeQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1) {
  LocalQuad q;
  q.pos[0] = {p0.x, p0.y};
  q.pos[1] = {p0.x, p1.y};
  q.pos[2] = {p1.x, p1.y};
  q.pos[3] = {p1.x, p0.y};
  q.uv[0] = {uv0.x, uv0.y};
  q.uv[1] = {uv0.x, uv1.y};
  q.uv[2] = {uv1.x, uv1.y};
  q.uv[3] = {uv1.x, uv0.y};
  return q;
}

}  // namespace

LocalQuad RectQuad(const Rect& dest) { return MakeQuad(dest.min(), dest.max(), {0, 0}, {1, 1}); }

void BuildSimpleQuads(const Sprite& sprite, const Rect& dest, std::vector<LocalQuad>& out) {
  out.push_back(MakeQuad(dest.min(), dest.max(), sprite.rect().min(), sprite.rect().max()));
}

void BuildFilledHorizontalQuads(const Sprite& sprite, const Rect& dest, float amount, std::vector<LocalQuad>& out) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount <= 0.f) return;
  const Rect& r = sprite.rect();
  out.push_back(MakeQuad(dest.min(), {dest.x + dest.width * amount, dest.y + dest.height}, r.min(),
                         {r.x + r.width * amount, r.y + r.height}));
}

void BuildSlicedQuads(const Sprite& sprite, const Rect& dest, glm::vec4 borderLocal, std::vector<LocalQuad>& out) {
  const Rect& r = sprite.rect();
  glm::vec4 bp = sprite.border();  // pixels: left, bottom, right, top
  // Borders that do not fit the drawn size shrink together so the corners still meet.
  float sx = borderLocal.x + borderLocal.z > dest.width && borderLocal.x + borderLocal.z > 0
                 ? dest.width / (borderLocal.x + borderLocal.z) : 1.f;
  float sy = borderLocal.y + borderLocal.w > dest.height && borderLocal.y + borderLocal.w > 0
                 ? dest.height / (borderLocal.y + borderLocal.w) : 1.f;
  float xs[4] = {dest.x, dest.x + borderLocal.x * sx, dest.x + dest.width - borderLocal.z * sx, dest.x + dest.width};
  float ys[4] = {dest.y, dest.y + borderLocal.y * sy, dest.y + dest.height - borderLocal.w * sy, dest.y + dest.height};
  float us[4] = {r.x, r.x + bp.x, r.x + r.width - bp.z, r.x + r.width};
  float vs[4] = {r.y, r.y + bp.y, r.y + r.height - bp.w, r.y + r.height};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 0.f || ys[j + 1] - ys[j] <= 0.f) continue;
      out.push_back(MakeQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}));
    }
}

void BuildTiledQuads(const Sprite& sprite, const Rect& dest, glm::vec2 tileSize, std::vector<LocalQuad>& out) {
  if (tileSize.x <= 0.f || tileSize.y <= 0.f || dest.width <= 0.f || dest.height <= 0.f) return;
  // Past this many tiles the picture is noise anyway; stretch instead of flooding the frame.
  constexpr float kMaxTiles = 4096.f;
  if ((dest.width / tileSize.x) * (dest.height / tileSize.y) > kMaxTiles) {
    BuildSimpleQuads(sprite, dest, out);
    return;
  }
  const Rect& r = sprite.rect();
  for (float y = dest.y; y < dest.y + dest.height - 1e-6f; y += tileSize.y) {
    float y1 = std::min(y + tileSize.y, dest.y + dest.height);
    float fy = (y1 - y) / tileSize.y;
    for (float x = dest.x; x < dest.x + dest.width - 1e-6f; x += tileSize.x) {
      float x1 = std::min(x + tileSize.x, dest.x + dest.width);
      float fx = (x1 - x) / tileSize.x;
      out.push_back(MakeQuad({x, y}, {x1, y1}, r.min(), {r.x + r.width * fx, r.y + r.height * fy}));
    }
  }
}

RenderContext::RenderContext(SDL_Renderer* renderer, std::shared_ptr<void> rendererLife, glm::ivec2 outputSize)
    : renderer_(renderer), life_(std::move(rendererLife)), outputSize_(outputSize) {
  // The software renderer fills triangles through a slow general path; its rect copies (also
  // turned ones) blend several times faster, so there rect-shaped quads go as copies.
  SDL_RendererInfo info;
  copyRects_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  vertices_.reserve(4096);
  indices_.reserve(6144);
}

RenderContext::~RenderContext() = default;

void RenderContext::DrawQuad(Texture* texture, const LocalQuad& q, const Affine2D& xf, const Color& tint) {
  glm::vec2 s[4];
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (int i = 0; i < 4; ++i) {
    s[i] = xf.Apply(q.pos[i]);
    minX = std::min(minX, s[i].x);
    maxX = std::max(maxX, s[i].x);
    minY = std::min(minY, s[i].y);
    maxY = std::max(maxY, s[i].y);
  }
  if (maxX < 0 || maxY < 0 || minX > float(outputSize_.x) || minY > float(outputSize_.y)) return;
  if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return;
  if (copyRects_ && !SnapToPixels(s)) return;

  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
    batchSdl_ = nullptr;
    if (texture) {
      uint64_t before = texture->uploadCount();
      batchSdl_ = texture->Bind(renderer_, life_, copyRects_);
      stats.textureUploads += int(texture->uploadCount() - before);
      if (!batchSdl_) {
        batchTexture_ = nullptr;
        return;
      }
    }
  }
  Color32 c = Color32::From(tint);
  if (texture) {
    // An opaque picture drawn at full alpha covers what is below: copying beats blending by far in
    // the software renderer (the sky and the ground are most of the frame).
    bool blend = !(texture->opaque() && c.a == 255);
    if (blend != batchBlend_) {
      Flush();
      batchBlend_ = blend;
    }
    texture->SetBlending(blend);
  }
  if (copyRects_ && DrawAsCopy(texture, q, s, c)) return;
  QueueVertices(texture, q, s, c);
}

void RenderContext::QueueVertices(Texture* texture, const LocalQuad& q, const glm::vec2 (&s)[4], Color32 c) {
  SDL_Color col{c.r, c.g, c.b, c.a};
  float tw = texture ? float(texture->width()) : 1.f;
  float th = texture ? float(texture->height()) : 1.f;
  // SDL's software rect path truncates uv * size to whole pixels (towards zero); a thousandth of a
  // pixel away from the first corner keeps 3.99999 from becoming 3 and is invisible elsewhere.
  constexpr float kTexelNudge = 1e-3f;
  int base = int(vertices_.size());
  float h = float(outputSize_.y);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = {s[i].x, h - s[i].y};
    v[i].color = col;
    v[i].tex_coord = {q.uv[i].x, th - q.uv[i].y};  // texture pixels, SDL's top-down rows
  }
  // SDL's software path turns axis-aligned quads into rect copies, and reads them right only in
  // its own corner order: clockwise on screen, upper-left first. Mirrored maps reverse the cycle.
  float area = 0.f;
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint& a = v[i].position;
    const SDL_FPoint& b = v[(i + 1) % 4].position;
    area += a.x * b.y - b.x * a.y;
  }
  int order[4] = {0, 1, 2, 3};
  if (area < 0.f) std::swap(order[1], order[3]);
  int first = 0;
  for (int k = 1; k < 4; ++k) {
    const SDL_FPoint& p = v[order[k]].position;
    const SDL_FPoint& best = v[order[first]].position;
    if (p.x + p.y < best.x + best.y) first = k;
  }
  const SDL_FPoint start = v[order[first]].tex_coord;
  for (int k = 0; k < 4; ++k) {
    SDL_Vertex out = v[order[(first + k) % 4]];
    float du = out.tex_coord.x >= start.x ? kTexelNudge : -kTexelNudge;
    float dv = out.tex_coord.y >= start.y ? kTexelNudge : -kTexelNudge;
    out.tex_coord = {std::clamp((out.tex_coord.x + du) / tw, 0.f, 1.f), std::clamp((out.tex_coord.y + dv) / th, 0.f, 1.f)};
    vertices_.push_back(out);
  }
  for (int idx : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + idx);
  ++stats.quads;
}

bool RenderContext::SnapToPixels(glm::vec2 (&s)[4]) const {
  // The software renderer draws a screen-aligned quad as a rect copy whose corner and size it
  // truncates to whole pixels separately, so x = 10.6, w = 84.8 covers 10..93 and the neighbour
  // from 95.4 starts at 95: a one-pixel gap. Truncating every edge the same way instead (on SDL's
  // top-down rows, as SDL itself does) keeps each quad's first corner where it was and gives
  // neighbours that share an edge the same whole pixel, so they meet with no gap or overlap. The
  // thousandth of a pixel keeps 19.9999 from dropping to 19.
  glm::vec2 ex = s[3] - s[0], ey = s[1] - s[0];
  constexpr float kSkew = 1e-3f, kEdgeNudge = 1e-3f;
  bool aligned = (std::fabs(ex.y) < kSkew && std::fabs(ey.x) < kSkew) ||
                 (std::fabs(ex.x) < kSkew && std::fabs(ey.y) < kSkew);
  if (!aligned) return true;
  float h = float(outputSize_.y);
  for (glm::vec2& p : s) p = {std::floor(p.x + kEdgeNudge), h - std::floor(h - p.y + kEdgeNudge)};
  // A sliver between two pixel edges covers nothing.
  return s[0] != s[1] && s[0] != s[3];
}

bool RenderContext::DrawAsCopy(Texture* texture, const LocalQuad& q, const glm::vec2 (&s)[4], Color32 c) {
  // Screen edges along the quad's local x and y; a copy can only turn, scale and mirror a rect.
  glm::vec2 ex = s[3] - s[0], ey = s[1] - s[0];
  float lx = glm::length(ex), ly = glm::length(ey);
  if (lx < 1e-4f || ly < 1e-4f || std::fabs(glm::dot(ex, ey)) > 1e-3f * lx * ly) return false;
  float h = float(outputSize_.y);
  glm::vec2 centre = (s[0] + s[2]) * 0.5f;
  SDL_FRect dst{centre.x - lx * 0.5f, h - centre.y - ly * 0.5f, lx, ly};
  bool mirrored = ex.x * ey.y - ex.y * ey.x < 0.f;
  double angle = -glm::degrees(std::atan2(ex.y, ex.x));  // SDL turns clockwise on its y-down screen
  if (!texture) {
    if (std::fabs(ex.y) > 1e-4f || std::fabs(ey.x) > 1e-4f) return false;
    Flush();
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A fill far past the frame would overflow SDL's whole-pixel rect; only the frame's part shows.
    float x0 = std::max(std::min(s[0].x, s[2].x), 0.f), x1 = std::min(std::max(s[0].x, s[2].x), float(outputSize_.x));
    float y0 = std::max(h - std::max(s[0].y, s[2].y), 0.f), y1 = std::min(h - std::min(s[0].y, s[2].y), h);
    if (x1 > x0 && y1 > y0) {
      SDL_FRect box{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderFillRectF(renderer_, &box);
    }
    ++stats.quads;
    ++stats.drawCalls;
    return true;
  }
  glm::vec2 uvLo = q.uv[0], uvHi = q.uv[2];
  if (uvHi.x <= uvLo.x || uvHi.y <= uvLo.y) return false;
  // A copy's source is whole texels. A screen-aligned piece cut mid-texel (the last tile of a row,
  // a part-filled bar) shows the texels it mostly covers, at least one and only ones it overlaps;
  // SDL would truncate it instead, down to nothing for a sliver, which it then fills white. A
  // turned piece cut mid-texel goes as triangles, which sample it exactly.
  bool screenAligned = std::fabs(ex.y) < 1e-4f || std::fabs(ex.x) < 1e-4f;
  if (!screenAligned)
    for (float v : {uvLo.x, uvLo.y, uvHi.x, uvHi.y})
      if (std::fabs(v - std::round(v)) > 1e-3f) return false;
  auto span = [](float lo, float hi, int size) {
    int a = int(std::floor(lo + 0.5f)), b = int(std::floor(hi + 0.5f));
    if (b <= a) {
      a = int(std::floor(lo + 1e-3f));
      b = a + 1;
    }
    a = std::clamp(a, 0, size - 1);
    return glm::ivec2(a, std::clamp(b, a + 1, size));
  };
  int th = texture->height();
  glm::ivec2 us = span(uvLo.x, uvHi.x, texture->width()), vs = span(uvLo.y, uvHi.y, th);
  SDL_Rect src{us.x, th - vs.y, us.y - us.x, vs.y - vs.x};
  if (std::fabs(ex.y) < 1e-4f && std::fabs(ey.x) < 1e-4f) {
    // Unturned (mirrored or not): the corners are on whole pixels already.
    auto px = [](float v) { return int(std::lround(v)); };
    int x0 = px(std::min(s[0].x, s[2].x)), x1 = px(std::max(s[0].x, s[2].x));
    int top = px(h - std::max(s[0].y, s[2].y)), bottom = px(h - std::min(s[0].y, s[2].y));
    Flush();
    if (!copier) {
      ownCopier_ = std::make_unique<SoftwareCopier>();
      copier = ownCopier_.get();
    }
    copier->Copy(renderer_, life_, outputSize_, *texture, batchSdl_, src, {x0, top, x1 - x0, bottom - top}, ex.x < 0.f,
                 ey.y < 0.f, c, batchBlend_);
    ++stats.quads;
    ++stats.drawCalls;
    return true;
  }
  // SDL's software copies that turn first draw into temporary pictures the size of the whole
  // destination; for a sprite far larger than the frame that is hundreds of megabytes a frame.
  // They also turn every texel of the source before scaling it down, so a sprite shown smaller
  // than its picture (any zoomed-out view) costs its picture's size, not its size on screen: a
  // heap of ragdoll parts cost most of the frame. Turned quads larger than the frame or smaller
  // than their texels are drawn through the copier's scratch picture, sampling only the pixels
  // that show.
  Flush();
  if (lx * ly > float(outputSize_.x) * float(outputSize_.y) || lx * ly < float(src.w) * float(src.h)) {
    glm::vec2 upperLeft(s[1].x, h - s[1].y), upperRight(s[2].x, h - s[2].y), lowerLeft(s[0].x, h - s[0].y);
    if (!copier) {
      ownCopier_ = std::make_unique<SoftwareCopier>();
      copier = ownCopier_.get();
    }
    // Turned, it leaves the corners around it clear: those must blend.
    texture->SetBlending(true);
    const glm::vec2 stepX = (upperRight - upperLeft) / float(src.w), stepY = (lowerLeft - upperLeft) / float(src.h);
    ++stats.quads;
    ++stats.drawCalls;
    ++stats.turnedQuads;
    // A part drawn smaller than the frame that sits still is drawn from the picture sampled for it before.
    if (turnCache && lx * ly <= float(outputSize_.x) * float(outputSize_.y) &&
        turnCache->DrawSampled(renderer_, life_, *texture, src, upperLeft, stepX, stepY, c)) {
      ++stats.turnedFromCache;
      return true;
    }
    if (!copier->CopyTurned(renderer_, life_, outputSize_, *texture, src, upperLeft, stepX, stepY, c)) {
      QueueVertices(texture, q, s, c);
      FlushTrianglesApart();
    }
    return true;
  }
  texture->SetBlending(true);  // a turned copy leaves clear corners around the picture
  ++stats.quads;
  ++stats.drawCalls;
  ++stats.turnedQuads;
  if (turnCache && turnCache->Draw(renderer_, life_, *texture, batchSdl_, src, dst, angle, mirrored, c)) {
    ++stats.turnedFromCache;
    return true;
  }
  SDL_SetTextureColorMod(batchSdl_, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(batchSdl_, c.a);
  SDL_RenderCopyExF(renderer_, batchSdl_, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  return true;
}

void RenderContext::FlushTrianglesApart() {
  // One triangle per call: SDL would take a screen-aligned pair for a rect copy again.
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    SDL_Vertex tri[3] = {vertices_[size_t(indices_[i])], vertices_[size_t(indices_[i + 1])],
                         vertices_[size_t(indices_[i + 2])]};
    SDL_RenderGeometry(renderer_, batchSdl_, tri, 3, nullptr, 0);
    ++stats.drawCalls;
  }
  vertices_.clear();
  indices_.clear();
}

void RenderContext::DrawQuads(Texture* texture, const std::vector<LocalQuad>& quads, const Affine2D& xf,
                              const Color& tint) {
  for (const LocalQuad& q : quads) DrawQuad(texture, q, xf, tint);
}

void RenderContext::SetClip(const std::optional<Rect>& screenRect) {
  if (screenRect == clip_) return;
  Flush();
  clip_ = screenRect;
  if (!clip_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  int x0 = int(std::floor(clip_->x)), x1 = int(std::ceil(clip_->x + clip_->width));
  int y0 = int(std::floor(clip_->y)), y1 = int(std::ceil(clip_->y + clip_->height));
  SDL_Rect r{x0, outputSize_.y - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};  // an empty clip must still hide everything
  SDL_RenderSetClipRect(renderer_, &r);
}

void RenderContext::Flush() {
  if (!indices_.empty()) {
    SDL_RenderGeometry(renderer_, batchSdl_, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
    ++stats.drawCalls;
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace eng
