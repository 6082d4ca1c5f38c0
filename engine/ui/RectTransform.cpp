/*
 * Works out an element's size and position from its parent's rect, and converts points between its
 * local space and the screen. UpdateLayout climbs until it meets a root canvas or an object
 * without a RectTransform parent, then lays out on the way back down, so the parent is settled
 * before the child. The point and rect queries run that layout before they read the matrix,
 * because the layout may move the transform.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {
Canvas* RootCanvasOn(const GameObject& go) {
  Canvas* c = go.GetComponent<Canvas>();
  return c && c->isRootCanvas() ? c : nullptr;
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  // The walk goes on past the first canvas it meets, so with nested canvases the outermost one is
  // returned.
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

void RectTransform::UpdateLayout() {
  if (Canvas* c = RootCanvasOn(gameObject())) {
    c->UpdateLayout();
    return;
  }
  if (RectTransform* p = parentRect()) {
    p->UpdateLayout();
    UpdateLayoutAgainst(p->lastRect());
    return;
  }
  // Not inside any layout: the element keeps its transform and its size is just sizeDelta.
  size_ = sizeDelta;
}

void RectTransform::UpdateLayoutAgainst(const Rect& parent) {
  glm::vec3 local = transform().localPosition();
  glm::vec2 now(local);
  // Game code moved the transform since the last layout: keep the move.
  if (written_ && now != writtenPosition_) anchoredPosition += now - writtenPosition_;
  // The result is in the parent's local space. With a parent 400 wide centred on its pivot, x
  // anchors 0 and 1, sizeDelta.x -20 and pivot.x 0.5, lo is -200 and hi 200, so the width is 380
  // and pos.x equals anchoredPosition.x.
  glm::vec2 lo = parent.min() + parent.size() * anchorMin;
  glm::vec2 hi = parent.min() + parent.size() * anchorMax;
  size_ = hi - lo + sizeDelta;
  glm::vec2 pos = lo + (hi - lo) * pivot + anchoredPosition;
  if (pos != now) transform().SetLocalPosition({pos.x, pos.y, local.z});
  // Remembered so that the next layout can tell a move made elsewhere from its own write.
  writtenPosition_ = pos;
  written_ = true;
}

Rect RectTransform::rect() const {
  const_cast<RectTransform*>(this)->UpdateLayout();
  return lastRect();
}

void RectTransform::SetSizeWithCurrentAnchors(glm::vec2 size) {
  glm::vec2 current = rect().size();
  // The size is the anchor distance plus sizeDelta, so at size 380 and sizeDelta -20, asking for
  // 300 gives -100.
  sizeDelta += size - current;
}

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
  Rect r = rect();
  Affine2D xf = Affine2D::FromMatrix(transform().localToWorldMatrix());
  return {xf.Apply(r.min()), xf.Apply({r.x, r.y + r.height}), xf.Apply(r.max()), xf.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::GetScreenRect() const {
  auto c = GetScreenCorners();
  glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
  glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
  return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& local) const {
  const_cast<RectTransform*>(this)->UpdateLayout();
  Affine2D xf = Affine2D::FromMatrix(transform().localToWorldMatrix());
  float det = xf.c0.x * xf.c1.y - xf.c0.y * xf.c1.x;
  // A transform flattened on one axis has no inverse; local stays unwritten then.
  if (std::fabs(det) < 1e-12f || !std::isfinite(det)) return false;
  glm::vec2 d = screenPoint - xf.t;
  // Cramer's rule: with axes (2,0) and (0,2), t (100,50) and the point (140,60), d is (40,10), det
  // 4 and local (20,5).
  local = {(d.x * xf.c1.y - d.y * xf.c1.x) / det, (xf.c0.x * d.y - xf.c0.y * d.x) / det};
  return true;
}

glm::vec2 RectTransform::LocalPointToScreenPoint(glm::vec2 local) const {
  const_cast<RectTransform*>(this)->UpdateLayout();
  return Affine2D::FromMatrix(transform().localToWorldMatrix()).Apply(local);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
  glm::vec2 local;
  return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

RectTransform& RectTransform::Of(GameObject& go) {
  if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
  return *go.AddComponent<RectTransform>();
}

GameObject* CreateUIObject(World& world, std::string name, GameObject* parent) {
  GameObject* go = world.CreateObject(std::move(name), parent);
  go->AddComponent<RectTransform>();
  return go;
}

}  // namespace eng
