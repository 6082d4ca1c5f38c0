#pragma once
// Pins every body of a ragdoll in place (they may still turn), or frees them again.
#include "engine/scene/Component.h"

namespace game {

class FreezePlayer : public eng::Component {
 public:
  /// The last requested state; nothing else reads it.
  bool isFreze = false;

  /// true: every body on this object and its active descendants gets the position lock only;
  /// false: every such body loses all its locks.
  void Freze(bool freze);
};

}  // namespace game
