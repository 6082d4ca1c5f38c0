#pragma once
// The game scene's panel toggles and its way back to the menu.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class GameObject;
}

namespace game {

class SelectionPanelInteraction : public eng::Component {
 public:
  /// The menu scene.
  static constexpr int kMenuSceneIndex = 0;

  eng::Ref<eng::GameObject> SelectionPanel;
  eng::Ref<eng::GameObject> ShopPanel;
  /// What the next BTNInteraction sets the selection panel's visibility to.
  bool panelClose = true;
  bool isShopOpen = false;

  /// Shows the selection panel, the next press hides it, and so on; plays the button sound.
  void BTNInteraction();
  /// Shows the shop panel, the next call hides it, and so on.
  void OpenShopPanel();
  /// Hides the shop panel, so that the next OpenShopPanel shows it.
  void BackBTN();
  /// Goes back to the menu scene (at the end of the frame).
  void LoadMenuScene();
};

}  // namespace game
