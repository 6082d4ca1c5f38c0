/*
 * Tracks how much of the back-to-front drawing repeats from frame to frame and copies pixels out
 * of and into the frame accordingly. Begin runs first: it builds the chain, returns the restorable
 * count and sets the point at which KeepAfter asks for a copy. Keep then stores the pixels with
 * the chain value from that same Begin, which later frames must match.
 */
#include "engine/render/BackdropCache.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

namespace eng {

namespace {

// Frames the unchanged leading run must keep its length before the frame is copied.
constexpr int kSteadyFrames = 3;

uint64_t Mix(uint64_t h, uint64_t v) {
  v *= 0x9e3779b97f4a7c15ull;
  h ^= v ^ (v >> 29);
  return h * 0xbf58476d1ce4e5b9ull + 0x94d049bb133111ebull;
}

}  // namespace

int BackdropCache::Begin(uint64_t base, const std::vector<uint64_t>& prints) {
  const int n = int(prints.size());
  // One extra entry holds the base alone, so comparing a single entry checks the base and all the
  // prints before it, order included.
  chain_.resize(size_t(n) + 1);
  chain_[0] = Mix(base, uint64_t(n > 0));
  for (int k = 0; k < n; ++k) chain_[size_t(k) + 1] = Mix(chain_[size_t(k)], prints[size_t(k)]);

  int restore = 0;
  if (keptCount_ > 0 && keptCount_ <= n && chain_[size_t(keptCount_)] == keptChain_) restore = keptCount_;

  // The leading sprites unchanged since the last frame.
  int same = 0;
  if (base == previousBase_)
    while (same < n && same < int(previous_.size()) && prints[size_t(same)] == previous_[size_t(same)]) ++same;
  // The frame that sets a new length counts as 0: a run of 12 is due for copying on its fourth
  // frame in a row.
  if (same == runLength_) {
    ++runFrames_;
  } else {
    runLength_ = same;
    runFrames_ = 0;
  }
  // A longer steady run than the copy holds is copied anew (drawn on from the old copy up to it).
  keepAt_ = runFrames_ >= kSteadyFrames && same > restore && same != keptCount_ ? same : 0;
  previous_ = prints;
  previousBase_ = base;
  return restore;
}

void BackdropCache::Keep(const SDL_Surface& frame, int drawn, int shown) {
  keepAt_ = 0;
  width_ = frame.w;
  height_ = frame.h;
  rowBytes_ = size_t(frame.w) * size_t(frame.format ? frame.format->BytesPerPixel : 4);
  // Rounds up to whole 32-bit words: 15 bytes take 4 words.
  pixels_.resize((rowBytes_ * size_t(height_) + 3) / 4);
  auto* to = reinterpret_cast<uint8_t*>(pixels_.data());
  // Copies row by row because pitch may include padding, which the kept copy leaves out.
  for (int y = 0; y < height_; ++y)
    std::memcpy(to + size_t(y) * rowBytes_, static_cast<const uint8_t*>(frame.pixels) + size_t(y) * size_t(frame.pitch), rowBytes_);
  keptCount_ = drawn;
  keptChain_ = chain_[size_t(drawn)];
  keptShown_ = shown;
}

bool BackdropCache::Restore(SDL_Surface& frame) const {
  const size_t rowBytes = size_t(frame.w) * size_t(frame.format ? frame.format->BytesPerPixel : 4);
  if (frame.w != width_ || frame.h != height_ || rowBytes != rowBytes_ || pixels_.empty()) return false;
  const auto* from = reinterpret_cast<const uint8_t*>(pixels_.data());
  for (int y = 0; y < height_; ++y)
    std::memcpy(static_cast<uint8_t*>(frame.pixels) + size_t(y) * size_t(frame.pitch), from + size_t(y) * rowBytes_, rowBytes_);
  return true;
}

void BackdropCache::Clear() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  keptCount_ = 0;
  keptChain_ = 0;
  keptShown_ = 0;
  // No run has length -1, so the next Begin starts counting afresh.
  runLength_ = -1;
  runFrames_ = 0;
  keepAt_ = 0;
}

}  // namespace eng
