#pragma once
// Layout of an interface element inside its parent: anchors, pivot, size and position.
//
// Units are canvas units; the root Canvas maps them to screen pixels (origin at the bottom
// left, y up) through its object's transform, so every element's transform().localToWorldMatrix()
// takes its local rect straight to screen pixels. Rotation and scale of the Transform apply.
//
// The layout writes the element's transform().localPosition (x, y). When game code moves the
// transform itself (SetPosition, SetLocalPosition), the next layout reads the move back into
// anchoredPosition, so both ways of placing an element work.
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace eng {

class Canvas;
class World;

class RectTransform : public Component {
 public:
  /// Lower-left anchor as a fraction of the parent rect (0..1 each axis).
  glm::vec2 anchorMin{0.5f, 0.5f};
  /// Upper-right anchor as a fraction of the parent rect.
  glm::vec2 anchorMax{0.5f, 0.5f};
  /// The point the element is placed and turned about, as a fraction of its own rect.
  glm::vec2 pivot{0.5f, 0.5f};
  /// Size added to the distance between the anchors (the size itself when the anchors meet).
  glm::vec2 sizeDelta{100.f, 100.f};
  /// Offset of the pivot from the anchor reference point (canvas units).
  glm::vec2 anchoredPosition{0.f, 0.f};

  /// The rect in local space (relative to the pivot), laid out against the current parent.
  Rect rect() const;
  /// The rect as the last layout left it (no new layout; for top-down passes).
  Rect lastRect() const { return Rect(-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y); }
  /// Sets sizeDelta so that the rect gets this size with the current anchors.
  void SetSizeWithCurrentAnchors(glm::vec2 size);
  /// Stretches the element over its whole parent (anchors 0..1, no size delta, no offset).
  void StretchToParent();

  /// The four corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
  std::array<glm::vec2, 4> GetScreenCorners() const;
  /// The axis-aligned screen rectangle around the four corners (pixels, origin bottom left).
  Rect GetScreenRect() const;
  /// True when the screen point lies in the element's rect (exact also for turned elements).
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;
  /// Converts a screen point to this element's local rect space; false when the transform is degenerate.
  bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& local) const;
  /// A point of the local rect space to screen pixels.
  glm::vec2 LocalPointToScreenPoint(glm::vec2 local) const;

  /// The RectTransform of the parent object, or nullptr.
  RectTransform* parentRect() const;
  /// The root canvas this element belongs to, or nullptr.
  Canvas* canvas() const;

  /// Brings this element's transform in line with its layout (parents first). Cheap when nothing changed.
  void UpdateLayout();
  /// Lays out this element against an already laid-out parent rect (the renderer's top-down pass).
  void UpdateLayoutAgainst(const Rect& parentRect);

  /// The RectTransform of the object, added when missing.
  static RectTransform& Of(GameObject& go);

 private:
  friend class Canvas;
  glm::vec2 size_{100.f, 100.f};
  glm::vec2 writtenPosition_{0.f};
  bool written_ = false;
};

/// A new interface object with a RectTransform, under parent when given.
GameObject* CreateUIObject(World& world, std::string name, GameObject* parent);

}  // namespace eng
