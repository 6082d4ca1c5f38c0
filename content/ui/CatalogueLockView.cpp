/*
 * Copies the button's lock flag to the overlay's active flag when the two differ, and does nothing
 * while either reference is empty.
 */
#include "content/ui/CatalogueLockView.h"

#include "engine/scene/GameObject.h"
#include "game/shop/CreateItem.h"

namespace content {

void CatalogueLockView::Refresh() {
  eng::GameObject* overlay = lockOverlay.Get();
  game::CreateItem* b = button.Get();
  if (!overlay || !b) return;
  if (overlay->activeSelf() != b->_isLock) overlay->SetActive(b->_isLock);
}

}  // namespace content
