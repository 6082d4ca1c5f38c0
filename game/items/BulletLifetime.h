#pragma once
// A bullet's own end when it touches nothing: one that has flown its time (it has left the map or
// fallen into the sky's depths), or one that has come to rest (floating in water, caught between
// bodies it was told to pass), is removed. Long fire leaves no bullets lying about.
#include "engine/scene/Component.h"

namespace game {

class BulletLifetime : public eng::Component {
 public:
  /// Game seconds a bullet flies at most.
  float _maxSeconds = 3.f;
  /// Slower than this (world units a second) for _restSeconds counts as at rest.
  float _restSpeed = 1.5f;
  float _restSeconds = 0.25f;

  void OnStart() override;
  void OnFixedUpdate() override;

 private:
  double born_ = 0;
  float slowFor_ = 0;
};

}  // namespace game
