/*
 * Writes the wallet's balance into a text label, looking on its own object when no label was set.
 */
#include "game/crystals/CrystalTextController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/crystals/CrystalCounter.h"

namespace game {

void CrystalTextController::UpdateText() {
  // A label found here is kept, so later refreshes skip the search while it lives.
  if (!m_Text) m_Text.Reset(gameObject().GetComponent<CrystalLabel>());
  if (!m_Text) {
    eng::Debug::LogWarning(eng::LogText("The crystal label on \"", gameObject().name,
                                        "\" has no text label to write to; add one to the object"));
    return;
  }
  m_Text->text = CrystalCounter::Instance ? std::to_string(CrystalCounter::Instance->CurrentCrystals()) : "0";
}

}  // namespace game
