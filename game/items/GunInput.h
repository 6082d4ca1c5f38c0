#pragma once
// A gun's drag input: a press selects the gun, a drag moves it under the pointer, a release lets it
// go and, near a ragdoll's hand, puts it into that hand.
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"
#include "engine/scene/Ref.h"
#include "game/items/DragInput.h"

namespace eng {
class FixedJoint2D;
}

namespace game {

class GunConnection;

class GunInput : public eng::Component,
                 public eng::IPointerDownHandler,
                 public eng::IDragHandler,
                 public eng::IPointerUpHandler,
                 public DragInput {
 public:
  /// The GunConnection of this object, taken before the first frame.
  eng::Ref<GunConnection> connection;

  /// After every release: the first ragdoll hand within reach takes the gun on one more joint.
  /// Returns that joint, or nullptr when no hand is in reach.
  eng::FixedJoint2D* ReleaseAndCheckHand();

  void OnStart() override;
  void OnFixedUpdate() override { DriveTowardPointer(); }
  void OnUpdate() override { FollowPointer(); }
  void OnDisable() override { EndDrag(); }
  void OnDrag(const eng::PointerEventData&) override { BeginDrag(); }
  /// Selects the gun (an error in the log when it has no GunConnection).
  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;
};

}  // namespace game
