#pragma once
// The frame as it stands after the sprites at the back that did not change, kept across frames
// (a headless frame, or the window's own surface that SDL's software renderer draws into).
//
// The world's sprites are drawn back to front: the sky, the skyline, the hills and the ground come
// first and are the same frame after frame while the camera rests, and they cover the whole frame
// (blending the large hills is much of a frame's cost in software). Each frame every sprite gets a
// fingerprint of everything its drawing depends on; when the leading run of sprites is the same as
// in the frame the kept copy was taken, the copy is put back in one move and drawing goes on from
// the first sprite after the run. The copy is taken once the leading run of unchanged sprites has
// stayed the same length for a few frames (a falling ragdoll in front of the sky is no reason to
// copy the frame each frame). Frames are the same pixels either way: the copy is the frame itself.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace eng {

class BackdropCache {
 public:
  /// Starts a frame. `base` stands for what the frame starts from (its size, the camera's colours and
  /// rect), `prints` for each sprite in drawing order. Returns how many leading sprites the kept copy
  /// stands for (0: draw them all).
  int Begin(uint64_t base, const std::vector<uint64_t>& prints);
  /// True when the frame is to be kept right after the first `drawn` sprites are in it.
  bool KeepAfter(int drawn) const { return keepAt_ > 0 && drawn == keepAt_; }
  /// Keeps the frame as it stands (the first `drawn` sprites in it; `shown` of them were on the screen).
  void Keep(const SDL_Surface& frame, int drawn, int shown);
  /// Puts the kept frame back; false (nothing done) when the sizes differ.
  bool Restore(SDL_Surface& frame) const;
  /// How many of the restored sprites were on the screen when the copy was taken.
  int shownInCopy() const { return keptShown_; }
  /// Drops the copy.
  void Clear();
  /// Bytes of the kept frame.
  size_t bytes() const { return pixels_.size() * sizeof(uint32_t); }

 private:
  std::vector<uint64_t> chain_;  // chain_[k]: the first k sprites and the base, as one number
  std::vector<uint64_t> previous_;
  uint64_t previousBase_ = 0;
  int runLength_ = -1;  // the unchanged leading run of the last frames, and for how many frames
  int runFrames_ = 0;
  int keepAt_ = 0;

  std::vector<uint32_t> pixels_;
  int width_ = 0, height_ = 0;
  size_t rowBytes_ = 0;
  int keptCount_ = 0;
  uint64_t keptChain_ = 0;
  int keptShown_ = 0;
};

}  // namespace eng
