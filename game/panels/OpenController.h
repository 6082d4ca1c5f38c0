#pragma once
// The panel switcher: at most one of the six control panels (ragdoll, guns, edged weapons,
// grenades, blocks, cars) is shown at a time. A panel is shown by making its object active and
// hidden by making it inactive; the game starts with none shown.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class OpenController : public eng::Component {
 public:
  // The six panel objects, set by the scene; an empty one is skipped.
  eng::Ref<eng::GameObject> _playerController;
  eng::Ref<eng::GameObject> _gunsController;
  eng::Ref<eng::GameObject> _edgedWeaponsController;
  eng::Ref<eng::GameObject> _grenadeController;
  eng::Ref<eng::GameObject> _blocksController;
  eng::Ref<eng::GameObject> _carController;

  /// Hides the six panels in the order ragdoll, guns, edged weapons, grenades, blocks, cars.
  void CloseAll();
  /// Each: CloseAll(), then shows that one panel.
  void OpenPlayerCont();
  void OpenGunsController();
  void OpenEdgeGunContr();
  void OpenGrenadeCont();
  void OpenBlockCont();
  void OpenCarCont();

  /// Starts with no panel shown.
  void OnStart() override;

 private:
  void Open(const eng::Ref<eng::GameObject>& panel, const char* which);
};

}  // namespace game
