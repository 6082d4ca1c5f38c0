/*
 * Takes a map index from the preferences, or from manualIndex in debug mode, checks it against the
 * list and instantiates that template. LoadMap raises didLoad_ before anything can fail, so a call
 * made ahead of OnStart keeps OnStart from loading again, even if no map came of it.
 */
#include "game/world/MapLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

void MapLoader::LoadMap() {
  didLoad_ = true;
  eng::Preferences& prefs = world().prefs();
  int index = manualIndex;
  if (!DebugMode) {
    // A missing key reads as 0, which loads the first map without a warning.
    index = prefs.GetInt(kMapIndexKey, 0);
    // A value of another type reads as the default either way round; a number reads as itself.
    if (prefs.HasKey(kMapIndexKey) && prefs.GetInt(kMapIndexKey, -1) == -1 && prefs.GetInt(kMapIndexKey, 0) == 0) {
      eng::Debug::LogWarning(eng::LogText("The stored \"", kMapIndexKey, "\" is not a number; loading the first map"));
      index = 0;
    }
  }
  mapIndex = index;
  if (index < 0 || index >= int(maps.size())) {
    eng::Debug::LogError(eng::LogText("Invalid map index: ", index));
    // With an empty list there is no first map to fall back on, and mapIndex keeps the rejected
    // number.
    if (maps.empty()) return;
    eng::Debug::LogWarning(eng::LogText("There are maps 0 to ", int(maps.size()) - 1, "; loading the first map instead"));
    index = 0;
    mapIndex = 0;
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
