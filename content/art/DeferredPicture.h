#pragma once
// A sprite whose picture is painted only when something that shows it first comes into view: the
// sprite exists at once, so panels, components and tests can hold and compare it as before, but
// until Fill it shows one clear pixel and costs neither painting nor memory; Fill puts the painted
// picture in the same sprite object. A panel the player never opens never paints its pictures.
//
// Paint may run on the painter that works ahead (PaintAhead); Fill runs on the main thread (it
// writes the texture the renderer reads) and takes what was painted ahead, or paints now.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/art/Picture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace eng {
class World;
}

namespace content {

class DeferredPicture {
 public:
  /// A sprite for a width x height picture; paint must paint a picture of that size.
  /// pivot, pixelsPerUnit and border (nine-slice) are the sprite's, as ToSprite takes them.
  DeferredPicture(int width, int height, std::function<Picture()> paint, std::string name, glm::vec2 pivot = {0.5f, 0.5f},
                  float pixelsPerUnit = 100.f, glm::vec4 border = glm::vec4(0.f));
  /// A sprite made by make when first shown, its size unknown till then: the sprite stands as a
  /// clear pixel until Fill makes the real one and takes its place in the same sprite object (every
  /// holder sees it). make may use the world, so it runs on the main thread only, never ahead.
  explicit DeferredPicture(std::function<std::shared_ptr<eng::Sprite>()> make);
  DeferredPicture(const DeferredPicture&) = delete;
  DeferredPicture& operator=(const DeferredPicture&) = delete;

  /// The sprite, the same object before and after Fill (a clear pixel before).
  const std::shared_ptr<eng::Sprite>& sprite() const { return sprite_; }
  /// Paints the picture unless it is painted already (any thread; a second caller waits for the first).
  void Paint();
  /// Puts the painted picture into the texture (painting it first if need be) and lets the picture
  /// go; later calls do nothing. Main thread only. A picture of the wrong size is logged and left out.
  void Fill();
  /// True once Fill has put the picture in.
  bool filled() const { return filled_; }
  /// True once the picture is painted (filled or not).
  bool painted() const { return painted_; }

 private:
  std::function<Picture()> paint_;
  std::function<std::shared_ptr<eng::Sprite>()> make_;
  std::once_flag once_;
  std::atomic<bool> painted_{false};
  bool filled_ = false;
  Picture picture_;
  glm::ivec2 size_{1, 1};
  std::string name_;
  glm::vec2 pivot_{0.5f};
  float pixelsPerUnit_ = 100.f;
  glm::vec4 border_{0.f};
  std::shared_ptr<eng::Sprite> sprite_;
};

/// The world's deferred picture kept under path in its resource store (a scene built again
/// shares it): made on the first call with the given size and painter, and handed to the painter
/// that works ahead, if the world has one.
std::shared_ptr<DeferredPicture> DeferredPictureAt(eng::World& world, const std::string& path, glm::ivec2 size,
                                                   std::function<Picture()> paint, glm::vec4 border = glm::vec4(0.f));

/// Keeps note of a deferred picture by its sprite, so code that only holds the sprite (a popup
/// showing a card's picture) can have it filled; DeferredPictureAt notes its own.
void NoteDeferred(eng::World& world, const std::shared_ptr<DeferredPicture>& picture);
/// The deferred picture behind a sprite, or null for an ordinary sprite.
std::shared_ptr<DeferredPicture> DeferredOf(eng::World& world, const eng::Sprite* sprite);

/// Fills its pictures when its object first comes into view (a panel opening), before that
/// frame is drawn.
class FillWhenShown : public eng::Component {
 public:
  std::vector<std::shared_ptr<DeferredPicture>> pictures;
  void OnEnable() override;
};

/// Where the run has real time (its world has a PaintAhead), fills its pictures one a frame once
/// the first frames are drawn, on an object that stays in view, so the hidden pages they belong
/// to open with nothing left to paint. A fixed-time run leaves them to FillWhenShown.
class FillInTurn : public eng::Component {
 public:
  std::vector<std::shared_ptr<DeferredPicture>> pictures;
  void OnUpdate() override;

 private:
  size_t next_ = 0;
  int frames_ = 0;
};

}  // namespace content
