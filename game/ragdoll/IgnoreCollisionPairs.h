#pragma once
// What the two collision-ignoring components share.
#include <cstdint>

namespace eng {
class GameObject;
}

namespace game::detail {

/// Tells the physics to ignore every pair of colliders on root and its active descendants, and puts
/// each of them in its ragdoll's pass-through group.
void IgnoreOwnPairs(eng::GameObject& root);
/// Ignores contacts between the first collider of self and the first collider of other; when both
/// belong to ragdolls, between the two ragdolls entirely.
void IgnoreFirstColliders(eng::GameObject& self, eng::GameObject& other, const char* who);
/// The pass-through group of the ragdoll an object belongs to: the topmost object tagged "Player" in
/// the unbroken chain of "Player" objects above it (itself included); 0 for an untagged object.
uint32_t RagdollGroup(const eng::GameObject& go);

}  // namespace game::detail
