#pragma once
// An explosive's hit points: bullets lower them (GetDamage with a negative value, through
// IDamageTakable) and at zero or below the item goes off whole, as the panel sets it off (its
// push, shake and sound too; a bare blast without a connection goes off alone).
#include "engine/scene/Component.h"
#include "game/items/DamageTakable.h"

namespace game {

class GrenadeHp : public eng::Component, public IDamageTakable {
 public:
  /// Full hit points; the template sets them.
  float _maxHp = 1;

  /// Adds value to the hit points; at zero or below (checked on every hit) the item's
  /// GrenadeExplosion goes off. The blast itself goes off once however many hits follow.
  void GetDamage(float value) override;
  /// The current hit points (full before the first frame).
  float hp() const { return _hp; }

  void OnStart() override { Fill(); }

 private:
  // A hit that lands before the first frame counts against full hit points.
  void Fill();
  float _hp = 0;
  bool filled_ = false;
};

}  // namespace game
