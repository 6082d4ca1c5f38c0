#pragma once
// The grenade panel: detonates the selected grenade or explosive after a short delay, turns it in
// steps, freezes it in place, destroys it, and offers the advertisement while it carries the ad mark.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/items/AdMarkActions.h"
#include "game/panels/ItemPanel.h"

namespace eng {
class Button;
class Toggle;
}  // namespace eng

namespace game {

class CameraController;
class GrenedeConnection;
class OpenController;

class GrenedeController : public eng::Component {
 public:
  /// Seconds from the use button to the detonation.
  static constexpr float kUseDelay = 1.5f;

  eng::Ref<OpenController> openController;
  eng::Ref<eng::Button> _rotateRight;
  eng::Ref<eng::Button> _rotateLeft;
  eng::Ref<eng::Button> _destroyGrenadeBtn;
  eng::Ref<eng::Toggle> _freezeToggle;
  /// Detonates the selected item after kUseDelay.
  eng::Ref<eng::Button> _useBtn;
  /// The ad button, shown while the selected item carries the ad mark.
  eng::Ref<eng::Button> AdsBtn;
  /// The scene's camera controller (its shake), found before the panel's first frame.
  eng::Ref<CameraController> _cameraController;
  /// The selected item.
  eng::Ref<GrenedeConnection> _grenadeConnection;

  /// Selects the item: opens the grenade panel, shows its freeze flag and, while it carries the
  /// ad mark, the ad button.
  void GunConnection(GrenedeConnection* grenadeCon);
  /// Turns the selected item by diraction steps of 30 degrees.
  void Rotate(int diraction);
  void Freeze(bool freeze);
  /// Closes every panel, then destroys the selected item if it still exists.
  void DestroyGun();
  /// The ad button: a rewarded advertisement, OnRewarded when it was watched (with no live
  /// selection: the warning and no advertisement).
  void ShowAds();
  /// Hides the ad button, clears the selected item's mark and rewrites its catalogue record.
  void OnRewarded();
  /// Closes every panel and starts UseGranade.
  void Use();
  /// Waits kUseDelay, then detonates the item selected at that moment (when it still exists and
  /// has not gone off already), clears its ad mark, shakes the camera and plays the explosion.
  eng::Routine UseGranade();

  void OnStart() override;

 private:
  ItemPanelLinks links_;
  eng::ScopedConnection useLink_;
  PanelAdButton adButton_;
  // While UseGranade waits: when its wait ends.
  bool useRunning_ = false;
  double useEndsAt_ = 0;
};

}  // namespace game
