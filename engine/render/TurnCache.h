#pragma once
// Turned pictures kept across frames for SDL's software renderer. Turning a picture there is the
// dearest copy of a frame: SDL stretches the texels into a new picture, turns that into another and
// blends the result, with four allocations, for every ragdoll part of a heap every frame. A part that
// sits still is turned the same way frame after frame, so its turned picture is kept here, as SDL
// itself turned it, and blended from the copy the next time: the same pixels, one plain copy.
//
// The key is everything SDL's turn depends on: the picture (and its version: a wound painted on a
// part is a new picture), the texel area, the drawn size, the angle and the mirroring. Where a part
// is drawn on the screen moves only the copy, not the turned picture. A pose is kept only when it is
// seen in three frames in a row (a falling part never is; one that moves at each physics step may
// show one pose twice, as the game draws more frames than it steps), and a pose unused for a while
// is dropped.
// The kept pictures share a few large pages (SDL keeps a list of every picture ever copied onto the
// frame and walks it whenever one of them goes: thousands of small pictures made that walk most of
// the frame); when the pages are full, the oldest page is emptied and filled again once nothing on it
// was drawn lately.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace eng {

class Texture;

class TurnCache {
 public:
  /// Kept pictures take at most `budgetBytes` (whole pages of kPageSide x kPageSide pixels).
  explicit TurnCache(size_t budgetBytes = kDefaultBudget);
  ~TurnCache();
  TurnCache(const TurnCache&) = delete;
  TurnCache& operator=(const TurnCache&) = delete;

  /// What a heap of a hundred ragdolls keeps, with room to spare (a part's turned picture is a few
  /// kilobytes).
  static constexpr size_t kDefaultBudget = size_t(12) << 20;
  /// The side of a page of kept pictures.
  static constexpr int kPageSide = 512;
  /// Turned pictures wider or taller than this are not kept (a few of them would fill a page).
  static constexpr int kLargestSide = 256;

  /// Draws texels `src` (SDL's top-down rows) of `texture`, bound on `renderer` as `bound`, over `dst`
  /// turned by `angle` degrees clockwise about its centre and mirrored upside down when `flipV`, tinted
  /// by `c` and blended, exactly as SDL_RenderCopyExF would. False when the caller is to draw it with
  /// SDL itself (a pose seen for the first time, one too large, or no picture to keep it in).
  bool Draw(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife, const Texture& texture,
            SDL_Texture* bound, const SDL_Rect& src, const SDL_FRect& dst, double angle, bool flipV, Color32 c);
  /// Draws texels `src` of `texture` turned by the engine's own sampler (SoftwareCopier::CopyTurned:
  /// texel (src.x + i, src.y + j) around origin + i * stepX + j * stepY, SDL's top-down pixels), tinted
  /// by `c` and blended, with the same pixels as it. False when the caller is to draw it directly.
  bool DrawSampled(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife, const Texture& texture,
                   const SDL_Rect& src, glm::vec2 origin, glm::vec2 stepX, glm::vec2 stepY, Color32 c);
  /// Ends a frame: poses unused for a while are dropped.
  void EndFrame();
  /// Drops every kept picture.
  void Clear();

  /// Bytes of the pages made so far (what the cache costs in memory), and pictures kept now.
  size_t bytes() const { return pages_.size() * size_t(kPageSide) * size_t(kPageSide) * 4; }
  size_t pictures() const { return pictures_; }
  /// Counts since the cache was made: draws from a kept picture, and pictures made.
  uint64_t hits() const { return hits_; }
  uint64_t made() const { return made_; }

 private:
  // What a turned picture is made from, as raw bits (equal bits: equal pixels).
  struct Key {
    uint64_t v[8];
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    int page = -1;            // where the picture is kept; -1: none (turns into nothing, or not kept)
    glm::ivec2 at{0};         // its corner on the page
    glm::ivec2 offset{0};     // its corner from the whole-pixel corner it is drawn from
    glm::ivec2 size{-1};      // -1: seen, not kept yet
    uint64_t lastFrame = 0;
    int seen = 0;             // frames in a row it was drawn in, while not kept
  };
  struct Page {
    SDL_Texture* picture = nullptr;
    int shelfY = 0, shelfH = 0, x = 0;  // the row being filled, and how far
    uint64_t lastUse = 0;               // the last frame a picture on it was drawn or kept
  };
  /// The entry for a key; none for a pose not seen in the frame before (it is noted for the next).
  Entry* Find(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife, const Key& k);
  /// Keeps the pixels that show of a picture (rows of `pitch` pixels) at `offset`.
  bool Keep(SDL_Renderer* renderer, const uint32_t* pixels, glm::ivec2 size, size_t pitch, glm::ivec2 offset, Entry& e);
  /// Turns the pose into the scratch target as SDL would and keeps the part of it that shows.
  bool Make(SDL_Renderer* renderer, const Texture& texture, SDL_Texture* bound, const SDL_Rect& src,
            const SDL_FRect& dst, double angle, bool flipV, Entry& e);
  /// Sets of key hashes (open addressing, 0 empty, at most half full).
  static bool Noted(const std::vector<uint64_t>& set, uint64_t h);
  static void Note(std::vector<uint64_t>& set, size_t& count, uint64_t h);
  /// Counts a sighting of a pose not kept yet; true once it was seen in enough frames in a row.
  bool SeenEnough(Entry& e) const;
  static constexpr int kSightings = 3;
  /// A place of `size` on a page (the oldest page emptied when all are full); false with no page.
  bool Place(SDL_Renderer* renderer, glm::ivec2 size, int& page, glm::ivec2& at);
  void Blit(SDL_Renderer* renderer, const Entry& e, glm::ivec2 corner, Color32 c);


  size_t budget_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::vector<uint64_t> seenNow_, seenBefore_;  // poses of this frame and of the last one not in entries_
  size_t seenNowCount_ = 0;
  SDL_Renderer* owner_ = nullptr;
  std::weak_ptr<void> ownerLife_;
  SDL_Texture* scratch_ = nullptr;  // a render target the poses are turned into
  int scratchSide_ = 0;
  std::vector<uint32_t> sampled_;  // pixels of a picture being made
  std::vector<Page> pages_;
  int filling_ = 0;  // the page being filled
  size_t pictures_ = 0;
  uint64_t frame_ = 1;
  uint64_t hits_ = 0;
  uint64_t made_ = 0;
};

}  // namespace eng
