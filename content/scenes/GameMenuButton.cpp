/*
 * Builds a holder stretched over the canvas that carries the selection component, with the menu
 * button and a hidden question panel as its children. The menu and stay buttons both call the
 * component's BTNInteraction, while go asks for the interstitial and then loads the menu scene.
 * The layout later gets the menu button back from the returned component, by its object name.
 */
#include "content/scenes/GameMenuButton.h"

#include "content/ui/MenuWidgets.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsService.h"
#include "game/ads/InterstitialPacer.h"
#include "game/locolize/Phrasebook.h"
#include "game/menu/SelectionPanelInteraction.h"
#include "game/ads/sdk/AdsOverlayView.h"

namespace content {

namespace {

// Anchored, pivoted and placed by the same point of its parent.
void PlaceAt(eng::GameObject* go, glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
  Place(go, anchor, anchor, anchor, size, position);
}

}  // namespace

game::SelectionPanelInteraction* BuildBackToMenu(eng::World& world, eng::GameObject& canvas) {
  eng::GameObject* holder = eng::CreateUIObject(world, "Back To Menu", &canvas);
  eng::RectTransform::Of(*holder).StretchToParent();
  auto* selection = holder->AddComponent<game::SelectionPanelInteraction>();
  // The handlers hold this Ref instead of the raw pointer and test it at each press, so a press
  // after the component is gone does nothing.
  eng::Ref<game::SelectionPanelInteraction> sel(selection);

  eng::Button* menu = MakeButton(world, holder, std::string("Menu Button"), "game.menu", eng::Color(0.12f, 0.14f, 0.22f, 0.85f), 34);
  PlaceAt(&menu->gameObject(), {0.f, 1.f}, {200.f, 80.f}, {24.f, -24.f});
  menu->onClick.Connect([sel] {
    if (auto* s = sel.Get()) s->BTNInteraction();
  });

  // The question, over a shade that keeps presses off the map while it shows.
  eng::GameObject* panel = eng::CreateUIObject(world, "Leave Panel", holder);
  eng::RectTransform::Of(*panel).StretchToParent();
  panel->AddComponent<eng::Image>()->color = eng::Color(0.f, 0.f, 0.f, 0.55f);
  panel->AddComponent<game::BannerDim>()->alpha = 0.55f;
  eng::GameObject* box = eng::CreateUIObject(world, "Box", panel);
  // The box's parts fit by numbers: the buttons, 300 wide and centred 170 either side of the
  // middle, leave 40 units between them and 60 to the box's sides; the question ends 150 below the
  // top, 34 above the buttons.
  PlaceAt(box, {0.5f, 0.5f}, {760.f, 320.f}, {0.f, 0.f});
  AddPlate(world, box, eng::Color(0.09f, 0.11f, 0.19f, 0.95f));
  eng::GameObject* questionGo = eng::CreateUIObject(world, "Question", box);
  PlaceAt(questionGo, {0.5f, 1.f}, {700.f, 120.f}, {0.f, -30.f});
  auto* question = questionGo->AddComponent<eng::Text>();
  question->fontSize = 48;
  question->alignment = eng::TextAnchor::MiddleCenter;
  question->raycastTarget = false;
  game::Localise(*question, "game.leave");
  eng::Button* go = MakeButton(world, box, std::string("Go"), "game.leave.yes", eng::Color(0.27f, 0.72f, 0.36f, 1.f), 38);
  PlaceAt(&go->gameObject(), {0.5f, 0.f}, {300.f, 96.f}, {-170.f, 40.f});
  eng::Button* stay = MakeButton(world, box, std::string("Stay"), "game.leave.no", eng::Color(0.3f, 0.33f, 0.45f, 1.f), 38);
  PlaceAt(&stay->gameObject(), {0.5f, 0.f}, {300.f, 96.f}, {170.f, 40.f});
  // A missing service or pacer only skips the interstitial; the menu still loads.
  go->onClick.Connect([sel] {
    // The interstitial shows at once, between the map and the menu, at most once every few minutes.
    if (game::AdsService* ads = game::AdsService::instance.Get())
      if (auto* pacer = ads->gameObject().GetComponent<game::InterstitialPacer>()) pacer->Trigger();
    if (auto* s = sel.Get()) s->LoadMenuScene();
  });
  stay->onClick.Connect([sel] {
    if (auto* s = sel.Get()) s->BTNInteraction();
  });
  panel->SetActive(false);
  selection->SelectionPanel = panel;
  return selection;
}

// Looks the button up by the name given in BuildBackToMenu, so both strings must change together;
// null when there is no such child.
eng::RectTransform* MenuButtonOf(game::SelectionPanelInteraction& back) {
  eng::Transform* button = back.transform().Find("Menu Button");
  return button ? button->gameObject().GetComponent<eng::RectTransform>() : nullptr;
}

}  // namespace content
