#include "content/scenes/GameHudLayout.h"

#include <algorithm>

#include "content/maps/MapRows.h"
#include "content/scenes/GameScene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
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
  // Once more in the first frame: the map's ground the panels keep clear of is in the physics now.
  if (!placedInFrame_) {
    placedInFrame_ = true;
    Apply();
    return;
  }
  glm::vec2 screen = eng::Screen::Size(world());
  std::vector<eng::Rect> banners = Banners();
  if (screen == lastScreen_ && SameRects(banners, lastBanners_)) return;
  Apply();
}

void GameHudLayout::Apply() {
  glm::vec2 screen = eng::Screen::Size(world());
  lastScreen_ = screen;
  lastBanners_ = Banners();

  eng::Canvas* c = canvas.Get();
  if (!c) return;
  float scale = std::max(c->ScaleFactor(), 1e-4f);
  FitView(screen, scale);
  if (eng::RectTransform* label = crystals.Get()) KeepClearOfBanners(*label, crystalsOffset, scale);
  eng::RectTransform* corner = menuButton.Get();
  if (corner) KeepClearOfBanners(*corner, menuButtonOffset, scale);
  if (eng::RectTransform* joins = joinButtons.Get()) KeepClearOfBanners(*joins, joinButtonsOffset, scale);
  if (eng::RectTransform* area = panels.Get()) PlacePanels(*area, corner, screen, scale);
}

ViewZooms FitZooms(const MapSpec& map, float viewHeight, float interfaceScale, float referenceHeight) {
  auto sizeAt = [&](float rowSize, float nearer) {
    float perUnit = interfaceScale * referenceHeight / (2.f * std::max(rowSize, 1e-3f)) * nearer;
    return viewHeight / (2.f * std::max(perUnit, 1e-6f));
  };
  ViewZooms z;
  z.closest = sizeAt(map.minZoom, map.startCloser);
  // The map is built to be seen that far and no farther.
  z.farthest = std::max(z.closest, std::min(sizeAt(map.maxZoom, 1.f), map.maxZoom));
  z.start = std::clamp(sizeAt(map.cameraSize, map.startCloser), z.closest, z.farthest);
  return z;
}

void GameHudLayout::FitView(glm::vec2 screen, float scale) {
  game::CameraController* cc = camera.Get();
  eng::Camera* cam = cc ? cc->mainCamera.Get() : nullptr;
  if (!cam) cam = eng::Camera::main(world());
  if (!cc || !cam || !map || screen.x < 1.f || screen.y < 1.f) return;

  // What lay on the catalogue's edge before, in the middle of the view, read with the view as it was
  // last fitted: the screen has changed already, and its new height would put the edge's row
  // elsewhere in the world (a phone turned sideways read the sky there and laid the ground under
  // the catalogue).
  float floorBefore = cam->transform().position().y;
  if (fittedViewHeight_ > 0.f)
    floorBefore += (fittedFloorRow_ - fittedViewMiddle_) * 2.f * cam->orthographicSize / fittedViewHeight_;

  float top = screen.y, bottom = 0.f;
  for (const eng::Rect& b : lastBanners_) {
    if (b.y + b.height >= screen.y - 1.f) top = std::min(top, b.y);
    else if (b.y <= 1.f) bottom = std::max(bottom, b.y + b.height);
  }
  if (top - bottom < screen.y * 0.5f) {  // banners that would leave no room for the world: it goes under them
    top = screen.y;
    bottom = 0.f;
  }
  cam->rect = eng::Rect(0.f, bottom / screen.y, 1.f, (top - bottom) / screen.y);
  const eng::Rect view = cam->pixelRect();

  float edge = bottom;
  for (const eng::Ref<eng::RectTransform>& r : catalogue)
    if (const eng::RectTransform* t = r.Get(); t && t->gameObject().activeInHierarchy()) {
      eng::Rect at = t->GetScreenRect();
      edge = std::max(edge, at.y + at.height);
    }
  cc->floorRow = std::min(edge + kGroundMargin * scale, view.y + view.height * 0.5f);

  const float reference = canvas ? std::max(canvas->referenceResolution.y, 1.f) : 888.f;
  const ViewZooms zooms = FitZooms(*map, view.height, scale, reference);
  startZoom_ = zooms.start;
  const bool first = fittedViewHeight_ <= 0.f;
  if (first) {
    cam->orthographicSize = startZoom_;
  } else {
    // As large against the interface as the player last saw it (zoomed or not).
    float perUnitBefore = fittedViewHeight_ / (2.f * std::max(cam->orthographicSize, 1e-3f)) / fittedScale_;
    cam->orthographicSize = view.height / (2.f * perUnitBefore * scale);
  }
  cc->SetZoomLimits(zooms.closest, zooms.farthest);  // and the size within them
  fittedViewHeight_ = view.height;
  fittedViewMiddle_ = view.center().y;
  fittedFloorRow_ = cc->floorRow;
  fittedScale_ = scale;
  glm::vec3 at = cam->transform().position();
  if (first) at.x = map->cameraStart.x;
  // The world row that lay on the catalogue's edge (the ground, at the start) lies on it again: a
  // ground resting on the edge rests on it still, one in sight above it stays as far above it.
  const float rest = first && cc->groundLevel ? *cc->groundLevel : floorBefore;
  at.y = rest + (view.center().y - cc->floorRow) / cam->PixelsPerUnit();
  cam->transform().SetPosition(at);
  cc->moveSpeed = PanFactorFor(view.height, startZoom_);
}

void GameHudLayout::PlacePanels(eng::RectTransform& area, const eng::RectTransform* corner, glm::vec2 screen, float scale) {
  // What the area must keep clear of: the banners, the corner elements and the rest of the interface.
  std::vector<eng::Rect> taken = lastBanners_;
  for (const eng::Ref<eng::RectTransform>& r : {crystals, menuButton})
    if (const eng::RectTransform* t = r.Get()) taken.push_back(t->GetScreenRect());
  for (const eng::Ref<eng::RectTransform>& r : keepClear)
    if (const eng::RectTransform* t = r.Get(); t && t->gameObject().activeInHierarchy()) taken.push_back(t->GetScreenRect());

  // The places it may take, best first. In the sky just below the menu button, where the ground,
  // and the ragdoll or gun a player has just picked out on it, are not; failing that (a roof or a
  // cliff top stands high on the left) low on the left, just above the catalogue; failing that
  // further along the top, below the banner, or along the bottom.
  const float below = corner ? corner->anchoredPosition.y - corner->sizeDelta.y - gap : -panelsOffset.x;
  float belowBanners = below;
  for (const eng::Rect& b : lastBanners_) belowBanners = std::min(belowBanners, (b.y - screen.y) / scale - gap);
  struct Spot {
    glm::vec2 corner;  // anchor and pivot
    glm::vec2 at;
  };
  std::vector<Spot> spots = {{{0.f, 1.f}, {panelsOffset.x, below}}};
  if (belowBanners < below) spots.push_back({{0.f, 1.f}, {panelsOffset.x, belowBanners}});
  spots.push_back({{0.f, 0.f}, panelsOffset});
  const float width = area.sizeDelta.x;
  for (float x = panelsOffset.x + gap * 2; (x + width + panelsOffset.x) * scale <= screen.x; x += gap * 2) {
    spots.push_back({{0.f, 1.f}, {x, below}});
    if (belowBanners < below) spots.push_back({{0.f, 1.f}, {x, belowBanners}});
    spots.push_back({{0.f, 0.f}, {x, panelsOffset.y}});
  }

  groundAt_.assign(size_t(screen.x / kGroundColumn) + 1, kUnknownGround);
  groundTop_.assign(groundAt_.size(), kNoGround);
  const Spot* clear = nullptr;   // clear of the interface
  const Spot* chosen = nullptr;  // and of the ground
  for (const Spot& spot : spots) {
    area.anchorMin = area.anchorMax = area.pivot = spot.corner;
    area.anchoredPosition = spot.at;
    eng::Rect r = area.GetScreenRect();
    bool onScreen = r.x >= 0.f && r.y >= 0.f && r.x + r.width <= screen.x && r.y + r.height <= screen.y;
    if (!onScreen || std::any_of(taken.begin(), taken.end(), [&](const eng::Rect& t) { return Overlap(r, t); })) continue;
    if (!clear) clear = &spot;
    if (!CoversGround(r)) {
      chosen = &spot;
      break;
    }
  }
  const Spot& at = chosen ? *chosen : clear ? *clear : spots.front();
  area.anchorMin = area.anchorMax = area.pivot = at.corner;
  area.anchoredPosition = at.at;
}

bool GameHudLayout::CoversGround(const eng::Rect& r) {
  eng::Camera* cam = eng::Camera::main(world());
  auto* physics = world().GetSystem<eng::PhysicsWorld>();
  if (!cam || !physics) return false;
  const eng::Rect view = cam->pixelRect();  // the world shows below the banner only
  // The columns under the rect, with one to spare on either side.
  const size_t last = size_t(std::max((r.x + r.width) / kGroundColumn + 1.f, 0.f));
  for (size_t i = size_t(std::max(r.x / kGroundColumn - 1.f, 0.f)); i < groundAt_.size() && i <= last; ++i) {
    float x = (float(i) + 0.5f) * kGroundColumn;
    if (groundAt_[i] == kUnknownGround) {
      // Down the column from the top of the view to the first thing a dropped item would rest on:
      // the map's fixed ground, roofs and platforms, or its water.
      groundAt_[i] = kNoGround;
      glm::vec3 top = cam->ScreenToWorldPoint({x, view.y + view.height - 0.5f, 0.f});
      glm::vec3 bottom = cam->ScreenToWorldPoint({x, view.y, 0.f});
      for (float y = top.y; y >= bottom.y && groundAt_[i] == kNoGround; y -= kGroundStep)
        for (eng::Collider2D* c : physics->OverlapPointAll({top.x, y}, eng::Layers::kDefaultQueryMask, true)) {
          bool rests = c->isTrigger() ? c->gameObject().tag == "Water"
                                      : !c->attachedRigidbody() || c->attachedRigidbody()->bodyType() == eng::RigidbodyType2D::Static;
          if (!rests) continue;
          float at = cam->WorldToScreenPoint({top.x, y, 0.f}).y;
          float above = cam->WorldToScreenPoint({top.x, y + kLyingRagdoll, 0.f}).y;
          groundAt_[i] = at;
          groundTop_[i] = above;
          break;
        }
    }
    if (groundAt_[i] == kNoGround) continue;
    // The surface and the room a ragdoll lying on it takes, with a column's width to spare.
    if (groundTop_[i] + kGroundColumn >= r.y && groundAt_[i] - kGroundColumn <= r.y + r.height) return true;
  }
  return false;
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
