#include "engine/render/TurnCache.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SoftwareCopier.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// The bits of a value as an unsigned number (the browser's library has no std::bit_cast yet).
template <class To, class From>
To RawBits(From v) {
  static_assert(sizeof(To) == sizeof(From));
  To out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

// A kept pose unused for this many frames is dropped (a part that moved on does not come back to
// the very same angle).
constexpr uint64_t kKeepFrames = 30;

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

size_t TurnCache::KeyHash::operator()(const Key& k) const {
  uint64_t h = 0;
  for (uint64_t v : k.v) h = Mix(h, v);
  return size_t(h);
}

TurnCache::TurnCache(size_t budgetBytes) : budget_(budgetBytes) {}

TurnCache::~TurnCache() { Clear(); }

void TurnCache::Clear() {
  entries_.clear();
  seenNow_.clear();
  seenBefore_.clear();
  seenNowCount_ = 0;
  for (Page& p : pages_)
    if (p.picture && !ownerLife_.expired()) SDL_DestroyTexture(p.picture);
  pages_.clear();
  filling_ = 0;
  if (scratch_ && !ownerLife_.expired()) SDL_DestroyTexture(scratch_);
  scratch_ = nullptr;
  scratchSide_ = 0;
  pictures_ = 0;
}

void TurnCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    // A pose seen once and not again the next frame is a part on the move.
    bool stale = e.size == glm::ivec2(-1) ? e.lastFrame < frame_ : e.lastFrame + kKeepFrames < frame_;
    if (stale) {
      if (e.page >= 0) --pictures_;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  seenBefore_.swap(seenNow_);
  std::fill(seenNow_.begin(), seenNow_.end(), 0);
  seenNowCount_ = 0;
  ++frame_;
}

bool TurnCache::Place(SDL_Renderer* renderer, glm::ivec2 size, int& page, glm::ivec2& at) {
  const size_t most = std::max<size_t>(1, budget_ / (size_t(kPageSide) * size_t(kPageSide) * 4));
  for (int tries = 0; tries < 2; ++tries) {
    if (filling_ < int(pages_.size())) {
      Page& p = pages_[size_t(filling_)];
      if (p.x + size.x > kPageSide) {  // next row
        p.shelfY += p.shelfH;
        p.shelfH = 0;
        p.x = 0;
      }
      if (p.shelfY + size.y <= kPageSide) {
        page = filling_;
        at = {p.x, p.shelfY};
        p.lastUse = frame_;
        p.x += size.x;
        p.shelfH = std::max(p.shelfH, size.y);
        return true;
      }
      filling_ = (filling_ + 1) % int(most);  // full: the next page, made or emptied
    }
    if (filling_ >= int(pages_.size())) {
      Page p;
      p.picture = SDL_CreateTexture(renderer, kScreenPixelFormat, SDL_TEXTUREACCESS_STATIC, kPageSide, kPageSide);
      if (!p.picture) {
        Debug::LogWarning(LogText("Renderer: no picture to keep turned parts in (", SDL_GetError(), "); turning them each frame"));
        return false;
      }
      SDL_SetTextureBlendMode(p.picture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(p.picture, SDL_ScaleModeNearest);
      pages_.push_back(p);
      filling_ = int(pages_.size()) - 1;
    } else {
      // Every page is full: the one filled longest ago is emptied (its poses are made again when
      // seen), unless it was drawn from in the last frames: then more still poses show than the
      // budget holds, and the rest are turned each frame rather than pushing out what is in use.
      if (pages_[size_t(filling_)].lastUse + 2 >= frame_) {
        filling_ = (filling_ + int(most) - 1) % int(most);
        return false;
      }
      for (auto& [key, e] : entries_)
        if (e.page == filling_) {
          e.page = -1;
          e.size = glm::ivec2(-1);
          --pictures_;
        }
      Page& p = pages_[size_t(filling_)];
      p.shelfY = p.shelfH = p.x = 0;
      p.lastUse = 0;
    }
  }
  return false;
}

void TurnCache::Blit(SDL_Renderer* renderer, const Entry& e, glm::ivec2 corner, Color32 c) {
  pages_[size_t(e.page)].lastUse = frame_;
  SDL_Texture* page = pages_[size_t(e.page)].picture;
  SDL_SetTextureColorMod(page, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(page, c.a);
  SDL_Rect from{e.at.x, e.at.y, e.size.x, e.size.y};
  SDL_Rect to{corner.x + e.offset.x, corner.y + e.offset.y, e.size.x, e.size.y};
  SDL_RenderCopy(renderer, page, &from, &to);
}

TurnCache::Entry* TurnCache::Find(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife, const Key& k) {
  if (owner_ != renderer || ownerLife_.expired() || ownerLife_.lock() != rendererLife) {
    Clear();
    owner_ = renderer;
    ownerLife_ = rendererLife;
  }
  if (auto it = entries_.find(k); it != entries_.end()) return &it->second;
  // A pose not seen in the frame before is only noted: a part on the move shows a new pose every
  // frame, and a note costs far less than an entry made and dropped again.
  const uint64_t h = uint64_t(KeyHash{}(k)) | 1u;
  if (!Noted(seenBefore_, h)) {
    Note(seenNow_, seenNowCount_, h);
    return nullptr;
  }
  Entry& e = entries_[k];
  e.lastFrame = frame_ - 1;  // seen the frame before
  e.seen = 1;
  return &e;
}

bool TurnCache::Noted(const std::vector<uint64_t>& set, uint64_t h) {
  if (set.empty()) return false;
  const size_t mask = set.size() - 1;
  for (size_t i = size_t(h) & mask;; i = (i + 1) & mask) {
    if (set[i] == h) return true;
    if (set[i] == 0) return false;
  }
}

void TurnCache::Note(std::vector<uint64_t>& set, size_t& count, uint64_t h) {
  if ((count + 1) * 2 > set.size()) {  // at most half full, so a probe soon meets an empty slot
    std::vector<uint64_t> old;
    old.swap(set);
    set.assign(std::max<size_t>(1024, old.size() * 2), 0);
    count = 0;
    for (uint64_t v : old)
      if (v) Note(set, count, v);
  }
  const size_t mask = set.size() - 1;
  for (size_t i = size_t(h) & mask;; i = (i + 1) & mask) {
    if (set[i] == h) return;
    if (set[i] == 0) {
      set[i] = h;
      ++count;
      return;
    }
  }
}

bool TurnCache::SeenEnough(Entry& e) const {
  if (e.lastFrame + 1 == frame_) ++e.seen;  // drawn the frame before too
  else if (e.lastFrame != frame_) e.seen = 1;
  return e.seen >= kSightings;
}

namespace {

uint64_t Bits(float a, float b) { return uint64_t(RawBits<uint32_t>(a)) << 32 | RawBits<uint32_t>(b); }
uint64_t Bits(int a, int b) { return uint64_t(uint32_t(a)) << 32 | uint32_t(b); }

}  // namespace

bool TurnCache::Draw(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife, const Texture& texture,
                     SDL_Texture* bound, const SDL_Rect& src, const SDL_FRect& dst, double angle, bool flipV, Color32 c) {
  if (!(dst.w > 0.f && dst.h > 0.f && dst.w <= float(kLargestSide) && dst.h <= float(kLargestSide))) return false;
  Key k{{1, texture.serial(), texture.version(), Bits(src.x, src.y), Bits(src.w, src.h), Bits(dst.w, dst.h),
         RawBits<uint64_t>(angle), uint64_t(flipV)}};
  Entry* found = Find(renderer, rendererLife, k);
  if (!found) return false;
  Entry& e = *found;
  const bool kept = e.size != glm::ivec2(-1);
  if (!kept && (!SeenEnough(e) || !Make(renderer, texture, bound, src, dst, angle, flipV, e))) {
    e.lastFrame = frame_;
    return false;
  }
  e.lastFrame = frame_;
  ++hits_;
  // SDL places its turned picture from the destination corner cut to whole pixels towards zero.
  if (e.page >= 0) Blit(renderer, e, {int(dst.x), int(dst.y)}, c);
  return true;
}

bool TurnCache::DrawSampled(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife, const Texture& texture,
                            const SDL_Rect& src, glm::vec2 origin, glm::vec2 stepX, glm::vec2 stepY, Color32 c) {
  // The picture depends on the origin only by its place within a pixel: the whole pixels only shift it.
  const glm::vec2 whole = glm::floor(origin), within = origin - whole;
  if (!(std::fabs(whole.x) < 1e7f && std::fabs(whole.y) < 1e7f)) return false;
  Key k{{2, texture.serial(), texture.version(), Bits(src.x, src.y), Bits(src.w, src.h), Bits(within.x, within.y),
         Bits(stepX.x, stepX.y), Bits(stepY.x, stepY.y)}};
  Entry* found = Find(renderer, rendererLife, k);
  if (!found) return false;
  Entry& e = *found;
  bool kept = e.size != glm::ivec2(-1);
  if (!kept && SeenEnough(e)) {
    const glm::dvec2 o(within), ex(stepX), ey(stepY);
    const glm::ivec4 box = TurnedBounds(src, o, ex, ey);
    const glm::ivec2 size(box.z - box.x, box.w - box.y);
    if (size.x > 0 && size.y > 0 && size.x <= kLargestSide && size.y <= kLargestSide) {
      sampled_.resize(size_t(size.x) * size_t(size.y));
      kept = SampleTurned(texture, src, o, ex, ey, box.x, box.y, box.z, box.w, sampled_.data(), size_t(size.x)) &&
             Keep(renderer, sampled_.data(), size, size_t(size.x), {box.x, box.y}, e);
    }
  }
  e.lastFrame = frame_;
  if (!kept) return false;
  ++hits_;
  if (e.page >= 0) Blit(renderer, e, {int(whole.x), int(whole.y)}, c);
  return true;
}

bool TurnCache::Keep(SDL_Renderer* renderer, const uint32_t* pixels, glm::ivec2 size, size_t pitch, glm::ivec2 offset,
                     Entry& e) {
  // Pixels that are fully clear change nothing when blended: only the box around the rest is kept.
  glm::ivec2 lo(size), hi(-1);
  for (int y = 0; y < size.y; ++y) {
    const uint32_t* row = pixels + size_t(y) * pitch;
    for (int x = 0; x < size.x; ++x)
      if (row[x] >> 24) {
        lo = glm::min(lo, glm::ivec2(x, y));
        hi = glm::max(hi, glm::ivec2(x, y));
      }
  }
  ++made_;
  e.offset = offset + lo;
  e.page = -1;
  if (hi.x < 0) {
    e.size = glm::ivec2(0);  // turns into nothing that shows
    return true;
  }
  const glm::ivec2 kept = hi - lo + glm::ivec2(1);
  int page = -1;
  glm::ivec2 at;
  if (!Place(renderer, kept, page, at)) return false;
  SDL_Rect to{at.x, at.y, kept.x, kept.y};
  if (SDL_UpdateTexture(pages_[size_t(page)].picture, &to, pixels + size_t(lo.y) * pitch + size_t(lo.x), int(pitch * 4)) != 0)
    return false;
  e.page = page;
  e.at = at;
  e.size = kept;
  ++pictures_;
  return true;
}

bool TurnCache::Make(SDL_Renderer* renderer, const Texture& texture, SDL_Texture* bound, const SDL_Rect& src,
                     const SDL_FRect& dst, double angle, bool flipV, Entry& e) {
  // The pose is turned at a whole-pixel corner far enough inside the scratch target that none of it
  // is cut: where SDL puts the turned picture depends on the corner only by that whole-pixel shift.
  const float diagonal = std::sqrt(dst.w * dst.w + dst.h * dst.h);
  const int margin = int(std::ceil(diagonal * 0.5f)) + 4;
  const int side = 2 * margin + int(std::ceil(std::max(dst.w, dst.h))) + 4;
  if (side > scratchSide_) {
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ = SDL_CreateTexture(renderer, kScreenPixelFormat, SDL_TEXTUREACCESS_TARGET, side, side);
    scratchSide_ = scratch_ ? side : 0;
    if (!scratch_) {
      Debug::LogWarning(LogText("Renderer: no picture to keep turned parts in (", SDL_GetError(), "); turning them each frame"));
      return false;
    }
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
  }
  const int area = scratchSide_;
  sampled_.resize(size_t(area) * size_t(area));
  // Only from the frame itself: SDL keeps the frame's clip across a change of target, but not a
  // picture's (an interface part being drawn into its cached picture is drawn as it is).
  if (SDL_GetRenderTarget(renderer) != nullptr) return false;
  if (SDL_SetRenderTarget(renderer, scratch_) != 0) return false;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  // Copied without blending over clear pixels, the turned texels land as they are, alpha included:
  // SDL turns them the same whatever the blending, and blends them only on the final copy.
  SDL_SetTextureBlendMode(bound, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(bound, 255, 255, 255);
  SDL_SetTextureAlphaMod(bound, 255);
  SDL_FRect at{float(margin), float(margin), dst.w, dst.h};
  SDL_RenderCopyExF(renderer, bound, &src, &at, angle, nullptr, flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  SDL_Rect all{0, 0, area, area};
  bool read = SDL_RenderReadPixels(renderer, &all, kScreenPixelFormat, sampled_.data(), area * 4) == 0;
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetTextureBlendMode(bound, SDL_BLENDMODE_BLEND);  // as the caller set it
  return read && Keep(renderer, sampled_.data(), {area, area}, size_t(area), glm::ivec2(-margin), e);
}

}  // namespace eng
