#pragma once
// A ragdoll body part's drag input: a press selects the ragdoll (opens its panel), a drag moves
// this part under the pointer, a release lets it go. Only the touched part follows the pointer;
// the others hang from it, and every hinge is put back together after each move (RagdollPins), so
// a fast finger cannot pull the ragdoll apart. One part of a ragdoll is held at a time: a drag that
// starts on another part takes the ragdoll over.
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"
#include "game/items/DragInput.h"

namespace game {

class PlayerInput : public eng::Component,
                    public eng::IPointerDownHandler,
                    public eng::IDragHandler,
                    public eng::IPointerUpHandler,
                    public DragInput {
 public:
  PlayerInput() : DragInput(Holds::RagdollPart) {}
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnUpdate() override;
  void OnDisable() override;
  /// Opens the ragdoll panel through the PlayerConnection on the top of this part's hierarchy.
  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnDrag(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;

 private:
  void KeepWhole();
};

}  // namespace game
