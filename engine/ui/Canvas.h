#pragma once
// A screen-space interface surface drawn over the world, scaled to look alike on any screen.
//
// The canvas object's transform is placed at the screen centre and scaled by ScaleFactor(), so
// its children's RectTransforms lay out in canvas units and land in screen pixels (origin at the
// bottom left, y up). Canvases draw in ascending sortingOrder; inside a canvas, in hierarchy
// order (later siblings on top). A Canvas below another Canvas is laid out as a plain element.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

struct SDL_Texture;

namespace eng {

class GameObject;
class RenderContext;
class World;

enum class CanvasScaleMode {
  /// One canvas unit is scaleFactor pixels.
  ConstantPixelSize,
  /// The canvas is scaled so referenceResolution fits the screen, matching width or height.
  ScaleWithScreenSize,
};

class Canvas : public Component {
 public:
  /// The world keeps these on their own list (World::Listed): the frame looks them up every frame.
  using ListedType = Canvas;
  /// Canvases with a higher order draw on top and get pointer hits first.
  int sortingOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  /// The screen size the layout was designed for (ScaleWithScreenSize).
  glm::vec2 referenceResolution{1920.f, 1080.f};
  /// 0 keeps the width proportion, 1 the height, between: geometric blend of the two.
  float matchWidthOrHeight = 0.5f;
  /// Pixels per canvas unit in ConstantPixelSize mode.
  float scaleFactor = 1.f;
  /// Keeps each part of the canvas (each child of the canvas object, with everything below it) as a
  /// picture drawn again only when something in it changes: a widget's look, rect, transform, order,
  /// activity or mask, the screen size or the scale. A part that changes frame after frame (an
  /// animation) is drawn directly until it rests. On at first.
  bool cacheDrawing = true;

  /// Pixels per canvas unit at the current screen size.
  float ScaleFactor() const;
  /// The canvas size in canvas units (the screen size divided by the scale).
  glm::vec2 CanvasSize() const;
  /// Places and scales the canvas object for the current screen size.
  void UpdateLayout();
  /// Lays out the canvas and every element below it, top-down.
  void UpdateLayoutTree();
  /// True when this canvas is not below another canvas.
  bool isRootCanvas() const;

  /// Lays the canvas out and draws it into the frame (through its cached pictures where it can).
  void Draw(RenderContext& ctx);
  /// Parts drawn into their cached pictures so far, and parts drawn directly in the last Draw.
  int cacheRedraws() const { return cacheRedraws_; }
  int liveParts() const { return liveParts_; }

  Canvas();
  ~Canvas() override;
  void OnCreate() override;

  /// Root canvases that are active and enabled, back to front (sortingOrder, then creation order).
  static std::vector<Canvas*> SortedCanvases(World& world);
  /// Objects under the screen point that carry an enabled raycast-target graphic, topmost first,
  /// across all canvases; inactive objects and parts clipped away by a RectMask are left out.
  static std::vector<GameObject*> RaycastAll(World& world, glm::vec2 screenPoint);

 private:
  // A run of tiles of one row of a cached picture that is drawn with one copy.
  struct Run {
    int x, y, w, h;
    bool opaque;
  };
  // One child of the canvas object with everything below it.
  struct Part {
    uint64_t id = 0;          // the child object's id
    uint64_t state = 0;       // fingerprint of the last look
    int changedInARow = 0;    // frames in a row whose look differed from the one before
    bool cached = false;      // picture and runs show the look `state`
    std::vector<Run> runs;    // screen pixels, SDL's top-down rows
    SDL_Texture* picture = nullptr;
    glm::ivec2 origin{0};     // the picture's top-left corner on the screen
  };
  struct Cache;  // the SDL pictures, kept for one renderer
  bool RedrawPart(Part& part, GameObject& child, RenderContext& ctx);
  void CompositePart(const Part& part, RenderContext& ctx);

  std::vector<Part> parts_;
  std::unique_ptr<Cache> cache_;
  int cacheRedraws_ = 0;
  int liveParts_ = 0;
};

}  // namespace eng
