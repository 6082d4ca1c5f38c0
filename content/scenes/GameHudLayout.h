#pragma once
// Keeps the game scene's interface clear of itself on any screen, upright or sideways, and after
// every change of the screen's size: the crystal label sits in the top right corner and the menu
// button in the top left one, each unless a banner advertisement covers its corner, and then just
// below the banner; the control panels show low on the left of a wide screen and high on the left
// of an upright one, below the menu button; the catalogue row runs along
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
  /// The control panels' area. On a wide screen it sits in the lower left corner, panelsOffset
  /// from it (just above the catalogue); on an upright one, where the ground and the ragdolls on
  /// it lie low behind that corner, it sits in the sky just below the menu button.
  eng::Ref<eng::RectTransform> panels;
  glm::vec2 panelsOffset{24.f, 208.f};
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

  glm::vec2 lastScreen_{0.f};
  std::vector<eng::Rect> lastBanners_;
  eng::Ref<game::AdsOverlayView> ads_;
  int adsLookups_ = 0;  // looks for an ads layer that is not there (yet)
};

}  // namespace content
