#pragma once
// Instantiates the map the player chose in the level selection when the game scene starts.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace eng {
class GameObject;
}

namespace game {

class MapLoader : public eng::Component {
 public:
  /// Every map, by index from 0.
  std::vector<eng::TemplateRef> maps;
  /// Where the map is placed.
  glm::vec3 mapPosition{0.f};
  /// Loads manualIndex instead of the stored choice.
  bool DebugMode = false;
  int manualIndex = 0;
  /// The index the last load used.
  int mapIndex = 0;

  /// The preferences key of the chosen map.
  static constexpr const char* kMapIndexKey = "MapIndex";

  /// Instantiates the chosen map at mapPosition. A stored index that is not a map (negative, too
  /// large, not a number) or names a locked map (7 to 9 without its unlock key) is logged, the
  /// first map is loaded instead, so the scene always has ground to play on, and 0 is stored.
  void LoadMap();
  /// The map the last load made (empty before, or once it is gone).
  eng::GameObject* loadedMap() const { return loaded_.Get(); }

  /// Loads the map unless the scene already did.
  void OnStart() override;

 private:
  eng::Ref<eng::GameObject> loaded_;
  bool didLoad_ = false;
};

}  // namespace game
