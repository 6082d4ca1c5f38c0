#include "content/scenes/OfferPlacement.h"

#include <algorithm>
#include <functional>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/sdk/AdsOverlayView.h"

namespace content {

namespace {

bool Overlap(const eng::Rect& a, const eng::Rect& b, float gap) {
  return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap && b.y < a.y + a.height + gap;
}

bool Empty(const eng::Rect& r) { return r.width <= 0.f || r.height <= 0.f; }

constexpr float kScales[] = {1.f, 0.85f, 0.7f, 0.55f, 0.4f};

}  // namespace

std::optional<OfferSpot> FindOfferSpot(glm::vec2 screen, glm::vec2 size, const std::vector<eng::Rect>& keepClear, float gap) {
  for (float scale : kScales) {
    glm::vec2 s = size * scale;
    // Left edges: the right edge of the screen first, then just left of each obstacle; top edges:
    // the top of the screen first, then just below each obstacle. Rightmost and highest win.
    std::vector<float> lefts{screen.x - gap - s.x};
    std::vector<float> tops{screen.y - gap};
    for (const eng::Rect& r : keepClear) {
      lefts.push_back(r.x - gap - s.x);
      tops.push_back(r.y - gap);
    }
    std::sort(lefts.begin(), lefts.end(), std::greater<>());
    std::sort(tops.begin(), tops.end(), std::greater<>());
    for (float left : lefts) {
      if (left < gap || left + s.x > screen.x - gap + 0.01f) continue;
      for (float top : tops) {
        eng::Rect at(left, top - s.y, s.x, s.y);
        if (at.y < gap || top > screen.y - gap + 0.01f) continue;
        bool clear = std::none_of(keepClear.begin(), keepClear.end(),
                                  [&](const eng::Rect& r) { return !Empty(r) && Overlap(at, r, gap - 0.01f); });
        if (clear) return OfferSpot{at, scale};
      }
    }
  }
  return std::nullopt;
}

std::vector<eng::Rect> OfferPlacement::Obstacles() {
  std::vector<eng::Rect> out;
  for (const auto& ref : keepClear)
    if (eng::RectTransform* rt = ref.Get(); rt && rt->gameObject().activeInHierarchy()) out.push_back(rt->GetScreenRect());
  // The ads layer starts with the ads service: looked for every frame at first, then once a second.
  if (!ads_ && (++adsLookups_ <= 120 || adsLookups_ % 60 == 0)) ads_ = world().FindObjectOfType<game::AdsOverlayView>();
  if (game::AdsOverlayView* ads = ads_.Get())
    for (const eng::Rect& r : ads->BannerScreenRects()) out.push_back(r);
  return out;
}

void OfferPlacement::OnUpdate() {
  glm::vec2 screen = eng::Screen::Size(world());
  std::vector<eng::Rect> now = Obstacles();
  if (screen == lastScreen_ && now == last_) return;
  Apply();
}

void OfferPlacement::Apply() {
  glm::vec2 screen = eng::Screen::Size(world());
  lastScreen_ = screen;
  last_ = Obstacles();
  eng::Canvas* c = canvas.Get();
  eng::RectTransform* rt = popup.Get();
  if (!c || !rt) return;
  float unit = std::max(c->ScaleFactor(), 1e-4f);
  std::optional<OfferSpot> spot = FindOfferSpot(screen, rt->sizeDelta * unit, last_, gap * unit);
  // Nowhere clear (a screen far too small): the smallest popup in the top right corner.
  OfferSpot use = spot ? *spot : OfferSpot{eng::Rect(screen.x - gap * unit, screen.y - gap * unit, 0, 0), kScales[std::size(kScales) - 1]};
  rt->anchorMin = rt->anchorMax = rt->pivot = {1.f, 1.f};
  rt->anchoredPosition = (glm::vec2(use.rect.x + use.rect.width, use.rect.y + use.rect.height) - screen) / unit;
  if (rt->transform().localScale().x != use.scale) rt->transform().SetLocalScale({use.scale, use.scale, 1.f});
}

}  // namespace content
