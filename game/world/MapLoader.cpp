#include "game/world/MapLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/menu/MenuPanelInteract.h"

namespace game {

void MapLoader::LoadMap() {
  didLoad_ = true;
  eng::Preferences& prefs = world().prefs();
  int index = manualIndex;
  bool mend = false;  // the stored choice is no map the player may start: the first map is stored instead
  if (!DebugMode) {
    index = prefs.GetInt(kMapIndexKey, 0);
    // A value of another type reads as the default either way round; a number reads as itself.
    if (prefs.HasKey(kMapIndexKey) && prefs.GetInt(kMapIndexKey, -1) == -1 && prefs.GetInt(kMapIndexKey, 0) == 0) {
      eng::Debug::LogWarning(eng::LogText("The stored \"", kMapIndexKey, "\" is not a number; loading the first map"));
      index = 0;
      mend = true;
    }
  }
  mapIndex = index;
  if (index < 0 || index >= int(maps.size())) {
    eng::Debug::LogError(eng::LogText("Invalid map index: ", index));
    if (maps.empty()) return;
    eng::Debug::LogWarning(eng::LogText("There are maps 0 to ", int(maps.size()) - 1, "; loading the first map instead"));
    index = 0;
    mapIndex = 0;
    mend = !DebugMode;
  } else if (!DebugMode && !MenuPanelInteract::UnlockKey(index).empty() && !prefs.HasKey(MenuPanelInteract::UnlockKey(index))) {
    // Only the menu's advertisement unlocks this map; a stored choice does not skip it.
    eng::Debug::LogWarning(eng::LogText("Map ", index, " is locked (no \"", MenuPanelInteract::UnlockKey(index),
                                        "\"); loading the first map instead"));
    index = 0;
    mapIndex = 0;
    mend = true;
  }
  if (mend) {
    // Written back, so the next start neither warns again nor starts what it should not.
    prefs.SetInt(kMapIndexKey, 0);
    prefs.Flush();
  }
  if (!maps[size_t(index)]) {
    eng::Debug::LogError(eng::LogText("Map ", index, " has no template"));
    return;
  }
  loaded_.Reset(world().Instantiate(maps[size_t(index)], mapPosition));
  eng::Debug::Log(eng::LogText("Loaded map: ", index));
}

void MapLoader::OnStart() {
  if (!didLoad_) LoadMap();
}

}  // namespace game
