#pragma once
// Keeps the game scene's interface clear of itself on any screen, upright or sideways, and after
// every change of the screen's size: the crystal label sits in the top right corner and the menu
// button in the top left one, each unless a banner advertisement covers its corner, and then just
// below the banner; the control panels show high on the left below the menu button, or wherever
// next they leave the ground of the view in sight (low on the left, further along the top, along
// the bottom); the catalogue row runs along
// the bottom edge (its cards scroll sideways when they do not fit). The world's view is laid out
// below the banners along the top, its zoom keeps the world in proportion to the interface (a
// ragdoll is as long against its catalogue card on every screen), and the ground rests on the
// catalogue's top edge. The camera's pan is kept at one pixel of world per pixel of drag at the
// start zoom.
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

struct MapSpec;

/// The zooms (orthographic sizes) of a map's view on a screen: the row's sizes are for a view as
/// high as the interface's reference (referenceHeight units), so pixels per world unit follow the
/// interface's scale and the world keeps its size against the interface on every screen; the start
/// and the closest are the row's startCloser times closer; never farther than the row's farthest.
struct ViewZooms {
  float start, closest, farthest;
};
ViewZooms FitZooms(const MapSpec& map, float viewHeight, float interfaceScale, float referenceHeight);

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
  /// The joining tool's buttons (anchored to the top right corner, below the crystal label).
  eng::Ref<eng::RectTransform> joinButtons;
  glm::vec2 joinButtonsOffset{-24.f, -128.f};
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
  /// The camera whose view is laid out here.
  eng::Ref<game::CameraController> camera;
  /// The catalogue's row and its page buttons: the ground of the view rests on their top edge.
  std::vector<eng::Ref<eng::RectTransform>> catalogue;
  /// The map shown: its row's zooms and start.
  const MapSpec* map = nullptr;
  /// Canvas units of the view's ground shown above the catalogue.
  static constexpr float kGroundMargin = 14.f;

  /// Places everything for the current screen now (the frame calls it when the screen or the banners change).
  void Apply();
  void OnUpdate() override;

 private:
  std::vector<eng::Rect> Banners();
  // The world's view: below the banners along the top edge (above those along the bottom), its
  // zoom limits and start zoom for this screen, its ground resting on the catalogue; a later call
  // keeps the zoom against the interface (within the new limits) and the world row that lay on the
  // catalogue's edge, read with the view as it was fitted before.
  void FitView(glm::vec2 screen, float scale);
  float startZoom_ = 0.f;
  // The view's height in pixels and the interface's scale when last fitted (0 before the first fit):
  // with the camera's size now, how large the world looked against the interface.
  float fittedViewHeight_ = 0.f, fittedScale_ = 0.f;
  // The view's middle row and the catalogue's edge row (screen pixels) when last fitted: where in
  // the world the edge lay before this screen.
  float fittedViewMiddle_ = 0.f, fittedFloorRow_ = 0.f;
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
