#pragma once
// Clears the preferences store before its first frame (crystals, tutorial, map keys, everything);
// the catalogue file is left alone. A scene that carries one starts the player's stored progress
// from scratch on every load.
#include "engine/scene/Component.h"

namespace game {

class Delete : public eng::Component {
 public:
  void OnStart() override;
};

}  // namespace game
