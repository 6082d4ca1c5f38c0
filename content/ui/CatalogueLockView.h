#pragma once
// Shows a catalogue button's lock overlay exactly while the button's item is locked.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class GameObject;
}
namespace game {
class CreateItem;
}

namespace content {

class CatalogueLockView : public eng::Component {
 public:
  /// The button whose lock state is shown.
  eng::Ref<game::CreateItem> button;
  /// The overlay object; active while the item is locked.
  eng::Ref<eng::GameObject> lockOverlay;

  /// Brings the overlay in line with the button now.
  void Refresh();
  void OnEnable() override { Refresh(); }
  void OnUpdate() override { Refresh(); }
};

}  // namespace content
