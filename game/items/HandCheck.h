#pragma once
// The hand check of guns and blades: an item released near a ragdoll's hand is taken into it.
namespace eng {
class Rigidbody2D;
class FixedJoint2D;
}  // namespace eng

namespace game {

/// How far from the item's origin a hand may be to take it, in world units.
inline constexpr float kHandReach = 2.f;

/// Lists every collider within kHandReach of the item's object (layers that queries see by
/// default), in the order the physics returns them; the first whose object carries PlayerHold
/// takes the item on one more breakable joint; a hand whose part has died (torn off, about to go) is passed over. Returns that joint, or nullptr when no hand is in
/// reach. Every release in reach adds a joint. An item with a GripPoint prefers the first hand
/// listed whose palm is free or already holds it (that hand puts it in its grip); when every hand
/// in reach holds something else, the first one listed joins it where it is.
eng::FixedJoint2D* GiveToHandInReach(eng::Rigidbody2D& item);

}  // namespace game
