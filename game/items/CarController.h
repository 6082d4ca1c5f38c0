#pragma once
// The car panel: the engine switch, the flip, the ad button of a car due an advertisement, and
// the common rotate, freeze and destroy widgets. Every operation needs a live selected car.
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

class CarConnection;
class OpenController;

class CarController : public eng::Component {
 public:
  eng::Ref<OpenController> openController;
  eng::Ref<eng::Button> _rotateRight;
  eng::Ref<eng::Button> _rotateLeft;
  eng::Ref<eng::Button> _destroyCarBtn;
  eng::Ref<eng::Toggle> _freezeToggle;
  /// The engine switch.
  eng::Ref<eng::Button> _useBtn;
  /// Shown over the engine switch while the selected car's engine runs (optional).
  eng::Ref<eng::GameObject> _engineOnMark;
  /// The flip.
  eng::Ref<eng::Button> _rotateYBtn;
  /// Shown while the selected car is due an advertisement (read at selection).
  eng::Ref<eng::Button> AdsBtn;
  /// The selected car.
  eng::Ref<CarConnection> _carConnection;

  /// Selects the car: opens the car panel, shows its freeze flag and, when it is due an
  /// advertisement, the ad button. A car whose engine runs is followed by the camera.
  void GunConnection(CarConnection* carCon);
  /// Switches the selected car's engine; while it runs the camera follows the car.
  void Use();
  /// Turns the selected car by diraction steps of 30 degrees.
  void Rotate(int diraction);
  /// Turns the selected car to face the other way.
  void RotateY();
  void Freeze(bool freeze);
  /// Closes every panel and destroys the selected car (with no live car: only the warning).
  void DestroyCar();
  /// Asks for a rewarded advertisement; OnRewarded runs when it was watched.
  void ShowAds();
  /// Hides the ad button, clears the selected car's mark and rewrites its catalogue record.
  void OnRewarded();

  void OnStart() override;

 private:
  void ShowEngineState();
  void FollowWithCamera(CarConnection& car);
  ItemPanelLinks links_;
  eng::ScopedConnection useLink_, rotateYLink_;
  PanelAdButton adButton_;
};

}  // namespace game
