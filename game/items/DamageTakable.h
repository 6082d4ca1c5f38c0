#pragma once
// What a bullet hurts on an object tagged "DamageTakable" (an explosive): its health, through
// GetDamage with a negative value. Explosives' health (GrenadeHp) implements it next to
// eng::Component, so bullets need not know the explosive kinds.
#include "engine/scene/GameObject.h"

namespace game {

/// The tag of objects whose health bullets take.
inline constexpr const char* kDamageTakableTag = "DamageTakable";

struct IDamageTakable {
  virtual ~IDamageTakable() = default;
  /// Adds value (negative: damage) to the object's health.
  virtual void GetDamage(float value) = 0;
};

/// The first component of go that takes damage, or nullptr.
inline IDamageTakable* DamageTakableOf(const eng::GameObject& go) {
  for (const auto& c : go.components())
    if (auto* d = dynamic_cast<IDamageTakable*>(c.get())) return d;
  return nullptr;
}

}  // namespace game
