#pragma once
// The gun panel: single shot, continuous fire on and off, the ad button, and the common turn,
// freeze and destroy of the selected gun.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/items/AdMarkActions.h"
#include "game/panels/ItemPanel.h"

namespace eng {
class Button;
class Toggle;
}  // namespace eng

namespace game {

class GunConnection;
class OpenController;

class GunsController : public eng::Component {
 public:
  eng::Ref<OpenController> openController;
  eng::Ref<eng::Button> _rotateRight;
  eng::Ref<eng::Button> _rotateLeft;
  eng::Ref<eng::Button> _destroyGunBtn;
  eng::Ref<eng::Toggle> _freezeToggle;
  /// Mirrors the selected item left-right (a button of our own beside the turn buttons).
  eng::Ref<eng::Button> _mirrorBtn;
  /// Single shot.
  eng::Ref<eng::Button> _oneShotBtn;
  /// Continuous fire on or off.
  eng::Ref<eng::Button> _shotsBtn;
  /// Shown while the selected gun is due an advertisement.
  eng::Ref<eng::Button> AdsBtn;
  /// The selected gun.
  eng::Ref<game::GunConnection> _gunConnection;

  /// Selects the gun: opens the gun panel, shows its freeze flag and, when it is due an
  /// advertisement, the ad button.
  void GunConnection(game::GunConnection* gunCon);
  /// Continuous fire off, then a single shot if the reload time allows.
  void OneShot();
  /// Continuous fire on or off.
  void Shooting();
  /// Turns the selected gun by diraction steps of 15 degrees (fine enough to aim).
  void Rotate(int diraction);
  /// Mirrors the selected one left-right.
  void Mirror();
  void Freeze(bool freeze);
  /// Closes every panel, then destroys the selected gun if it still exists.
  void DestroyGun();
  /// The ad button: asks for a rewarded advertisement.
  void ShowAds();
  /// A watched advertisement: the button hides, the selected gun's mark is cleared and its record reset.
  void OnRewarded();

  void OnStart() override;

 private:
  ItemPanelLinks links_;
  eng::ScopedConnection mirror_;
  eng::ScopedConnection oneShot_, shots_;
  PanelAdButton adButton_;
};

}  // namespace game
