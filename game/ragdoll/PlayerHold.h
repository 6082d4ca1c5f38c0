#pragma once
// A hand that holds a released gun or blade on a breakable joint.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Rigidbody2D;
class FixedJoint2D;
}

namespace game {

class PlayerHold : public eng::Component {
 public:
  /// The force above which a hold joint breaks.
  static constexpr float kBreakForce = 250.f;
  /// Where the palm is, in the hand's own frame (the object's axes and scale, so a stretched arm
  /// keeps its palm in its fist).
  glm::vec2 holdPoint{0.f};

  /// Adds one more fixed joint from this hand to rb (a hand may carry any number). What the hand
  /// holds no longer collides with the ragdoll holding it: a held knife does not cut its holder
  /// and a held gun does not knock its head; everything else it still meets.
  /// While held the item weighs at most ten hands (HeldItem), and one in the palm is drawn behind the fist.
  /// An item with a GripPoint is first put in the grip (PutInGrip) unless another item is in the
  /// palm; an item without one, or one for a hand whose palm is taken, is joined where it is.
  eng::FixedJoint2D* SetNewJoint(eng::Rigidbody2D* rb);
  /// The item in the palm while a joint of this hand still holds it, else nullptr.
  eng::Rigidbody2D* InPalm() const;
  /// Whether rb would go into the grip here: it has a GripPoint, is in no other hand's palm, and
  /// this palm is free or holds rb.
  bool CanGrip(const eng::Rigidbody2D& rb) const;
  /// Moves rb so its grip point sits at holdPoint, moving with the hand. It keeps the angle it was
  /// let go at: a gun out of the catalogue is held level, one the player turned keeps that aim, and
  /// a held gun never swings round into its holder's body by itself. False (nothing moved) when rb
  /// has no GripPoint.
  bool PutInGrip(eng::Rigidbody2D& rb) const;

 private:
  void IgnoreHolder(eng::Rigidbody2D* rb);
  eng::Ref<eng::Rigidbody2D> _inPalm;
};

}  // namespace game
