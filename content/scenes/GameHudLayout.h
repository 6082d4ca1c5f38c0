#pragma once
// Keeps the game scene's interface clear of itself on any screen, upright or sideways, and after
// every change of the screen's size: the crystal label sits in the top right corner and the menu
// button in the top left one, each unless a banner advertisement covers its corner, and then just
// below the banner; the control panels show high on the left below the menu button, or wherever
// next they leave the ground of the view in sight (low on the left, further along the top, along
// the bottom); the catalogue row runs along
// the bottom edge (its cards scroll sideways when they do not fit). The camera's pan is kept at one
// pixel of world per pixel of drag at the start zoom for the screen's height.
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
class CameraController;
}

namespace content {

class GameHudLayout : public eng::Component {
 public:
  /// The game's canvas, and the crystal label's panel on it (anchored to the top right corner).
  eng::Ref<eng::Canvas> canvas;
  eng::Ref<eng::RectTransform> crystals;
  /// Where the crystal label sits when nothing is in its way (canvas units from the corner).
  glm::vec2 crystalsOffset{-24.f, -24.f};
  /// The menu button (anchored to the top left corner) and where it sits when nothing is in its way.
  eng::Ref<eng::RectTransform> menuButton;
  glm::vec2 menuButtonOffset{24.f, -24.f};
  /// The control panels' area. It sits in the sky just below the menu button, where it leaves the
  /// ground of the view and the ragdolls on it in sight; where a roof or a cliff top stands there,
  /// low on the left, panelsOffset from the lower left corner (just above the catalogue), or
  /// further along the top or the bottom.
  eng::Ref<eng::RectTransform> panels;
  glm::vec2 panelsOffset{24.f, 208.f};
  /// The rest of the interface the control panels keep clear of (the zoom slider, the catalogue).
  std::vector<eng::Ref<eng::RectTransform>> keepClear;
  /// Gap kept between the label and a banner above it (canvas units).
  float gap = 12.f;
  /// The camera whose pan follows the screen's height, and the zoom at which the pan is one to one.
  eng::Ref<game::CameraController> camera;
  float panZoom = 0.f;

  /// Places everything for the current screen now (the frame calls it when the screen or the banners change).
  void Apply();
  void OnUpdate() override;

 private:
  std::vector<eng::Rect> Banners();
  // Puts a corner element at its offset, then below the lowest banner in its way.
  void KeepClearOfBanners(eng::RectTransform& element, glm::vec2 offset, float scale);

  // Places the control panels' area at the first place in its order that leaves the rest of the
  // interface and the ground of the current view clear.
  void PlacePanels(eng::RectTransform& area, const eng::RectTransform* corner, glm::vec2 screen, float scale);
  // Whether a screen rect covers, in the view, what an item dropped from above would come to rest on.
  bool CoversGround(const eng::Rect& r);

  static constexpr float kGroundColumn = 8.f;   // screen pixels between the columns looked down
  static constexpr float kGroundStep = 0.02f;   // world units between the points looked at down a column
  static constexpr float kLyingRagdoll = 0.6f;  // world units a ragdoll lying on the ground stands up from it
  static constexpr float kUnknownGround = -2.f;
  static constexpr float kNoGround = -1.f;
  std::vector<float> groundAt_, groundTop_;  // per column: the ground's screen row, and the row above a ragdoll on it
  bool placedInFrame_ = false;
  glm::vec2 lastScreen_{0.f};
  std::vector<eng::Rect> lastBanners_;
  eng::Ref<game::AdsOverlayView> ads_;
  int adsLookups_ = 0;  // looks for an ads layer that is not there (yet)
};

}  // namespace content
