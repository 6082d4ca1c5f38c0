#pragma once
// A bullet's hit: a ragdoll part loses health and bleeds, an explosive takes damage, and the bullet
// is gone at its first touch of anything.
#include "engine/scene/Component.h"

namespace game {

class BulletCollisions : public eng::Component {
 public:
  /// The tag of bullets (the wound painter reacts to it).
  static constexpr const char* kBulletTag = "Bullet";

  /// The health this bullet takes; the gun sets it at every shot.
  float Damage = 1;

  /// Removes the bullet's object.
  void KillBullet();

  void OnCollisionBegin(const eng::Collision2D& c) override;

 private:
  bool spent_ = false;
};

}  // namespace game
