#pragma once
// A block's drag input: a press selects the block (when it has a BlockConnection), a drag moves
// it under the pointer, a release lets it go.
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"
#include "game/items/DragInput.h"

namespace game {

class BlockInput : public eng::Component,
                   public eng::IPointerDownHandler,
                   public eng::IDragHandler,
                   public eng::IPointerUpHandler,
                   public DragInput {
 public:
  void OnStart() override { TakeDragParts(*this); }
  void OnFixedUpdate() override { DriveTowardPointer(); }
  void OnUpdate() override { FollowPointer(); }
  void OnDisable() override { EndDrag(); }
  void OnDrag(const eng::PointerEventData&) override { BeginDrag(); }
  void OnPointerUp(const eng::PointerEventData&) override { EndDrag(); }
  /// Writes "Клик" and selects the block.
  void OnPointerDown(const eng::PointerEventData& e) override;
};

}  // namespace game
