#pragma once
// Generated pictures of the control panels and the settings panel: the panel plate, the round
// button plates, the slider parts and the white icons drawn on the buttons. Pixels run bottom-up.
#include "content/art/Picture.h"

namespace content {

constexpr int kPanelPlateSize = 96;
/// Nine-slice border of the panel plate.
constexpr int kPanelPlateBorder = 28;
constexpr int kPanelButtonSize = 96;
constexpr int kPanelIconSize = 64;
constexpr int kSliderKnobSize = 48;

enum class PanelIcon {
  RotateLeft,   // an arrow turning counter-clockwise
  RotateRight,  // an arrow turning clockwise
  Freeze,       // a snowflake
  Destroy,      // a bin
  FaceRight,    // a figure's head looking right
  FaceLeft,     // the same looking left
  StretchX,     // a double arrow across
  StretchY,     // a double arrow up and down
  Settings,     // a cog
  Volume,       // a loudspeaker with sound waves
  ZoomSpeed,    // a magnifier with a speed streak
  SingleShot,      // one bullet with a spark behind it
  ContinuousFire,  // three bullets one after another with speed lines
  Mirror,          // a dashed mirror line with a half arrow turned over on each side
};

/// A dark, slightly see-through rounded plate for nine-slice stretching (kPanelPlateBorder).
Picture PaintPanelPlate();
/// A round-cornered button plate; `lit` is the brighter plate a toggle shows while on.
Picture PaintPanelButton(bool lit);
/// A red-tinted plate for the destroy button.
Picture PaintDangerButton();
/// The slider's groove (nine-slice, border kSliderKnobSize / 4) and its round knob.
Picture PaintSliderTrack();
Picture PaintSliderKnob();
/// A white icon with a soft dark edge, kPanelIconSize square.
Picture PaintPanelIcon(PanelIcon icon);

}  // namespace content
