#pragma once
// A blade's drag input. A press on an unfrozen blade holds it still against physics (its x, y and
// rotation are locked while the finger is down; the drag still moves it) and selects it; the
// release frees it again, and a blade let go within reach of a ragdoll's hand is taken into it.
// A frozen blade keeps its freeze locks throughout.
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"
#include "engine/scene/Ref.h"
#include "game/items/DragInput.h"

namespace game {

class KnifeConnection;

class KnifeInput : public eng::Component,
                   public eng::IPointerDownHandler,
                   public eng::IDragHandler,
                   public eng::IPointerUpHandler,
                   public DragInput {
 public:
  /// The blade's connection on the same object, taken before the first frame.
  eng::Ref<KnifeConnection> connection;

  void OnStart() override;
  void OnFixedUpdate() override { DriveTowardPointer(); }
  void OnUpdate() override { FollowPointer(); }
  /// Going inactive mid-press: the release will not come, so the drag and the hold end here.
  void OnDisable() override;
  void OnDrag(const eng::PointerEventData&) override { BeginDrag(); }
  /// The hold lock on an unfrozen blade, then the selection.
  void OnPointerDown(const eng::PointerEventData& e) override;
  /// Ends the drag, frees an unfrozen blade, then the hand check.
  void OnPointerUp(const eng::PointerEventData& e) override;
  /// A ragdoll hand within reach of the blade takes it (the first one the physics lists).
  void ReleaseAndCheckHand();

  /// True while this press holds the blade locked.
  bool Holding() const { return holding_; }

 private:
  KnifeConnection* Connection();
  void ReleaseHold();
  bool holding_ = false;
};

}  // namespace game
