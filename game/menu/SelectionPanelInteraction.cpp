/*
 * Toggles two panels and returns to the menu. Each toggle follows its own flag rather than the
 * panel's real visibility, so code that shows or hides a panel elsewhere must keep the flag in
 * step. The flags have opposite senses: panelClose is the next state, isShopOpen the present one.
 */
#include "game/menu/SelectionPanelInteraction.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/effects/AudioManager.h"

namespace game {

void SelectionPanelInteraction::BTNInteraction() {
  if (eng::GameObject* panel = SelectionPanel.Get()) panel->SetActive(panelClose);
  else eng::Debug::LogWarning("SelectionPanelInteraction: no selection panel is set");
  panelClose = !panelClose;
  if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayBTNSound();
}

void SelectionPanelInteraction::OpenShopPanel() {
  if (eng::GameObject* panel = ShopPanel.Get()) panel->SetActive(!isShopOpen);
  else eng::Debug::LogWarning("SelectionPanelInteraction: no shop panel is set");
  isShopOpen = !isShopOpen;
}

void SelectionPanelInteraction::BackBTN() {
  if (eng::GameObject* panel = ShopPanel.Get()) panel->SetActive(false);
  // Without this reset the next OpenShopPanel would hide the already hidden panel instead of
  // showing it.
  isShopOpen = false;
}

void SelectionPanelInteraction::LoadMenuScene() { world().LoadScene(kMenuSceneIndex); }

}  // namespace game
