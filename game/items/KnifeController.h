#pragma once
// The edged-weapon panel: turns the selected blade in steps, freezes it in place and destroys it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/panels/ItemPanel.h"

namespace eng {
class Button;
class Toggle;
}  // namespace eng

namespace game {

class KnifeConnection;
class OpenController;

class KnifeController : public eng::Component {
 public:
  eng::Ref<OpenController> openController;
  eng::Ref<eng::Button> _rotateRight;
  eng::Ref<eng::Button> _rotateLeft;
  eng::Ref<eng::Button> _destroyGunBtn;
  eng::Ref<eng::Toggle> _freezeToggle;
  /// Mirrors the selected item left-right (a button of our own beside the turn buttons).
  eng::Ref<eng::Button> _mirrorBtn;
  /// The selected blade.
  eng::Ref<KnifeConnection> _knifeConnection;

  /// Selects the blade: opens the edged-weapon panel and shows the blade's freeze flag.
  void GunConnection(KnifeConnection* knifeCon);
  /// Turns the selected blade by diraction steps of 15 degrees (fine enough to aim).
  void Rotate(int diraction);
  /// Mirrors the selected one left-right.
  void Mirror();
  void Freeze(bool freeze);
  /// Closes every panel, then destroys the selected blade if it still exists.
  void DestroyKnife();

  void OnStart() override;

 private:
  ItemPanelLinks links_;
  eng::ScopedConnection mirror_;
};

}  // namespace game
