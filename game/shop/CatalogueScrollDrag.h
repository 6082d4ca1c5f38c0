#pragma once
// Lets the catalogue row scroll under the finger although its cards cover it: a drag that starts
// on a catalogue button and runs sideways scrolls the row when the row holds more cards than fit,
// and that gesture spawns nothing. Any other drag (upward out of the row, or any drag while the
// row fits the screen) stays the button's, which spawns the item. Sits beside CreateItem.
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"
#include "engine/scene/Ref.h"

namespace eng {
class ScrollRect;
}

namespace game {

class CatalogueScrollDrag : public eng::Component,
                            public eng::IBeginDragHandler,
                            public eng::IDragHandler,
                            public eng::IEndDragHandler {
 public:
  /// A drag scrolls when its sideways distance is at least this many times its upward one.
  float sidewaysRatio = 1.f;

  /// True while the current gesture scrolls the row.
  bool scrolling() const { return bool(scroll_); }

  void OnBeginDrag(const eng::PointerEventData& e) override;
  void OnDrag(const eng::PointerEventData& e) override;
  void OnEndDrag(const eng::PointerEventData& e) override;
  void OnDisable() override;

 private:
  eng::Ref<eng::ScrollRect> scroll_;
};

}  // namespace game
