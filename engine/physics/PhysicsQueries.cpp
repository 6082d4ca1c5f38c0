// The layer matrix, ignored pairs and the overlap and ray queries of PhysicsWorld.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {
// Guards the shifts below: shifting a 32-bit value by a negative count or by 32 and more is
// undefined in C++.
bool ValidLayer(int l) { return l >= 0 && l < 32; }
// Objects on a layer outside 0..31 are treated as on the default layer.
bool InMask(uint32_t mask, int layer) { return (mask >> (ValidLayer(layer) ? layer : 0)) & 1u; }

// Adapts Box2D's callback to a lambda. Returning true from test asks for the next fixture, false
// would end the query.
struct CollectQuery : b2QueryCallback {
  const PhysicsWorld* physics;
  std::function<bool(b2Fixture*)> test;
  bool ReportFixture(b2Fixture* f) override { return test(f); }
};
}  // namespace

// Bit b in the mask of layer a is set when the two collide. Layers out of range are not in the
// matrix and count as colliding.
bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return true;
  return (layerMasks_[a] >> b) & 1u;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Debug::LogError(LogText("IgnoreLayerCollision: layers must be 0 to 31 (got ", a, " and ", b, ")"));
    return;
  }
  if (ignore) {
    // Both rows change together so the matrix stays symmetric: ignoring 3 and 5 clears bit 5 in
    // row 3 and bit 3 in row 5.
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  } else {
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  }
  // Worked out from all rows, because restoring one pair says nothing about the others. While it
  // is false the contact filter skips the matrix.
  anyLayerIgnored_ = false;
  for (uint32_t m : layerMasks_) anyLayerIgnored_ |= m != ~0u;
  // The layer the fixtures were built with counts here, as that is what the filter reads.
  for (Collider2D* c : colliders_)
    if (c->builtLayer_ == a || c->builtLayer_ == b) c->Refilter();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return !LayersCollide(a, b);
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const { return ValidLayer(layer) ? layerMasks_[layer] : ~0u; }

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (!a.handle_ || !b.handle_) {
    Debug::LogError("IgnoreCollision: both colliders must have been enabled in a world with physics");
    return;
  }
  // This also keeps a collider out of its own ignoredWith_ list, which ForgetPairsOf relies on
  // while it walks that list and erases from those of the partners.
  if (&a == &b) return;
  uint32_t ia = a.slotIndex(), ib = b.slotIndex();
  uint64_t key = PairKey(ia, ib);
  if (ignore) {
    // Stopping when nothing changed keeps duplicates out of the ignoredWith_ lists and spares the
    // contacts a needless recheck.
    if (!ignoredPairs_.Insert(key)) return;
    a.ignoredWith_.push_back(ib);
    b.ignoredWith_.push_back(ia);
  } else {
    if (!ignoredPairs_.Erase(key)) return;
    std::erase(a.ignoredWith_, ib);
    std::erase(b.ignoredWith_, ia);
  }
  // One side is enough: every contact of the pair involves it. A pair that starts ignoring each other
  // only needs its current contact dropped; looking for new pairs (Refilter) would have Box2D walk the
  // contact lists of everything that overlaps, which in a heap is most of a step.
  if (ignore) a.RecheckContacts();
  else a.Refilter();
}

bool PhysicsWorld::GroupsIgnored(uint32_t a, uint32_t b) const { return ignoredGroups_.Contains(PairKey(a, b)); }

void PhysicsWorld::IgnoreGroupCollision(uint32_t a, uint32_t b, bool ignore) {
  if (a == 0 || b == 0) {
    Debug::LogError("IgnoreGroupCollision: group 0 is no group; give the colliders a group first (SetPassGroup)");
    return;
  }
  uint64_t key = PairKey(a, b);
  // Insert and Erase both return false when the set already was as asked, so there are no contacts
  // to update.
  if (ignore ? !ignoredGroups_.Insert(key) : !ignoredGroups_.Erase(key)) return;
  for (Collider2D* c : colliders_) {
    // Each affected pair has a member in group a, so group b need not be visited. The two may be
    // equal, which makes the members of one group ignore each other.
    if (c->passGroup_ != a) continue;
    if (ignore) c->RecheckContacts();
    else c->Refilter();
  }
}

bool PhysicsWorld::GetIgnoreGroupCollision(uint32_t a, uint32_t b) const {
  if (a == 0 || b == 0) return false;
  return GroupsIgnored(a, b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
  if (!a.handle_ || !b.handle_) return false;
  return PairIgnored(a.slotIndex(), b.slotIndex());
}

// Pairs are keyed by slot index, so any left behind would apply to another collider if the index
// were given out again.
void PhysicsWorld::ForgetPairsOf(Collider2D& c) {
  uint32_t me = c.slotIndex();
  for (uint32_t other : c.ignoredWith_) {
    ignoredPairs_.Erase(PairKey(me, other));
    // The kind is checked before the cast because slots also hold joints.
    if (other < slots_.size() && slots_[other].kind == SlotKind::Collider)
      std::erase(static_cast<Collider2D*>(slots_[other].owner)->ignoredWith_, me);
  }
  c.ignoredWith_.clear();
}

// ---- Queries --------------------------------------------------------------

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(const glm::vec2& center, float radius, uint32_t mask) {
  return OverlapCircleAll(center, radius, mask, queriesHitTriggers);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(const glm::vec2& center, float radius, uint32_t mask,
                                                        bool includeTriggers) {
  std::vector<Collider2D*> out;
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius) || radius < 0) return out;
  FlushPending();
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  // A radius of zero is allowed and becomes a tiny circle, while a negative one has already
  // returned an empty list.
  circle.m_radius = std::max(radius, 1e-4f);
  // The circle's centre is already in world units, so it needs no transform of its own.
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box{circle.m_p - b2Vec2(circle.m_radius, circle.m_radius), circle.m_p + b2Vec2(circle.m_radius, circle.m_radius)};
  CollectQuery q;
  q.physics = this;
  q.test = [&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (!c || !InMask(mask, c->gameObject().layer) || (!includeTriggers && f->IsSensor())) return true;
    // A collider can own several fixtures, and it must appear in the result only once.
    if (std::find(out.begin(), out.end(), c) != out.end()) return true;
    // A shape such as a chain has several children; one that overlaps is enough.
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
      if (b2TestOverlap(f->GetShape(), i, &circle, 0, f->GetBody()->GetTransform(), identity)) {
        out.push_back(c);
        break;
      }
    return true;
  };
  // The tree works with enlarged boxes and may report fixtures that do not touch the circle, hence
  // the exact test in the callback.
  world_->QueryAABB(&q, box);
  return out;
}

// Returns the first collider the query came across, which need not be the nearest.
Collider2D* PhysicsWorld::OverlapCircle(const glm::vec2& center, float radius, uint32_t mask) {
  auto all = OverlapCircleAll(center, radius, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(const glm::vec2& point, uint32_t mask) {
  return OverlapPointAll(point, mask, queriesHitTriggers);
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(const glm::vec2& point, uint32_t mask, bool includeTriggers) {
  std::vector<Collider2D*> out;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return out;
  FlushPending();
  b2Vec2 p = ToB2(point);
  // This small box only finds candidates; TestPoint then decides with the exact point.
  b2AABB box{p - b2Vec2(1e-4f, 1e-4f), p + b2Vec2(1e-4f, 1e-4f)};
  CollectQuery q;
  q.physics = this;
  q.test = [&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (!c || !InMask(mask, c->gameObject().layer) || (!includeTriggers && f->IsSensor())) return true;
    if (f->TestPoint(p) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return true;
  };
  world_->QueryAABB(&q, box);
  return out;
}

Collider2D* PhysicsWorld::OverlapPoint(const glm::vec2& point, uint32_t mask) {
  auto all = OverlapPointAll(point, mask);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D PhysicsWorld::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance, uint32_t mask) {
  RaycastHit2D hit;
  float len = glm::length(direction);
  // Written as negated comparisons so that NaN is rejected too. An infinite distance passes and is
  // cut to a finite length next, which keeps the end point finite.
  if (!(len > 0) || !std::isfinite(len) || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y))
    return hit;
  distance = std::min(distance, 1e6f);
  FlushPending();
  struct Ray : b2RayCastCallback {
    PhysicsWorld* physics;
    uint32_t mask;
    bool triggers;
    RaycastHit2D* hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      Collider2D* c = physics->ColliderOf(f);
      // In a Box2D ray cast, -1 means to ignore this fixture and go on with the ray unchanged.
      if (!c || !InMask(mask, c->gameObject().layer) || (!triggers && f->IsSensor())) return -1;
      hit->collider = c;
      hit->point = ToGlm(p);
      hit->normal = ToGlm(n);
      hit->fraction = fraction;
      // Returning the fraction shortens the ray to this hit, so a later report can only be as near
      // or nearer and the last one written is the closest. After a hit at 0.6, one at 0.2 replaces
      // it and one at 0.8 is no longer reported.
      return fraction;
    }
  } ray;
  ray.physics = this;
  ray.mask = mask;
  ray.triggers = queriesHitTriggers;
  ray.hit = &hit;
  b2Vec2 a = ToB2(origin);
  // The direction need not have unit length: (3, 4) with distance 10 is divided by 5 and gives an
  // end point (6, 8) away from the origin.
  b2Vec2 b = ToB2(origin + direction / len * distance);
  world_->RayCast(&ray, a, b);
  // The fraction is a share of the capped length, so 0.25 along a ray of 10 gives a distance of
  // 2.5.
  hit.distance = hit.fraction * distance;
  return hit;
}

}  // namespace eng
