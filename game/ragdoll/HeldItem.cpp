/*
 * Caps an item's weight and sets its drawing order while joints hold it, then puts both back. Hold
 * finds or adds the component and lists the joint. Each fixed step drops dead joints; when none is
 * left the component runs Restore and destroys itself.
 */
#include "game/ragdoll/HeldItem.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace game {

HeldItem& HeldItem::Hold(eng::Rigidbody2D& item, eng::FixedJoint2D& joint, float handMass) {
  eng::GameObject& go = item.gameObject();
  HeldItem* h = go.GetComponent<HeldItem>();
  if (!h) {
    h = go.AddComponent<HeldItem>();
    // Saved only with the first joint: when a second hand takes hold, the item may already be
    // lightened and its own mass would be lost.
    h->_ownMass = item.mass();
    h->_ownAutoMass = item.useAutoMass();
  }
  h->_joints.emplace_back(&joint);
  const float most = handMass * kHandsOfWeight;
  // A hand of 0.05 limits the item to 0.5. Another hand can lower the mass further but never
  // raises it.
  if (most > 0.f && item.mass() > most) {
    item.SetMass(most);
    h->_lightened = true;
  }
  return *h;
}

std::vector<eng::Rigidbody2D*> HeldItem::Hands() const {
  std::vector<eng::Rigidbody2D*> hands;
  for (const eng::Ref<eng::FixedJoint2D>& j : _joints)
    if (j && !j->isBroken())
      if (eng::Rigidbody2D* hand = j->attachedRigidbody()) hands.push_back(hand);
  return hands;
}

void HeldItem::DrawAt(int sortingOrder) {
  auto* sr = gameObject().GetComponent<eng::SpriteRenderer>();
  if (!sr) return;
  if (!_reordered) _ownOrder = sr->sortingOrder;
  _reordered = true;
  sr->sortingOrder = sortingOrder;
}

void HeldItem::KeepPose() {
  for (const eng::Ref<eng::FixedJoint2D>& j : _joints)
    if (eng::FixedJoint2D* joint = j.Get(); joint && !joint->isBroken()) joint->ResetRestAngle();
}

void HeldItem::OnFixedUpdate() {
  std::erase_if(_joints, [](const eng::Ref<eng::FixedJoint2D>& j) { return !j || j->isBroken(); });
  if (!_joints.empty()) return;
  Restore();
  Destroy();
}

void HeldItem::OnDestroy() {
  if (!gameObject().IsDestroying()) Restore();
}

void HeldItem::Restore() {
  if (_reordered) {
    _reordered = false;
    if (auto* sr = gameObject().GetComponent<eng::SpriteRenderer>()) sr->sortingOrder = _ownOrder;
  }
  if (!_lightened) return;
  // Cleared so that a later call from OnDestroy does not overwrite a mass set since.
  _lightened = false;
  auto* rb = gameObject().GetComponent<eng::Rigidbody2D>();
  if (!rb) return;
  if (_ownAutoMass) rb->SetUseAutoMass(true);
  else rb->SetMass(_ownMass);
}

}  // namespace game
