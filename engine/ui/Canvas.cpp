#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

void LayOutChildren(RectTransform& parent) {
  Rect pr = parent.lastRect();
  for (Transform* ch : parent.transform().children()) {
    auto* rt = ch->gameObject().GetComponent<RectTransform>();
    if (!rt) continue;
    rt->UpdateLayoutAgainst(pr);
    LayOutChildren(*rt);
  }
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  glm::vec2 lo = glm::max(a->min(), b.min()), hi = glm::min(a->max(), b.max());
  if (hi.x < lo.x || hi.y < lo.y) return Rect(lo.x, lo.y, 0, 0);
  return Rect::MinMax(lo, hi);
}

void CollectHits(Transform& t, glm::vec2 point, std::optional<Rect> clip, std::vector<GameObject*>& out) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf()) return;
  auto* rt = go.GetComponent<RectTransform>();
  if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled() && rt) {
    clip = Intersect(clip, rt->GetScreenRect());
    if (!clip->Contains(point)) return;  // nothing below can show here
  }
  if (rt && (!clip || clip->Contains(point))) {
    for (Graphic* g : go.GetComponents<Graphic>()) {
      if (g->enabled() && g->raycastTarget && rt->ContainsScreenPoint(point)) {
        out.push_back(&go);
        break;
      }
    }
  }
  for (Transform* ch : t.children()) CollectHits(*ch, point, clip, out);
}

}  // namespace

void Canvas::OnCreate() { RectTransform::Of(gameObject()); }

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::ScaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
  glm::vec2 screen = Screen::Size(world());
  glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.f));
  float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // Blending in log space keeps halfway between "wider" and "taller" symmetric.
  float logW = std::log2(screen.x / ref.x), logH = std::log2(screen.y / ref.y);
  return std::exp2(logW + (logH - logW) * m);
}

glm::vec2 Canvas::CanvasSize() const { return Screen::Size(world()) / ScaleFactor(); }

void Canvas::UpdateLayout() {
  if (!isRootCanvas()) {
    if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && rt->parentRect()) {
      RectTransform* p = rt->parentRect();
      p->UpdateLayout();
      rt->UpdateLayoutAgainst(p->rect());
    }
    return;
  }
  RectTransform& rt = RectTransform::Of(gameObject());
  glm::vec2 screen = Screen::Size(world());
  float s = ScaleFactor();
  rt.pivot = {0.5f, 0.5f};
  rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
  rt.size_ = screen / s;
  rt.sizeDelta = rt.size_;
  rt.anchoredPosition = {0, 0};
  Transform& t = transform();
  glm::vec3 pos(screen * 0.5f, 0.f);
  if (t.parent()) {
    if (t.position() != pos) t.SetPosition(pos);
  } else if (t.localPosition() != pos) {
    t.SetLocalPosition(pos);
  }
  glm::vec3 scale(s, s, 1.f);
  if (t.localScale() != scale) t.SetLocalScale(scale);
  rt.writtenPosition_ = glm::vec2(t.localPosition());
  rt.written_ = true;
}

void Canvas::UpdateLayoutTree() {
  UpdateLayout();
  LayOutChildren(RectTransform::Of(gameObject()));
}

std::vector<Canvas*> Canvas::SortedCanvases(World& world) {
  std::vector<Canvas*> out;
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

std::vector<GameObject*> Canvas::RaycastAll(World& world, glm::vec2 screenPoint) {
  std::vector<GameObject*> result;
  auto canvases = SortedCanvases(world);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    c->UpdateLayoutTree();
    std::vector<GameObject*> hits;
    CollectHits(c->transform(), screenPoint, std::nullopt, hits);
    result.insert(result.end(), hits.rbegin(), hits.rend());  // later in the hierarchy is on top
  }
  return result;
}

}  // namespace eng
