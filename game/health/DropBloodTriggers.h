#pragma once
// On a blood drop: the drop goes when it lands on anything that is not a ragdoll (its name is logged);
// it falls on past ragdoll parts. Works with a solid or a trigger collider on the drop. The layer setup
// keeps drops out of every contact with ragdoll parts and other drops (content::SetUpBloodLayer): a drop
// falling through a heap costs no contacts.
#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

class DropBloodTriggers : public eng::Component {
 public:
  /// Physics layer of blood drops; the layer setup lets it touch everything but other drops.
  static constexpr const char* kBloodLayer = "Blood";

  /// The ragdolls' layers, one bit per layer: touching these leaves the drop alone.
  uint32_t _playerLayer = 0;
  /// The world keeps drops on their own list, so the drops in the air are counted without a search.
  using ListedType = DropBloodTriggers;

  void OnCollisionBegin(const eng::Collision2D& c) override;
  void OnTriggerEnter(eng::Collider2D& other) override;

 private:
  void Touched(eng::GameObject* other);
};

}  // namespace game
