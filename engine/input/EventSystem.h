#pragma once
// Routes pointer presses, drags and releases to the object under the pointer.
//
// What is under a pointer: interface widgets first (Canvas::RaycastAll, topmost first), then
// scene objects whose colliders contain the camera's world point (layers in colliderMask; the
// topmost by sprite sorting order, then nearer z, then the later one), else
// the nearest moving one within a finger's reach (touchSlop). The topmost thing hit is
// the hit object; it takes the event even when it has no handler itself: the event goes to the
// nearest object at or above it that implements the handler, and a hit without any handler
// simply stops the press (a panel's background keeps presses away from the world behind it).
//
// For each pointer (the mouse's left button, each finger):
// - down: to the nearest IPointerDownHandler above the hit;
// - drag: once the pointer is dragThreshold pixels from where it went down, IBeginDragHandler,
//   then IDragHandler on every move, and IEndDragHandler at the release, all on the nearest
//   IDragHandler above the object hit at the down;
// - up: to the nearest IPointerUpHandler above the object hit at the down, wherever the pointer is;
// - click: to the nearest IPointerClickHandler above the down's hit, when the release is over
//   that same handler and no drag began. A cancelled finger gets up and end-drag but no click.
//
// Events are read from the Input system's frame events at the start of each frame, in order, so
// a press and a release in one frame still arrive as both.
#include <cstdint>
#include <map>
#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/PointerEvents.h"
#include "engine/scene/World.h"

namespace eng {

struct InputEvent;

/// What is under a screen point.
struct PointerHit {
  /// The topmost widget or collider object, or empty.
  Ref<GameObject> object;
  /// True when the object is an interface widget.
  bool widget = false;
  /// The world point under the screen point (meaningful when a camera exists).
  glm::vec2 worldPosition{0.f};
  /// True when something was hit.
  explicit operator bool() const { return bool(object); }
};

class EventSystem : public WorldSystem {
 public:
  /// Added with world.AddSystem<EventSystem>(world); reads the world's Input system.
  explicit EventSystem(World& world) : world_(world) {}

  /// Pixels a pointer must move from where it went down before a drag begins.
  float dragThreshold = 10.f;
  /// Layers whose colliders take pointer events.
  uint32_t colliderMask = Layers::kDefaultQueryMask;
  /// A finger's reach in pixels (0 at first: only colliders under the point). A fingertip covers
  /// more than a point, and a thin gun or limb a few pixels beside a press is what the player meant:
  /// when no collider of a body that moves lies under the press, the one nearest to it within this
  /// many pixels takes the press (the topmost rule decides between equally near ones). A collider of
  /// a moving body under the press always wins, and only such colliders are taken by reach (never
  /// the ground beside the press); a static collider under the press takes it when none is in reach.
  float touchSlop = 0.f;

  /// What is under the screen point right now.
  PointerHit Raycast(glm::vec2 screenPoint) const;
  /// True when the pointer is over a widget or a collider the event system sees: the mouse
  /// (kMousePointerId, also -2/-3) wherever it is, a finger while it is in this frame's touch list.
  bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;

  /// True while the pointer is down.
  bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }
  /// The object that got the down of a pointer that is down (empty when none took it).
  GameObject* PressedObject(int pointerId) const;
  /// What lay under a pointer that is down when it went down: the topmost widget or collider
  /// object, whether or not it handles presses (empty when it went down on nothing). What is
  /// under it later in the frame may differ: the physics moves things after the press is routed.
  GameObject* PressHit(int pointerId) const;
  /// True while the pointer is down and its drag has begun.
  bool IsDragging(int pointerId) const;

  /// Routes this frame's pointer events (applying the Input system's queue first if needed).
  void OnFrameBegin(World& world) override;

 private:
  struct PointerState {
    glm::vec2 pressPosition{0.f};
    glm::vec2 position{0.f};
    Ref<GameObject> pressHit;
    Ref<GameObject> pressed;  // got the down
    Ref<GameObject> upTarget;
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    bool dragging = false;
  };
  void Press(int pointerId, glm::vec2 position);
  void Move(int pointerId, glm::vec2 position);
  void Release(int pointerId, glm::vec2 position, bool cancelled);
  PointerEventData MakeData(int pointerId, const PointerState& s, const PointerHit& hit, glm::vec2 delta) const;
  void Route(const InputEvent& e);

  World& world_;
  std::map<int, PointerState> pointers_;
};

}  // namespace eng
