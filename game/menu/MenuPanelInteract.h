#pragma once
// The main menu: three buttons open the animated Play, Shop and Settings panels, a panel closes
// with its animation, a map button starts its map, and the maps 7, 8 and 9 stay locked until a
// rewarded advertisement has been watched for each.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace eng {
class Animator;
class Button;
class GameObject;
}  // namespace eng

namespace game {

class MenuPanelInteract : public eng::Component {
 public:
  enum class TypePanel { Play = 0, Shop = 1, Settings = 2 };

  /// Seconds of real time a panel's closing animation is given before the panel is hidden and
  /// the main menu is back. Short enough that a press right after Back is never lost: while a
  /// panel closes the main menu's buttons do nothing, and a longer close left an empty screen
  /// that ignored presses.
  static constexpr double kCloseSeconds = 0.12;
  /// The scene that plays a map.
  static constexpr int kGameSceneIndex = 1;

  eng::Ref<eng::Button> PlayBTN, ShopBTN, SettingsBTN;
  /// Each panel's animator; the panel is the animator's object.
  eng::Ref<eng::Animator> PlayPanelAnimator, ShopPanelAnimator, SettingsPanelAnimator;
  /// The main menu with the three buttons.
  eng::Ref<eng::GameObject> MainPanel;
  /// A panel is open or closing.
  bool isPanelOpen = false;

  /// Opens the panel of type, unless a panel is open or closing.
  void MenuInteractBTN(TypePanel type);
  /// Starts closing the open panel (Play, then Settings, then Shop); plays the button sound either way.
  void CloseAllPanels();
  /// Clears the panel's "closePlayPanel".
  void TurnOffPanels(TypePanel panel);
  /// Starts the map, or asks for the advertisement that unlocks it.
  void SelectLevel(int mapIndex);
  /// Quits the game.
  void ApplicationExit();

  /// The preferences key that unlocks a locked map ("map8" for 7, "map9" for 8, "map10" for 9);
  /// empty for a map that is never locked.
  static std::string UnlockKey(int mapIndex);
  /// True for a locked map whose key is absent.
  bool IsLocked(int mapIndex) const;

  void OnStart() override;

 private:
  eng::Animator* AnimatorOf(TypePanel type) const;
  eng::Routine ClosePanel(TypePanel panel);
  void PlayButtonSound();
  eng::ScopedConnection playLink_, shopLink_, settingsLink_;
};

}  // namespace game
