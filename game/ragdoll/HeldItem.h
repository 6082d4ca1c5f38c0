#pragma once
// What changes on an item while a hand holds it, put on the item by the hand's first joint to it
// and undone once the last joint holding it is gone (broken, removed, or its hand destroyed):
// - it weighs no more than ten hands: a ten-kilogram gun on a forearm a two-hundredth of its mass
//   stretches the joints so far that the gun trails two units or more behind a dragged ragdoll
//   (blades, lighter than that, keep their weight and so their swing);
// - an item in a palm is drawn just behind its hand's picture, so the fist wraps its grip (and a
//   gun in the far hand goes behind the body with it).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class FixedJoint2D;
class Rigidbody2D;
}  // namespace eng

namespace game {

class HeldItem : public eng::Component {
 public:
  /// A held item weighs at most this many times the hand holding it.
  static constexpr float kHandsOfWeight = 10.f;

  /// Notes one more joint by which a hand (whose body weighs handMass) holds the item's body and
  /// lightens the body if it is heavier than that hand may carry. Returns the item's HeldItem.
  static HeldItem& Hold(eng::Rigidbody2D& item, eng::FixedJoint2D& joint, float handMass);
  /// Draws the item (its own sprite) at this order until it is let go.
  void DrawAt(int sortingOrder);

  /// The joints holding the item take it as it is now: after the player turned or mirrored it, the
  /// hand holds it that way instead of pulling it back to the angle it was taken at.
  void KeepPose();

  /// The body's own mass, kept while it is held.
  float ownMass() const { return _ownMass; }
  /// The bodies of the hands whose joints hold it now.
  std::vector<eng::Rigidbody2D*> Hands() const;

  void OnFixedUpdate() override;
  void OnDestroy() override;

 private:
  void Restore();
  std::vector<eng::Ref<eng::FixedJoint2D>> _joints;
  float _ownMass = 0.f;
  bool _ownAutoMass = false;
  bool _lightened = false;
  int _ownOrder = 0;
  bool _reordered = false;
};

}  // namespace game
