/*
 * Holds the parts of the shared panel code that do not depend on a panel or item type. The
 * templates in the header build on IsAlive and CloseAllPanels, while RotateItem and FreezeItem act
 * on the item's object directly.
 */
#include "game/panels/ItemPanel.h"

#include "engine/scene/Transform.h"
#include "game/items/GunFreeze.h"

namespace game {

bool IsAlive(const eng::Component* c) {
  if (!c || c->IsDestroying()) return false;
  // Destroying an object takes its children along, so the walk covers every ancestor up to the
  // root.
  for (const eng::Transform* t = &c->transform(); t; t = t->parent())
    if (t->gameObject().IsDestroying()) return false;
  return true;
}

void CloseAllPanels(const eng::Ref<OpenController>& openController) {
  if (OpenController* oc = openController.Get()) oc->CloseAll();
  else eng::Debug::LogError("The panel has no panel switcher (openController); the panels cannot be closed");
}

void RotateItem(eng::GameObject& item, int degrees) {
  eng::Transform& t = item.transform();
  // About the world's screen axis, applied on the outside, so a mirror about another axis stays.
  t.SetRotation(eng::QuatFromZ(float(degrees)) * t.rotation());
}

void FreezeItem(eng::GameObject& item, bool flag) {
  GunFreeze* freeze = item.GetComponent<GunFreeze>();
  if (!freeze) {
    eng::Debug::LogError(eng::LogText("\"", item.name, "\" has no GunFreeze: it cannot be frozen"));
    return;
  }
  freeze->Freeze(flag);
}

}  // namespace game
