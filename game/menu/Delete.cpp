/*
 * Wipes the world's stored preferences once at start and logs a warning that it did.
 */
#include "game/menu/Delete.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace game {

void Delete::OnStart() {
  world().prefs().DeleteAll();
  eng::Debug::LogWarning("Delete: every stored preference was cleared");
}

}  // namespace game
