#pragma once
// A scroll view: dragging moves the content inside the viewport; released, it glides on and slows
// down (inertia), and springs back or stops at the edges. Disabling the component stops scrolling.
#include "engine/core/Event.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"

namespace eng {

class RectTransform;

enum class ScrollMovement {
  /// The content may be pulled past the edges and springs back when released.
  Elastic,
  /// The content never leaves the viewport's edges.
  Clamped,
  /// No edges at all.
  Unrestricted,
};

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  /// What moves; usually a child of the viewport, larger than it.
  Ref<RectTransform> content;
  /// The visible window; this object's RectTransform when empty.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  /// Seconds an elastic spring-back takes, roughly.
  float elasticity = 0.1f;
  /// Whether the content keeps moving after release.
  bool inertia = true;
  /// Fraction of the speed left after one second of gliding.
  float decelerationRate = 0.135f;
  /// Emitted with normalizedPosition whenever the content moves.
  Event<glm::vec2> onValueChanged;

  /// Speed of the content in canvas units per second.
  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool isDragging() const { return dragging_; }
  /// True when the content is larger than the view along the axis (0: x, 1: y), so there is something to scroll.
  bool Scrollable(int axis) const;
  /// Scroll position, 0..1 per axis (0 = left / bottom edge shown).
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 p);

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* View() const;
  /// Content and view boxes in the view's local space.
  bool Bounds(Rect& view, Rect& contentBox) const;
  /// How far the content must move (by delta more) to sit inside the edges.
  glm::vec2 EdgeOffset(glm::vec2 delta) const;
  void SetContentPosition(glm::vec2 p);
  bool dragging_ = false;
  glm::vec2 velocity_{0.f};
  glm::vec2 pointerStart_{0.f};
  glm::vec2 contentStart_{0.f};
  glm::vec2 prevPosition_{0.f};
  bool hasPrev_ = false;
};

}  // namespace eng
