#include "game/shop/CatalogueScrollDrag.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "game/shop/CreateItem.h"

namespace game {

void CatalogueScrollDrag::OnBeginDrag(const eng::PointerEventData& e) {
  auto* button = gameObject().GetComponent<CreateItem>();
  eng::ScrollRect* scroll = button ? button->_scrollRect.Get() : nullptr;
  if (!scroll || !scroll->isActiveAndEnabled() || !scroll->horizontal || !scroll->Scrollable(0)) return;
  glm::vec2 moved = e.position - e.pressPosition;
  if (std::fabs(moved.x) < sidewaysRatio * std::fabs(moved.y)) return;
  // This gesture is the row's: the button's drag handler, called next, finds itself unarmed.
  button->_startDragFirst = false;
  scroll_ = scroll;
  // From where the finger went down, so the row moves by all of the finger's way.
  eng::PointerEventData from = e;
  from.position = e.pressPosition;
  scroll->OnBeginDrag(from);
}

void CatalogueScrollDrag::OnDrag(const eng::PointerEventData& e) {
  if (eng::ScrollRect* scroll = scroll_.Get()) scroll->OnDrag(e);
}

void CatalogueScrollDrag::OnEndDrag(const eng::PointerEventData& e) {
  if (eng::ScrollRect* scroll = scroll_.Get()) scroll->OnEndDrag(e);
  scroll_.Reset();
}

void CatalogueScrollDrag::OnDisable() {
  if (eng::ScrollRect* scroll = scroll_.Get()) scroll->OnEndDrag({});
  scroll_.Reset();
}

}  // namespace game
