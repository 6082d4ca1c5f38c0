/*
 * Turns what Box2D reports during a step into component callbacks after it. The contact listener
 * stores touches as events that hold slot handles, not pointers; Dispatch resolves them later and
 * drops an event whose collider has gone. The filter decides beforehand which pairs may touch, and
 * the destruction listener clears references to joints and fixtures that Box2D removed itself.
 * OnFixedStep calls Dispatch last, after the write-back, so handlers see the new poses.
 */
#include "engine/physics/PhysicsListeners.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace eng {

void PhysicsContactListener::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  uintptr_t ha = fa->GetUserData().pointer, hb = fb->GetUserData().pointer;
  if (!ha || !hb) return;
  if (fa->IsSensor() || fb->IsSensor()) {
    physics_.PushEvent(PhysicsWorld::ContactEvent(PhysicsWorld::EventType::TriggerEnter, ha, hb));
    return;
  }
  // The key uses only the slot indices, the low halves of the handles. A pair swept in step 10
  // stays listed until the sweep after step 13 (10 + 2 < 13), so its begins in steps 11 to 13 are
  // dropped here.
  if (!physics_.sweptPairs_.empty() &&
      physics_.SweptRecently(PhysicsWorld::PairKey(uint32_t(ha & 0xffffffffu), uint32_t(hb & 0xffffffffu))))
    return;  // the swept test reported this touch already
  PhysicsWorld::ContactEvent e(PhysicsWorld::EventType::CollisionBegin, ha, hb);
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
  for (int i = 0; i < e.pointCount; ++i) e.points[i] = wm.points[i];
  // Collision2D promises at least one contact, and GetContact falls back to index 0, so the
  // midpoint of the two mass centres stands in when the manifold has no points.
  if (e.pointCount == 0) {
    e.pointCount = 1;
    e.points[0] = 0.5f * (fa->GetBody()->GetWorldCenter() + fb->GetBody()->GetWorldCenter());
  }
  e.normal = wm.normal;
  // Box2D updates contacts before it solves them, so these are the velocities before the impact
  // changes them.
  e.velocityA = fa->GetBody()->GetLinearVelocity();
  e.velocityB = fb->GetBody()->GetLinearVelocity();
  physics_.PushEvent(e);
}

void PhysicsContactListener::EndContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  // Only triggers report an end; a solid touch that ends produces no event.
  if (!fa->IsSensor() && !fb->IsSensor()) return;
  uintptr_t ha = fa->GetUserData().pointer, hb = fb->GetUserData().pointer;
  if (!ha || !hb) return;
  physics_.PushEvent(PhysicsWorld::ContactEvent(PhysicsWorld::EventType::TriggerExit, ha, hb));
}

bool PhysicsContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // Called for every new pair of overlapping boxes, ignored pairs again and again: it reads only the
  // fixtures (the layer sits in the filter's category, see Collider2D::Rebuild).
  const b2Filter& fa = a->GetFilterData();
  const b2Filter& fb = b->GetFilterData();
  if (fa.maskBits == 0 || fb.maskBits == 0) return false;  // a body that touches nothing
  // A shared non-zero group settles the matter before layers and ignored pairs are looked at: both
  // 3 always collide, both -3 never do.
  if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0) return fa.groupIndex > 0;
  if (physics_.anyLayerIgnored_ && !physics_.LayersCollide(fa.categoryBits, fb.categoryBits)) return false;
  uintptr_t ha = a->GetUserData().pointer, hb = b->GetUserData().pointer;
  if (!ha || !hb) return true;
  uint32_t ia = uint32_t(ha & 0xffffffffu), ib = uint32_t(hb & 0xffffffffu);
  // categoryBits holds a layer number here, not a bit mask. With ignoredLayers 0x20 on one side
  // and layer 5 on the other, 0x20 >> 5 leaves 1 and the pair is refused; one side ignoring is
  // enough.
  if (((physics_.slots_[ia].ignoredLayers >> (fb.categoryBits & 31u)) & 1u) ||
      ((physics_.slots_[ib].ignoredLayers >> (fa.categoryBits & 31u)) & 1u))
    return false;
  if (physics_.ignoredPairs_.empty() && physics_.ignoredGroups_.empty()) return true;
  if (!physics_.ignoredGroups_.empty()) {
    uint32_t ga = physics_.slots_[ia].passGroup, gb = physics_.slots_[ib].passGroup;
    if (ga && gb && physics_.GroupsIgnored(ga, gb)) return false;
  }
  return physics_.ignoredPairs_.empty() || !physics_.PairIgnored(ia, ib);
}

void PhysicsDestructionListener::SayGoodbye(b2Joint* joint) {
  auto* j = static_cast<Joint2D*>(physics_.Resolve(joint->GetUserData().pointer, PhysicsWorld::SlotKind::Joint));
  // The component may hold a different joint by now; only the one being removed may be cleared.
  if (j && j->joint_ == joint) j->OnBox2DJointGone();
}

void PhysicsDestructionListener::SayGoodbye(b2Fixture* fixture) {
  if (Collider2D* c = physics_.ColliderOf(fixture)) std::erase(c->fixtures_, fixture);
}

// ---- Dispatch -------------------------------------------------------------

namespace {
// Logs a handler's exception so that the remaining listeners still hear the event.
template <class F>
void Guarded(const char* what, Component* c, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogError(LogText("Error in ", what, " on \"", c->gameObject().name, "\": ", e.what()));
  }
}

// The objects that hear about a collider's touches: its own, and its body's when that is another.
template <class F>
void ForEachListener(Collider2D& own, F&& f) {
  GameObject* first = &own.gameObject();
  Rigidbody2D* rb = own.attachedRigidbody();
  // Stays null when the body sits on the collider's own object, so its components are not told
  // twice.
  GameObject* second = rb && &rb->gameObject() != first ? &rb->gameObject() : nullptr;
  for (GameObject* go : {first, second}) {
    if (!go || go->IsDestroying()) continue;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < go->components().size(); ++i) {
      Component* c = go->components()[i].get();
      if (c->isActiveAndEnabled()) f(c);
    }
  }
}
}  // namespace

void PhysicsWorld::SendCollision(Collider2D& own, const Collision2D& c) {
  ForEachListener(own, [&](Component* comp) { Guarded("OnCollisionBegin", comp, [&] { comp->OnCollisionBegin(c); }); });
}

void PhysicsWorld::SendTrigger(Collider2D& own, Collider2D& other, bool enter) {
  Ref<Collider2D> otherRef(&other);
  ForEachListener(own, [&](Component* comp) {
    // An earlier listener may have destroyed the other collider, so this is checked before each
    // call.
    if (!otherRef) return;
    if (enter) Guarded("OnTriggerEnter", comp, [&] { comp->OnTriggerEnter(other); });
    else Guarded("OnTriggerExit", comp, [&] { comp->OnTriggerExit(other); });
  });
}

void PhysicsWorld::Dispatch() {
  if (events_.empty()) return;
  // Handlers may touch the physics (new bodies, ignored pairs, disabled colliders) and so add events:
  // those wait for the next step.
  dispatching_.swap(events_);
  events_.clear();
  Collision2D col;
  for (const ContactEvent& e : dispatching_) {
    auto* a = static_cast<Collider2D*>(Resolve(e.a, SlotKind::Collider));
    auto* b = static_cast<Collider2D*>(Resolve(e.b, SlotKind::Collider));
    if (!a || !b) continue;
    if (e.type != EventType::CollisionBegin) {
      bool enter = e.type == EventType::TriggerEnter;
      SendTrigger(*a, *b, enter);
      // The first handler may have removed the other collider's slot.
      if (Resolve(e.a, SlotKind::Collider) == a && Resolve(e.b, SlotKind::Collider) == b) SendTrigger(*b, *a, enter);
      continue;
    }
    for (int side = 0; side < 2; ++side) {
      Collider2D* own = side == 0 ? a : b;
      Collider2D* other = side == 0 ? b : a;
      // Handlers of side 0 may have freed either slot, so both handles are resolved again before
      // side 1.
      if (Resolve(e.a, SlotKind::Collider) != a || Resolve(e.b, SlotKind::Collider) != b) break;
      col.collider.Reset(other);
      col.rigidbody.Reset(other->attachedRigidbody());
      col.gameObject.Reset(&other->gameObject());
      col.ownCollider.Reset(own);
      col.ownRigidbody.Reset(own->attachedRigidbody());
      col.contacts.clear();
      // The event's normal points from a to b; each side gets it pointing towards itself.
      glm::vec2 n = side == 0 ? -ToGlm(e.normal) : ToGlm(e.normal);
      for (int i = 0; i < e.pointCount; ++i) col.contacts.push_back({ToGlm(e.points[i]), n});
      glm::vec2 vOwn = ToGlm(side == 0 ? e.velocityA : e.velocityB);
      glm::vec2 vOther = ToGlm(side == 0 ? e.velocityB : e.velocityA);
      // With a at (3, 0) and b at (-1, 0), a's side gets (-4, 0) and b's side (4, 0).
      col.relativeVelocity = vOther - vOwn;
      SendCollision(*own, col);
    }
  }
  // Clearing keeps the capacity, which the next swap hands back to events_.
  dispatching_.clear();
}

}  // namespace eng
