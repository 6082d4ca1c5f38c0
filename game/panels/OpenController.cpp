/*
 * Shows one control panel at a time by hiding all six before activating the requested one. The
 * public open methods differ only in the panel and the word for the log that they pass to Open. No
 * record of the shown panel is kept; the objects' active state is the only state.
 */
#include "game/panels/OpenController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace game {

void OpenController::OnStart() { CloseAll(); }

void OpenController::CloseAll() {
  for (const eng::Ref<eng::GameObject>* panel : {&_playerController, &_gunsController, &_edgedWeaponsController,
                                                 &_grenadeController, &_blocksController, &_carController})
    if (eng::GameObject* go = panel->Get()) go->SetActive(false);
}

void OpenController::Open(const eng::Ref<eng::GameObject>& panel, const char* which) {
  // Closing comes before the check, so asking for a panel that is not set still hides the one on
  // screen.
  CloseAll();
  eng::GameObject* go = panel.Get();
  if (!go) {
    eng::Debug::LogWarning(eng::LogText("OpenController: the scene sets no ", which, " panel; nothing is shown"));
    return;
  }
  go->SetActive(true);
}

void OpenController::OpenPlayerCont() { Open(_playerController, "ragdoll"); }
void OpenController::OpenGunsController() { Open(_gunsController, "gun"); }
void OpenController::OpenEdgeGunContr() { Open(_edgedWeaponsController, "edged weapon"); }
void OpenController::OpenGrenadeCont() { Open(_grenadeController, "grenade"); }
void OpenController::OpenBlockCont() { Open(_blocksController, "block"); }
void OpenController::OpenCarCont() { Open(_carController, "car"); }

}  // namespace game
