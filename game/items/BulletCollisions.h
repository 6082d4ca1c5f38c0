#pragma once
// A bullet's hit: a ragdoll part loses health and bleeds, an explosive takes damage, and the bullet
// is gone at its first touch of anything. Every hit shows: a puff flies off where it struck, and
// whatever it struck that moves is knocked along the bullet's way (a bullet weighs next to nothing,
// and its own touch barely stirred a limb).
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

class BulletCollisions : public eng::Component {
 public:
  /// The tag of bullets (the wound painter reacts to it).
  static constexpr const char* kBulletTag = "Bullet";

  /// The health this bullet takes; the gun sets it at every shot.
  float Damage = 1;

  /// Where the puff a hit throws up is in the resource store.
  static constexpr const char* kHitPuffPath = "VFX/BulletPuff";
  /// The knock a hit gives what it strikes, per point of damage (an impulse, mass times speed).
  static constexpr float kKnockPerDamage = 0.05f;
  /// The most speed a knock gives: a light limb is jolted, not flung, and no faster than a touch
  /// may meet the ground without hurting (ImpactDamage's 6).
  static constexpr float kMostKnockSpeed = 6.f;
  /// The knock this bullet gives a body of this mass.
  float KnockFor(float mass) const;

  /// Removes the bullet's object.
  void KillBullet();

  void OnCollisionBegin(const eng::Collision2D& c) override;

 private:
  bool spent_ = false;
  bool puffLoaded_ = false;
  eng::TemplateRef puff_;
};

}  // namespace game
