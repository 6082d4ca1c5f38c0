#pragma once
// A stun grenade's flash: the full-screen flash overlay, then the item goes.
#include "engine/scene/Component.h"

namespace game {

class GrenadeFlash : public eng::Component {
 public:
  /// Shows the flash overlay and removes the item. Once per item.
  void Use();
  bool HasGoneOff() const { return goneOff_; }

 private:
  bool goneOff_ = false;
};

}  // namespace game
