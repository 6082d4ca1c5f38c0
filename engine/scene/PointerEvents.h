#pragma once
// Pointer events the event system delivers, and the handler interfaces components implement to get them.
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace eng {

class GameObject;

/// Mouse is pointer id -1 (left button), -2 (right), -3 (middle); fingers use their finger id (0 and up).
constexpr int kMousePointerId = -1;

struct PointerEventData {
  /// Which pointer: a finger id, or kMousePointerId.
  int pointerId = kMousePointerId;
  /// Screen position now, in pixels, origin at the bottom left.
  glm::vec2 position{0.f};
  /// Screen position where the pointer went down.
  glm::vec2 pressPosition{0.f};
  /// Movement since the last event, in pixels.
  glm::vec2 delta{0.f};
  /// The object actually under the pointer (may be a child of the handler's object).
  Ref<GameObject> hit;
  /// The object that received the down (receives the up as well).
  Ref<GameObject> pressed;
  /// True once the pointer moved past the drag threshold.
  bool dragging = false;
  /// World position of the hit for scene objects (x, y), when a collider was hit.
  glm::vec2 worldPosition{0.f};
};

/// Implement on a component (beside Component) to receive pointer downs on its object.
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
/// Pointer up, delivered to the object that got the down wherever the pointer is now.
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
/// A down and an up on the same object without a drag in between.
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
/// Once, when the pointer first moves past the drag threshold.
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
/// Every move after the drag threshold was passed.
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
/// When a drag ends with the pointer going up.
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace eng
