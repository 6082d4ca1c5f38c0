#pragma once
// What makes a ragdoll part hurtable: health, impact damage and wounds, from the part's row.
namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace content {

enum class RagdollPart;

/// Adds PlayerHP, ImpactDamage and DamageController to a ragdoll part with its row's values.
void AddHurtComponents(eng::GameObject& part, RagdollPart which);

/// Defines the blood-drop layer and keeps drops from touching each other and ragdoll parts (they touch
/// everything else).
void SetUpBloodLayer(eng::World& world);

}  // namespace content
