/*
 * Turns each frame's mouse and finger events into calls on the components under the pointer.
 * OnFrameBegin feeds the events to Route, which maps them to Press, Move and Release. Press looks
 * up what was hit and fixes the targets of the whole gesture in a PointerState kept by pointer id;
 * Move and Release call those same targets, whatever lies under the pointer by then. Raycast picks
 * the object, widgets before colliders, and FindHandlerObject climbs from it to the nearest object
 * that handles the event. Handlers are called through Execute, which copes with handlers that
 * destroy objects or throw standard exceptions.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {

// Ids -1 to -3 stand for the mouse; IsPointerOverGameObject looks up other ids as fingers.
bool IsMousePointer(int pointerId) { return pointerId < 0 && pointerId >= -3; }

// Handler kinds are interfaces found by dynamic_cast on each component. A disabled component does
// not count, so FindHandlerObject climbs past it to a parent.
template <class H>
bool HasHandler(const GameObject& g) {
  for (auto& c : g.components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

/// The nearest object at or above `from` with an active handler of kind H.
template <class H>
GameObject* FindHandlerObject(GameObject* from) {
  for (GameObject* g = from; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
    if (HasHandler<H>(*g)) return g;
  return nullptr;
}

/// Calls every active handler of kind H on the object. A handler may destroy or disable others
/// (or its own object), so the list is taken first and each entry checked again before its call.
template <class H, class F>
void Execute(GameObject* target, const char* what, F&& call) {
  // Callers pass targets unchecked: one may never have been found, or may be gone since the press.
  if (!target) return;
  std::vector<Ref<Component>> list;
  // Disabled handlers are listed too, since an earlier handler may enable them before their turn.
  // Components added during the calls are not reached.
  for (auto& c : target->components())
    if (dynamic_cast<H*>(c.get())) list.emplace_back(c.get());
  for (auto& r : list) {
    Component* c = r.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // One handler's exception is logged and the next handler still runs. The cast cannot give
    // null, because only components that passed it were listed.
    try {
      call(*dynamic_cast<H*>(c));
    } catch (const std::exception& e) {
      Debug::LogError(LogText("Error in ", typeid(*c).name(), ".", what, " on \"", c->gameObject().name, "\": ", e.what()));
    }
  }
}

// The object's own sprite decides, then one among its children, then one above it; with no sprite
// at all the order is 0.
int SortingOrderOf(const GameObject& g) {
  if (auto* sr = g.GetComponent<SpriteRenderer>()) return sr->sortingOrder;
  if (auto* sr = g.GetComponentInChildren<SpriteRenderer>()) return sr->sortingOrder;
  if (auto* sr = g.GetComponentInParent<SpriteRenderer>()) return sr->sortingOrder;
  return 0;
}

}  // namespace

// Tries in turn a widget, a moving body right under the point, the nearest moving body within
// touchSlop, and a static collider under the point; the first found wins. With a camera,
// worldPosition is filled in even when nothing is hit.
PointerHit EventSystem::Raycast(glm::vec2 screenPoint) const {
  PointerHit hit;
  Camera* cam = Camera::main(world_);
  if (cam) hit.worldPosition = glm::vec2(cam->ScreenToWorldPoint(glm::vec3(screenPoint, 0.f)));

  auto widgets = Canvas::RaycastAll(world_, screenPoint);
  if (!widgets.empty()) {
    hit.object = widgets.front();
    hit.widget = true;
    return hit;
  }
  auto* physics = world_.GetSystem<PhysicsWorld>();
  // Outside the camera's part of the screen (under a banner) there is no world to press.
  if (!cam || !physics || !cam->ShowsScreenPoint(screenPoint)) return hit;

  // Topmost first: the sprite drawn in front, then the nearer, then the later.
  struct Rank {
    int order;
    float z;
    uint64_t id;
  };
  auto rankOf = [](GameObject& g) { return Rank{SortingOrderOf(g), g.transform().position().z, g.InstanceId()}; };
  // True when a lies in front of b. Order 5 beats order 3 whatever the depth; at equal order z 1
  // beats z 2; at equal depth the larger instance id wins, so the answer does not depend on the
  // order of the query's results.
  auto above = [](const Rank& a, const Rank& b) {
    if (a.order != b.order) return a.order > b.order;
    if (a.z != b.z) return a.z < b.z;
    return a.id > b.id;
  };
  // A collider without a rigidbody counts as static.
  auto moves = [](const Collider2D& c) {
    const Rigidbody2D* rb = c.attachedRigidbody();
    return rb && rb->bodyType() != RigidbodyType2D::Static;
  };
  GameObject* under = nullptr;  // the topmost static collider under the point
  GameObject* best = nullptr;
  Rank bestRank{};
  Rank underRank{};
  for (Collider2D* c : physics->OverlapPointAll(hit.worldPosition, colliderMask)) {
    if (!c->isActiveAndEnabled()) continue;
    GameObject& g = c->gameObject();
    Rank r = rankOf(g);
    // A collider competes only within its own kind, so a moving body is pressed even when a static
    // backdrop is drawn in front of it.
    GameObject*& slot = moves(*c) ? best : under;
    Rank& slotRank = moves(*c) ? bestRank : underRank;
    if (!slot || above(r, slotRank)) {
      slot = &g;
      slotRank = r;
    }
  }
  // best is still empty here even if under is set, so a near miss of a moving body beats a direct
  // hit on a static one.
  if (!best && touchSlop > 0) {
    // The reach is in screen pixels; the query is in world units at this zoom.
    const glm::vec2 side(cam->ScreenToWorldPoint(glm::vec3(screenPoint + glm::vec2(touchSlop, 0.f), 0.f)));
    // At 100 pixels per world unit, a touchSlop of 20 gives a reach of 0.2 units, and the tie
    // width becomes 0.2 / 20 * 0.1 = 0.001 units.
    const float reach = glm::distance(side, hit.worldPosition);
    // Equally near within a tenth of a pixel: the topmost rule decides.
    const float tie = reach / touchSlop * 0.1f;
    float bestDistance = 0.f;
    for (Collider2D* c : physics->OverlapCircleAll(hit.worldPosition, reach, colliderMask)) {
      if (!c->isActiveAndEnabled() || !moves(*c)) continue;
      const float d = c->Distance(hit.worldPosition);
      // Written as a negation so that a NaN distance is skipped too.
      if (!(d <= reach)) continue;
      GameObject& g = c->gameObject();
      Rank r = rankOf(g);
      if (!best || d < bestDistance - tie || (d <= bestDistance + tie && above(r, bestRank))) {
        // Keeps the smallest distance seen, not that of the chosen body, so ties cannot creep
        // outward. With a tie of 0.001, A at 0.1000 loses to B at 0.1008 drawn in front; C at
        // 0.1016 is then measured against 0.1000 and refused.
        bestDistance = best ? std::min(bestDistance, d) : d;
        best = &g;
        bestRank = r;
      }
    }
  }
  if (!best) best = under;
  hit.object = best;
  return hit;
}

// Casts afresh at the pointer's present position, so it needs no press and counts widgets and
// colliders alike. An unknown finger gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto* input = world_.GetSystem<Input>();
  if (!input) return false;
  if (IsMousePointer(pointerId)) return bool(Raycast(input->mousePosition()));
  auto touch = input->FindTouch(pointerId);
  return touch && bool(Raycast(touch->position));
}

// Answers for held pointers only: Release erases the state before it calls the up, click and drag
// end handlers, so they already get null here.
GameObject* EventSystem::PressedObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.pressed.Get();
}

GameObject* EventSystem::PressHit(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.pressHit.Get();
}

bool EventSystem::IsDragging(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.dragging;
}

void EventSystem::OnFrameBegin(World& world) {
  auto* input = world.GetSystem<Input>();
  if (!input) return;
  // Works whichever of the two systems was added first.
  input->BeginFrame(world);
  // Handlers may queue input (tests do); route a copy of this frame's list.
  std::vector<InputEvent> events = input->FrameEvents();
  for (const InputEvent& e : events) Route(e);
}

// Only the left mouse button presses, and mouse moves matter only while it is held, so there is no
// hover. A cancelled finger also goes through Release, so its targets still hear the end.
void EventSystem::Route(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::MouseMove:
      if (pointers_.count(kMousePointerId)) Move(kMousePointerId, e.position);
      break;
    case InputEventType::MouseDown:
      if (e.button == kMouseLeft) Press(kMousePointerId, e.position);
      break;
    case InputEventType::MouseUp:
      if (e.button == kMouseLeft) Release(kMousePointerId, e.position, false);
      break;
    case InputEventType::MouseWheel:
      break;
    case InputEventType::FingerDown: Press(e.fingerId, e.position); break;
    case InputEventType::FingerMove: Move(e.fingerId, e.position); break;
    case InputEventType::FingerUp: Release(e.fingerId, e.position, false); break;
    case InputEventType::FingerCancel: Release(e.fingerId, e.position, true); break;
  }
}

// hit is what lies under the pointer now, while pressed was fixed at the press; they differ once
// the pointer has slid away.
PointerEventData EventSystem::MakeData(int pointerId, const PointerState& s, const PointerHit& hit, glm::vec2 delta) const {
  PointerEventData d;
  d.pointerId = pointerId;
  d.position = s.position;
  d.pressPosition = s.pressPosition;
  d.delta = delta;
  d.hit = hit.object;
  d.pressed = s.pressed;
  d.dragging = s.dragging;
  d.worldPosition = hit.worldPosition;
  return d;
}

void EventSystem::Press(int pointerId, glm::vec2 position) {
  // A pointer that is somehow still down (its release was lost) is let go first.
  if (pointers_.count(pointerId)) Release(pointerId, position, true);

  PointerHit hit = Raycast(position);
  PointerState s;
  s.pressPosition = s.position = position;
  s.pressHit = hit.object;
  GameObject* g = hit.object.Get();
  // Each kind of event finds its own target. With a click handler on a child and a drag handler on
  // its parent, a still press clicks the child and a moving one drags the parent.
  GameObject* downTarget = FindHandlerObject<IPointerDownHandler>(g);
  GameObject* clickTarget = FindHandlerObject<IPointerClickHandler>(g);
  // An object with just a click handler still counts as pressed, although it hears no
  // OnPointerDown.
  s.pressed = downTarget ? downTarget : clickTarget;
  s.clickTarget = clickTarget;
  s.upTarget = FindHandlerObject<IPointerUpHandler>(g);
  s.dragTarget = FindHandlerObject<IDragHandler>(g);
  PointerEventData data = MakeData(pointerId, s, hit, glm::vec2(0.f));
  // Stored before the call, so a handler that asks PressedObject or PressHit already sees this
  // press.
  pointers_[pointerId] = s;
  Execute<IPointerDownHandler>(downTarget, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(int pointerId, glm::vec2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  glm::vec2 delta = position - it->second.position;
  if (delta == glm::vec2(0.f)) return;
  it->second.position = position;

  PointerState& s = it->second;
  GameObject* dragTarget = s.dragTarget.Get();
  if (!dragTarget) return;
  bool begin = false;
  if (!s.dragging) {
    // Measured from the press, not from the last step: with a threshold of 10, steps of 6 and then
    // 5 the same way start the drag at 11. The first drag event carries a delta of 5; the whole
    // way is position minus pressPosition.
    if (glm::length(position - s.pressPosition) < dragThreshold) return;
    // Stays set until the release, so a drag that returns to its start does not end as a click.
    s.dragging = begin = true;
  }
  PointerHit hit = Raycast(position);
  PointerEventData data = MakeData(pointerId, s, hit, delta);
  // Handlers may press or release other pointers; `s` is not used after this point.
  if (begin) Execute<IBeginDragHandler>(dragTarget, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  Execute<IDragHandler>(dragTarget, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(int pointerId, glm::vec2 position, bool cancelled) {
  if (!pointers_.count(pointerId)) return;
  // The final position may itself start a drag, so a quick flick with no move events counts as one
  // if there is a drag target. The handlers called here may release this same pointer, hence the
  // second lookup.
  Move(pointerId, position);
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // Copied and erased before the handlers below run, so a new press they cause with the same id is
  // not erased afterwards.
  PointerState s = it->second;
  pointers_.erase(it);

  PointerHit hit = Raycast(position);
  PointerEventData data = MakeData(pointerId, s, hit, glm::vec2(0.f));
  Execute<IPointerUpHandler>(s.upTarget.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // The release must land where the nearest click handler is the one found at the press. Sliding
  // between two children of one button still clicks it; sliding off does not.
  GameObject* clickTarget = s.clickTarget.Get();
  if (!cancelled && !s.dragging && clickTarget && FindHandlerObject<IPointerClickHandler>(hit.object.Get()) == clickTarget)
    Execute<IPointerClickHandler>(clickTarget, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  // Sent after a cancel too, and wherever the pointer ended, so each begun drag is closed for a
  // target that still exists.
  if (s.dragging)
    Execute<IEndDragHandler>(s.dragTarget.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

}  // namespace eng
