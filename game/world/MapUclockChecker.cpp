/*
 * Looks for the map's key on each update and deactivates the lock picture once it exists; a
 * picture already hidden skips the lookup.
 */
#include "game/world/MapUclockChecker.h"

#include <string>

#include "engine/core/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void MapUclockChecker::OnUpdate() {
  if (map < 8 || map > 10) return;
  eng::GameObject* picture = go.Get();
  if (!picture || !picture->activeSelf()) return;
  if (world().prefs().HasKey("map" + std::to_string(map))) picture->SetActive(false);
}

}  // namespace game
