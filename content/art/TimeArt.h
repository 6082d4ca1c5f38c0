#pragma once
// The time buttons' icons, white with a soft dark edge like the panels' (kPanelIconSize square):
// two bars (pause), a triangle (play) and a triangle against a bar (one step). The slow speeds'
// buttons show their fraction as text on a bare plate (TimeIcon::None).
#include "content/art/Picture.h"

namespace content {

enum class TimeIcon { None, Pause, Play, Step };

Picture PaintTimeIcon(TimeIcon icon);

}  // namespace content
