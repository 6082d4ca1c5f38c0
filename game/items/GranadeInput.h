#pragma once
// A grenade's or explosive's drag input: a press selects the item (when it has a
// GrenedeConnection), a drag moves it under the pointer, a release lets it go.
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"
#include "game/items/DragInput.h"

namespace game {

class GranadeInput : public eng::Component,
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
  /// Selects the item; one without a GrenedeConnection is only dragged.
  void OnPointerDown(const eng::PointerEventData& e) override;
};

}  // namespace game
