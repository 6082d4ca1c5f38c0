#pragma once
// Freezes an item in place: its body's x position, y position and rotation are locked, or freed again.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class GunFreeze : public eng::Component {
 public:
  /// The body of this object, taken before the first frame (or at the first Freeze before that).
  eng::Ref<eng::Rigidbody2D> rb;

  /// true locks the body's x position, y position and rotation; false removes all three locks.
  void Freeze(bool freeze);

  void OnStart() override;

 private:
  bool TakeBody();
};

}  // namespace game
