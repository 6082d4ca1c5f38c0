#pragma once
// A screen-space interface surface drawn over the world, scaled to look alike on any screen.
//
// The canvas object's transform is placed at the screen centre and scaled by ScaleFactor(), so
// its children's RectTransforms lay out in canvas units and land in screen pixels (origin at the
// bottom left, y up). Canvases draw in ascending sortingOrder; inside a canvas, in hierarchy
// order (later siblings on top). A Canvas below another Canvas is laid out as a plain element.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class GameObject;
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

  void OnCreate() override;

  /// Root canvases that are active and enabled, back to front (sortingOrder, then creation order).
  static std::vector<Canvas*> SortedCanvases(World& world);
  /// Objects under the screen point that carry an enabled raycast-target graphic, topmost first,
  /// across all canvases; inactive objects and parts clipped away by a RectMask are left out.
  static std::vector<GameObject*> RaycastAll(World& world, glm::vec2 screenPoint);
};

}  // namespace eng
