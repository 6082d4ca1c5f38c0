#pragma once
// Closes every control panel when a press lands on nothing: no widget and no collider that the
// event system sees lies under the pointer, and the press is outside panelRect. A press on an item
// never closes them (the item's own selection opens its panel instead).
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class RectTransform;
}

namespace game {

class OpenController;

class CloseOnClick : public eng::Component {
 public:
  /// The interface rectangle a press inside of keeps the panels; set by the scene (may be empty).
  eng::Ref<eng::RectTransform> panelRect;
  /// The panel switcher, found among active objects before the first frame.
  eng::Ref<OpenController> openContr;

  /// Whether the pointer (-1 the mouse, else a finger id) is over a widget or a collider the event
  /// system sees; for a pointer that is down, whether it went down on one.
  bool IsPointerOverUIObject(int pointerId) const;
  /// Whether the screen point lies inside panelRect (lower and left edges inside, upper and right outside).
  bool IsPointerInsidePanel(glm::vec2 pointerPosition) const;

  void OnStart() override;
  void OnUpdate() override;

 private:
  bool PressIsOutside(int pointerId, glm::vec2 position) const;
};

}  // namespace game
