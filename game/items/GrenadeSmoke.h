#pragma once
// A smoke grenade's cloud: it billows on the item (which can no longer be dragged or selected)
// and after _duration seconds the item and its smoke are removed.
#include "engine/scene/Component.h"

namespace game {

class GrenadeSmoke : public eng::Component {
 public:
  GrenadeSmoke();

  /// Seconds from the detonation until the item and its smoke go.
  float _duration = 5;

  /// Puts the smoke on the item, removes its GranadeInput and schedules DestroyVfx. Once per item.
  void Use();
  /// Removes the item together with its smoke.
  void DestroyVfx();
  /// True once the smoke was let out.
  bool HasGoneOff() const { return goneOff_; }

 private:
  bool goneOff_ = false;
};

}  // namespace game
