#pragma once
// Keeps an element anchored to the top right corner just below another one anchored there, at the
// same distance from the right edge, wherever the layout moves that one (the button groups that
// hang one under another below the crystal label).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class RectTransform;
}

namespace content {

/// Puts `self` gap canvas units below `above`, as large as `above` is drawn (its scale included: the
/// time buttons are drawn larger on a phone).
void PlaceUnder(eng::RectTransform& self, const eng::RectTransform& above, float gap);

class HangBelow : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> above;
  float gap = 12.f;
  void Place();
  void OnUpdate() override { Place(); }
};

}  // namespace content
