/*
 * Moves the content by writing its anchoredPosition, either straight from the pointer while
 * dragging or from the stored velocity and the edge spring in OnUpdate. Bounds puts view and
 * content into one space, EdgeOffset turns that into the correction needed at the edges, and moves
 * made here end in SetContentPosition, which lays out the content and emits the event. Dragging
 * and gliding exclude each other through dragging_; the speed measured during the drag is what the
 * glide starts with.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// How far content pulled past an edge by overStretch actually moves: less and less the further.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  // The result approaches viewSize but does not pass it: a pull of 100 in a view of 200 gives (1 -
  // 1/1.275) * 200, about 43.
  return (1.f - 1.f / (std::fabs(overStretch) * 0.55f / viewSize + 1.f)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}
}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& view, Rect& contentBox) const {
  RectTransform* v = View();
  RectTransform* c = content.Get();
  if (!v || !c) return false;
  view = v->rect();
  // Going through the screen corners takes in any scale or rotation between content and view; the
  // box is the one around the turned corners.
  auto corners = c->GetScreenCorners();
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (glm::vec2 s : corners) {
    glm::vec2 local;
    if (!v->ScreenPointToLocalPoint(s, local)) return false;
    lo = glm::min(lo, local);
    hi = glm::max(hi, local);
  }
  // Content smaller than the view counts as view-sized, placed about its pivot.
  glm::vec2 excess = view.size() - (hi - lo);
  for (int a = 0; a < 2; ++a)
    if (excess[a] > 0.f) {
      // Content 100 high in a view 300 high with pivot.y 1 has its whole excess of 200 added
      // below, so a short list rests at the top.
      lo[a] -= excess[a] * c->pivot[a];
      hi[a] += excess[a] * (1.f - c->pivot[a]);
    }
  contentBox = Rect::MinMax(lo, hi);
  return true;
}

glm::vec2 ScrollRect::EdgeOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.f);
  if (movementType == ScrollMovement::Unrestricted) return offset;
  Rect view, box;
  if (!Bounds(view, box)) return offset;
  glm::vec2 lo = box.min() + delta, hi = box.max() + delta;
  bool axis[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axis[a]) continue;
    // A negative minOffset is a gap before the content's low edge, a positive maxOffset a gap
    // after its high edge. With the view at 0..100 and content at 20..220, minOffset is -20 and
    // the content must move back by 20.
    float minOffset = view.min()[a] - lo[a];
    float maxOffset = view.max()[a] - hi[a];
    if (a == 0) {
      if (minOffset < -0.001f) offset[a] = minOffset;
      else if (maxOffset > 0.001f) offset[a] = maxOffset;
    } else {
      if (maxOffset > 0.001f) offset[a] = maxOffset;
      else if (minOffset < -0.001f) offset[a] = minOffset;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
  RectTransform* c = content.Get();
  // Leaving early on an equal position keeps content at rest from emitting every frame.
  if (!c || c->anchoredPosition == p) return;
  c->anchoredPosition = p;
  c->UpdateLayout();
  onValueChanged.Emit(normalizedPosition());
}

bool ScrollRect::Scrollable(int axis) const {
  Rect view, box;
  if (axis < 0 || axis > 1 || !Bounds(view, box)) return false;
  return box.size()[axis] - view.size()[axis] > 0.5f;
}

glm::vec2 ScrollRect::normalizedPosition() const {
  Rect view, box;
  if (!Bounds(view, box)) return {0, 0};
  glm::vec2 out(0.f);
  for (int a = 0; a < 2; ++a) {
    float range = box.size()[a] - view.size()[a];
    // Not clamped, so content pulled past an edge reports a value outside 0..1. With the view at
    // 0..100 and content at -50..250, the range is 200 and the result 0.25.
    out[a] = range > 0.001f ? (view.min()[a] - box.min()[a]) / range : 0.f;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 n) {
  RectTransform* c = content.Get();
  Rect view, box;
  if (!c || !Bounds(view, box)) return;
  glm::vec2 pos = c->anchoredPosition;
  for (int a = 0; a < 2; ++a) {
    float range = box.size()[a] - view.size()[a];
    float wantMin = view.min()[a] - std::clamp(n[a], 0.f, 1.f) * std::max(range, 0.f);
    pos[a] += wantMin - box.min()[a];
  }
  SetContentPosition(pos);
  // Otherwise a glide still running would carry the content away from the position just set.
  velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  RectTransform* v = View();
  RectTransform* c = content.Get();
  if (!isActiveAndEnabled() || !v || !c) return;
  if (!v->ScreenPointToLocalPoint(e.position, pointerStart_)) return;
  dragging_ = true;
  velocity_ = {0, 0};
  contentStart_ = c->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* v = View();
  RectTransform* c = content.Get();
  if (!dragging_ || !isActiveAndEnabled() || !v || !c) return;
  glm::vec2 local;
  if (!v->ScreenPointToLocalPoint(e.position, local)) return;
  glm::vec2 current = c->anchoredPosition;
  // Measured from the start of the drag rather than the last event, so edge corrections do not add
  // up over the drag.
  glm::vec2 pos = contentStart_ + (local - pointerStart_);
  if (!horizontal) pos.x = current.x;
  if (!vertical) pos.y = current.y;
  // EdgeOffset measures the content where it is now, hence the difference from current and not pos
  // itself.
  glm::vec2 offset = EdgeOffset(pos - current);
  pos += offset;
  if (movementType == ScrollMovement::Elastic) {
    glm::vec2 viewSize = v->rect().size();
    // The offset has already put the content on the edge; this lets it out again by the damped
    // amount. Pulled 100 past the edge of a view 200 wide, it ends about 43 past it.
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0.f) pos[a] -= RubberDelta(offset[a], viewSize[a]);
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

void ScrollRect::OnUpdate() {
  RectTransform* c = content.Get();
  float dt = world().time().unscaledDeltaTime;
  if (!c || dt <= 0.f) return;
  glm::vec2 current = c->anchoredPosition;
  if (!dragging_) {
    glm::vec2 offset = EdgeOffset({0, 0});
    if (offset != glm::vec2(0.f) || velocity_ != glm::vec2(0.f)) {
      glm::vec2 pos = current;
      bool axis[2] = {horizontal, vertical};
      for (int a = 0; a < 2; ++a) {
        if (!axis[a]) {
          velocity_[a] = 0.f;
          continue;
        }
        if (movementType == ScrollMovement::Elastic && offset[a] != 0.f) {
          // Springs back over roughly `elasticity` seconds.
          float f = 1.f - std::exp(-3.f * dt / std::max(elasticity, 1e-3f));
          // The exponential makes the spring independent of frame rate. With dt 0.016 and
          // elasticity 0.1, f is about 0.38; the last half unit is covered in one step so that the
          // spring ends.
          pos[a] += std::fabs(offset[a]) < 0.5f ? offset[a] : offset[a] * f;
          velocity_[a] = 0.f;
        } else if (inertia) {
          // Raising the rate to dt leaves the same share after one second at any frame rate: 1000
          // units per second become 135 at 0.135. Speeds below 1 drop to zero to end the glide.
          velocity_[a] *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
          if (std::fabs(velocity_[a]) < 1.f) velocity_[a] = 0.f;
          pos[a] += velocity_[a] * dt;
        } else {
          velocity_[a] = 0.f;
        }
      }
      if (movementType == ScrollMovement::Clamped) {
        glm::vec2 back = EdgeOffset(pos - current);
        pos += back;
        for (int a = 0; a < 2; ++a)
          if (back[a] != 0.f) velocity_[a] = 0.f;
      }
      SetContentPosition(pos);
    }
  } else if (inertia && hasPrev_) {
    // Blended over several frames, with weight 0.16 at dt 0.016, so one uneven frame does not
    // decide the release speed.
    glm::vec2 measured = (current - prevPosition_) / dt;
    velocity_ = glm::mix(velocity_, measured, std::min(dt * 10.f, 1.f));
  }
  prevPosition_ = c->anchoredPosition;
  hasPrev_ = true;
}

}  // namespace eng
