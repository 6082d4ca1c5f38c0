#pragma once
// Keeps the popup offer clear of the rest of the game scene's interface on any screen: it goes to
// the highest spot along the right edge where it covers nothing (usually just below the crystal
// label), else to the left of what sits there, and is drawn smaller when no spot fits it whole.
// Placed anew whenever the screen, a banner or one of the elements it keeps clear of moves.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng

namespace game {
class AdsOverlayView;
}

namespace content {

/// Where the popup goes: its screen rect (pixels, origin bottom left) and the scale it is drawn at.
struct OfferSpot {
  eng::Rect rect;
  float scale = 1.f;
};

/// The first spot on a screen of this size for a popup of this size (pixels at scale 1) that keeps
/// gap pixels from the screen's edges and from every rect of keepClear: along the right edge from
/// the top down, then to the left of each rect, at full size and then smaller. Empty when not
/// even the smallest size fits anywhere.
std::optional<OfferSpot> FindOfferSpot(glm::vec2 screen, glm::vec2 size, const std::vector<eng::Rect>& keepClear, float gap);

class OfferPlacement : public eng::Component {
 public:
  /// The game's canvas and the popup on it (anchored to the canvas's top right corner).
  eng::Ref<eng::Canvas> canvas;
  eng::Ref<eng::RectTransform> popup;
  /// What the popup must never cover (besides the banners, which it finds itself).
  std::vector<eng::Ref<eng::RectTransform>> keepClear;
  /// Gap to the screen's edges and to everything else (canvas units).
  float gap = 16.f;

  /// Places the popup for the current screen now.
  void Apply();
  void OnUpdate() override;

 private:
  std::vector<eng::Rect> Obstacles();
  std::vector<eng::Rect> last_;
  glm::vec2 lastScreen_{0.f};
  eng::Ref<game::AdsOverlayView> ads_;
  int adsLookups_ = 0;
};

}  // namespace content
