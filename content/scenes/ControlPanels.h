#pragma once
// The game scene's control panels: the ragdoll panel, the five item panels (each with its rotate,
// freeze and destroy widgets along the bottom; a kind's own controls go into its "Actions" part), the panel switcher
// and the press-outside closer.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
class Slider;
class Text;
class Toggle;
class World;
}  // namespace eng

namespace game {
class BlockController;
class GunsController;
class CameraController;
class CarController;
class CloseOnClick;
class KnifeController;
class GrenedeController;
class OpenController;
class PlayerController;
}  // namespace game

namespace content {

/// The caption under a panel button: its line's height and font size, in canvas units.
inline constexpr float kPanelCaptionHeight = 24.f;
inline constexpr int kPanelCaptionFont = 17;
/// Room beside a button that its caption may take as well (the gap to the next button).
inline constexpr float kPanelCaptionSpare = 10.f;

/// Puts a short caption in the player's language (the text of key) on the line under a panel
/// button; the panels keep that line free. The caption takes no presses.
eng::Text* AddButtonCaption(eng::World& world, eng::GameObject& button, std::string_view key);

/// An item panel's object and its common widgets, for the kind's panel component to be set on.
struct ItemPanelWidgets {
  eng::GameObject* panel = nullptr;
  /// Where the kind's own controls go: the upper part of the panel, above the common row (empty until then).
  eng::GameObject* actions = nullptr;
  eng::Button* rotateLeft = nullptr;
  eng::Button* rotateRight = nullptr;
  /// The gun and blade panels only: mirrors the item left-right.
  eng::Button* mirror = nullptr;
  eng::Toggle* freeze = nullptr;
  eng::Button* destroy = nullptr;
};

struct ControlPanels {
  /// Stays active while the panels are hidden; carries the switcher, the ragdoll panel component and the closer.
  eng::GameObject* holder = nullptr;
  /// The rectangle the panels show in, the tallest one's size; each hangs from its top left corner.
  eng::GameObject* area = nullptr;
  glm::vec2 areaOffset{0.f};
  game::OpenController* switcher = nullptr;
  game::PlayerController* ragdoll = nullptr;
  game::CloseOnClick* closer = nullptr;
  eng::GameObject* ragdollPanel = nullptr;
  ItemPanelWidgets guns, edgedWeapons, grenades, blocks, cars;
  /// The block panel's component (on the holder, so a block finds it while its panel is hidden).
  game::BlockController* blockPanel = nullptr;
  /// The edged-weapon and car panels' components (on the holder too).
  game::KnifeController* knifePanel = nullptr;
  game::CarController* carPanel = nullptr;
  /// The gun panel's component (on the holder) and its own buttons in the gun panel's "Actions" part.
  game::GunsController* gunPanel = nullptr;
  eng::Button* oneShot = nullptr;
  eng::Button* continuousFire = nullptr;
  eng::Button* gunAds = nullptr;
  /// The grenade panel's component (on the holder too).
  game::GrenedeController* grenadePanel = nullptr;
};

/// Adds a kind's panel component to holder (which stays active while the panels are hidden, so an
/// item finds it) and hands it the switcher and the panel's common widgets; the destroy button's
/// field is named by each kind.
template <class Panel>
Panel* AddItemPanel(eng::GameObject& holder, const ItemPanelWidgets& widgets, game::OpenController* switcher,
                    eng::Ref<eng::Button> Panel::*destroyButton) {
  auto* panel = holder.AddComponent<Panel>();
  panel->openController = switcher;
  panel->_rotateLeft = widgets.rotateLeft;
  panel->_rotateRight = widgets.rotateRight;
  panel->_freezeToggle = widgets.freeze;
  panel->*destroyButton = widgets.destroy;
  return panel;
}

/// Builds the panels under the canvas, every one hidden until an item is selected.
ControlPanels BuildControlPanels(eng::World& world, eng::GameObject& canvas);

}  // namespace content
