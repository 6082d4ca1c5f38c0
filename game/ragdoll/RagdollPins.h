#pragma once
// Keeps a held ragdoll in one piece. A part that the finger moves straight to the pointer leaves its
// hinges' pins apart until the solver pulls its neighbours after it, which a fast finger outruns;
// this puts every hinge back together at once instead.
namespace eng {
class GameObject;
class Rigidbody2D;
}  // namespace eng

namespace game {

/// From the held body outwards through the hinges of the ragdoll under root, moves (never turns)
/// each next body so its pin meets the pin of the body it was reached from. The held body stays
/// where it is; bodies no hinge reaches (a part torn off) are left alone. Returns how far the
/// farthest body was moved.
float PinHingesFrom(eng::Rigidbody2D& held, eng::GameObject& root);

}  // namespace game
