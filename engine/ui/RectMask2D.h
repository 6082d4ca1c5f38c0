#pragma once
// Clips what this element and everything below it draw, and where they take pointer hits,
// to the element's screen rectangle (the box around it when turned). Scroll viewports use it.
#include "engine/scene/Component.h"

namespace eng {

class RectMask2D : public Component {};

}  // namespace eng
