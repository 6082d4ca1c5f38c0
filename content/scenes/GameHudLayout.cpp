#include "content/scenes/GameHudLayout.h"

#include <algorithm>

#include "content/scenes/GameScene.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/sdk/AdsOverlayView.h"
#include "game/camera/CameraController.h"

namespace content {

namespace {

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool SameRects(const std::vector<eng::Rect>& a, const std::vector<eng::Rect>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].min() != b[i].min() || a[i].size() != b[i].size()) return false;
  return true;
}

}  // namespace

std::vector<eng::Rect> GameHudLayout::Banners() {
  // A search of the whole world: while there is no ads layer, every frame of the first two
  // seconds (it starts with the ads service) and then once a second.
  if (!ads_ && (++adsLookups_ <= 120 || adsLookups_ % 60 == 0)) ads_ = world().FindObjectOfType<game::AdsOverlayView>();
  game::AdsOverlayView* ads = ads_.Get();
  return ads ? ads->BannerScreenRects() : std::vector<eng::Rect>{};
}

void GameHudLayout::OnUpdate() {
  glm::vec2 screen = eng::Screen::Size(world());
  std::vector<eng::Rect> banners = Banners();
  if (screen == lastScreen_ && SameRects(banners, lastBanners_)) return;
  Apply();
}

void GameHudLayout::Apply() {
  glm::vec2 screen = eng::Screen::Size(world());
  lastScreen_ = screen;
  lastBanners_ = Banners();

  if (game::CameraController* cc = camera.Get(); cc && panZoom > 0.f) cc->moveSpeed = PanFactorFor(screen.y, panZoom);

  eng::Canvas* c = canvas.Get();
  if (!c) return;
  float scale = std::max(c->ScaleFactor(), 1e-4f);
  if (eng::RectTransform* label = crystals.Get()) KeepClearOfBanners(*label, crystalsOffset, scale);
  eng::RectTransform* corner = menuButton.Get();
  if (corner) KeepClearOfBanners(*corner, menuButtonOffset, scale);
  if (eng::RectTransform* area = panels.Get()) {
    bool wide = screen.x >= screen.y;
    area->anchorMin = area->anchorMax = area->pivot = wide ? glm::vec2(0.f, 0.f) : glm::vec2(0.f, 1.f);
    float belowCorner = corner ? corner->anchoredPosition.y - corner->sizeDelta.y - gap : -panelsOffset.x;
    area->anchoredPosition = wide ? panelsOffset : glm::vec2(panelsOffset.x, belowCorner);
  }
}

void GameHudLayout::KeepClearOfBanners(eng::RectTransform& element, glm::vec2 offset, float scale) {
  element.anchoredPosition = offset;
  eng::Rect at = element.GetScreenRect();
  // Below the lowest banner in its way: upright screens are too narrow for both side by side.
  float lowestBottom = at.y + at.height;
  for (const eng::Rect& b : lastBanners_)
    if (Overlap(at, b)) lowestBottom = std::min(lowestBottom, b.y - gap * scale);
  if (lowestBottom < at.y + at.height) element.anchoredPosition.y -= (at.y + at.height - lowestBottom) / scale;
}

}  // namespace content
