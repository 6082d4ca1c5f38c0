#pragma once
// The game scene's time buttons: pause (play while paused), a half and a quarter of normal
// speed, and one step, in a row of finger-sized buttons with captions in the player's language.
// The row hangs just below the crystal label in the top right corner, clear of the banners (the
// label already is), and folds into two lines of two where one line would leave the control panels
// no room beside it (an upright phone); the control panels and the popup offers keep clear of it.
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class World;
}  // namespace eng

namespace game {
class TimeController;
}

namespace content {

class GameHudLayout;

/// The plates of the row's buttons and the room between them (canvas units); each button takes
/// its plate, half the room on either side and its caption's line below.
inline constexpr float kTimeButton = 80.f;
inline constexpr float kTimeGap = 10.f;
/// A fingertip: the width a button takes at least where the screen's density is known.
inline constexpr float kTimeButtonMm = 8.f;

/// Shows the clock's state on the buttons: the pause button turns into play while paused, and the
/// chosen slow speed's button is lit.
class TimeButtons : public eng::Component {
 public:
  eng::Ref<game::TimeController> controller;
  eng::Ref<eng::Image> pauseFace, halfFace, quarterFace;
  eng::Ref<eng::GameObject> pauseCaption, playCaption;
  std::shared_ptr<eng::Sprite> pauseSprite, playSprite, halfSprite, halfLitSprite, quarterSprite, quarterLitSprite;

  /// Puts the looks right for the clock now (the frame calls it when the clock changes).
  void Show();
  void OnStart() override { Show(); }
  void OnUpdate() override;

 private:
  bool shownPaused_ = false;
  float shownSpeed_ = 1.f;
};

struct TimeControls {
  eng::GameObject* row = nullptr;
  game::TimeController* controller = nullptr;
  eng::Button* pause = nullptr;
  eng::Button* half = nullptr;
  eng::Button* quarter = nullptr;
  eng::Button* step = nullptr;
};

/// Builds the row on the canvas, with its clock on the row's object, and has the scene's layout
/// place it below the crystal label (and keep the control panels and the popup offers clear of it).
TimeControls BuildTimeControls(eng::World& world, eng::GameObject& canvas, GameHudLayout& layout);

/// Puts the row (anchored to the top right corner) just below `above` (anchored there too), at
/// the same distance from the right edge; gap canvas units between them.
void PlaceBelow(eng::RectTransform& row, const eng::RectTransform& above, float gap);
/// Lays the row's buttons out in this many columns (4: one line; 2: two lines of two) and sizes
/// the row to them.
void ArrangeTimeButtons(eng::RectTransform& row, int columns);
/// The columns that leave the control panels (leftWidth canvas units from the left edge) room
/// beside the row, drawn grow times its size, on a canvas this wide, the row rightMargin from the
/// right edge: 4 when one line fits, else 2.
int TimeColumnsFor(float canvasWidth, float leftWidth, float rightMargin, float gap, float grow = 1.f);
/// How much larger than its canvas size the row is drawn so that each button is kTimeButtonMm
/// wide on a screen of this density (dots per inch; 0 unknown: 1), canvasScale pixels per canvas
/// unit; at most twice, and never so large that two lines of two crowd the control panels.
float TimeButtonGrowth(float dpi, float canvasScale, float canvasWidth, float leftWidth, float rightMargin, float gap);

}  // namespace content
