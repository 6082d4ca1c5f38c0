#pragma once
// The menu scene (build index 0): the main menu with its Play, Shop and Settings panels, the level
// selection with a card per map, the fortune wheel, the settings sliders and the language buttons, and
// the voting panel.
#include <vector>

#include "content/scenes/WheelPanel.h"

namespace eng {
class Animator;
class Button;
class GameObject;
class Slider;
class World;
}  // namespace eng

namespace game {
class MenuPanelInteract;
class VotingSystem;
}  // namespace game

namespace content {

/// What the menu scene is made of, for tests and tools.
struct MenuScene {
  game::MenuPanelInteract* menu = nullptr;
  eng::GameObject* mainPanel = nullptr;
  eng::Button* play = nullptr;
  eng::Button* shop = nullptr;
  eng::Button* settings = nullptr;
  eng::Button* exit = nullptr;
  eng::Animator* playPanel = nullptr;
  eng::Animator* shopPanel = nullptr;
  eng::Animator* settingsPanel = nullptr;
  /// One button per map, by map index; the close button of each panel.
  std::vector<eng::Button*> mapButtons;
  std::vector<eng::Button*> backButtons;
  /// The language buttons in the order ru, en, tr, pt, de.
  std::vector<eng::Button*> languageButtons;
  eng::Slider* volume = nullptr;
  eng::Slider* zoomSpeed = nullptr;
  /// The main menu's button to the voting panel, the panel's animator and its voting component.
  eng::Button* vote = nullptr;
  eng::Animator* votePanel = nullptr;
  game::VotingSystem* voting = nullptr;
  /// The fortune wheel in the Shop panel.
  WheelPanel wheel;
};

/// Builds the menu scene into the world and returns its parts.
MenuScene BuildMenu(eng::World& world);
/// The scene builder registered for build index 0.
void BuildMenuScene(eng::World& world);

}  // namespace content
