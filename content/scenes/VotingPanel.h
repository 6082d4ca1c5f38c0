#pragma once
// The voting panel of the menu scene: three option cards (picture, caption, share bar, percent,
// vote button) under a hint, and the door that opens it from the main menu and closes it again
// with the same animation as the other menu panels.
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace eng {
class Animator;
class Button;
class GameObject;
class World;
}  // namespace eng

namespace game {
class MenuPanelInteract;
class VotingSystem;
}  // namespace game

namespace content {

/// A share bar's colour before a vote (a vote turns it green).
inline constexpr eng::Color kVoteBarColour{0.26f, 0.6f, 0.98f, 1.f};
/// Size of one option card in canvas units.
inline constexpr float kVoteCardWidth = 360.f;
inline constexpr float kVoteCardHeight = 462.f;

/// Builds the options into body (the panel's area under its title) with the voting component on
/// panel, and fills the component's bars, texts, buttons, pictures and captions.
game::VotingSystem* BuildVotingPanel(eng::World& world, eng::GameObject* panel, eng::GameObject* body);

/// Opens the voting panel from the main menu and closes it again: while it is open or closing the
/// main menu is hidden and counts as having a panel open, so no other panel opens meanwhile.
class VotePanelDoor : public eng::Component {
 public:
  eng::Ref<game::MenuPanelInteract> menu;
  /// The panel's animator; the panel is its object.
  eng::Ref<eng::Animator> panel;

  /// Shows the panel with its opening animation, unless a menu panel is open or closing.
  void Open();
  /// Starts the closing animation; the panel goes and the main menu comes back after it.
  void Close();
  /// True from Open until the panel is hidden again.
  bool IsOpen() const { return open_; }

 private:
  eng::Routine Closing();
  bool open_ = false;
  bool closing_ = false;
};

}  // namespace content
