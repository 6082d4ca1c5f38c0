#pragma once
// Puts a gun's object on the guns' physics layer as soon as it exists.
#include "engine/scene/Component.h"

namespace game {

class GunFastInc : public eng::Component {
 public:
  /// The layer of guns and blades.
  static constexpr const char* kGunLayer = "Gun";

  void OnCreate() override;
};

}  // namespace game
