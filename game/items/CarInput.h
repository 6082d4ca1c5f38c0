#pragma once
// A car's drag input: a press selects the car, a drag moves it under the pointer (its wheels kept
// on their axles), a release lets it go.
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"
#include "game/items/DragInput.h"

namespace game {

class CarInput : public eng::Component,
                 public eng::IPointerDownHandler,
                 public eng::IDragHandler,
                 public eng::IPointerUpHandler,
                 public DragInput {
 public:
  void OnStart() override { TakeDragParts(*this); }
  void OnFixedUpdate() override { DriveTowardPointer(); }
  void OnUpdate() override;
  void OnDisable() override { EndDrag(); }
  void OnDrag(const eng::PointerEventData&) override { BeginDrag(); }
  void OnPointerUp(const eng::PointerEventData&) override { EndDrag(); }
  /// Writes "Клик" and selects the car (an error when the car has no CarConnection).
  void OnPointerDown(const eng::PointerEventData& e) override;
};

}  // namespace game
