#pragma once
// What the two collision-ignoring components share.
namespace eng {
class GameObject;
}

namespace game::detail {

/// Tells the physics to ignore every pair of colliders on root and its active descendants.
void IgnoreOwnPairs(eng::GameObject& root);
/// Ignores contacts between the first collider of self and the first collider of other.
void IgnoreFirstColliders(eng::GameObject& self, eng::GameObject& other, const char* who);

}  // namespace game::detail
