#include "engine/physics/PhysicsSweep.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// True when a joint between the two bodies says they must not touch.
bool JointedWithoutCollision(const b2Body& a, const b2Body& b) {
  for (const b2JointEdge* e = a.GetJointList(); e; e = e->next)
    if (e->other == &b && !e->joint->GetCollideConnected()) return true;
  return false;
}

struct SweepQuery : b2QueryCallback {
  b2Body* mover = nullptr;
  bool bullet = false;
  std::vector<b2Fixture*>* found = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    b2Body* other = f->GetBody();
    if (other == mover || f->IsSensor()) return true;
    if (!bullet && other->GetType() != b2_staticBody) return true;
    found->push_back(f);
    return true;
  }
};

}  // namespace

float BodyThickness(const b2Body& body) {
  b2AABB box;
  bool any = false;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, b2Transform(b2Vec2(0, 0), b2Rot(0)), i);
      if (any) box.Combine(a);
      else box = a;
      any = true;
    }
  }
  if (!any) return 0;
  b2Vec2 e = box.upperBound - box.lowerBound;
  return std::min(e.x, e.y);
}

void SweepFastBodies(b2World& world, float dt, const std::vector<SweepCandidate>& candidates, b2ContactFilter& filter,
                     std::vector<SweepHit>& hits) {
  thread_local std::vector<b2Fixture*> found;
  for (const SweepCandidate& c : candidates) {
    b2Body* body = c.body;
    if (!body || !body->IsEnabled() || body->GetType() != b2_dynamicBody) continue;
    b2Vec2 end = body->GetPosition();
    bool capped = false;
    b2Vec2 fullVelocity;
    // Box2D scales a too-fast velocity down to exactly its cap after solving contacts; a bullet that
    // left the step at the cap was only slowed by it: carry it at its own speed (gravity included).
    if (c.bullet && dt * c.startVelocity.Length() > b2_maxTranslation &&
        dt * body->GetLinearVelocity().Length() > 0.999f * b2_maxTranslation) {
      fullVelocity = c.startVelocity + (dt * body->GetGravityScale()) * world.GetGravity();
      end = c.startPosition + dt * fullVelocity;
      capped = true;
    }
    b2Vec2 d = end - c.startPosition;
    float dist = d.Length();
    if (!(dist > c.thickness) || !std::isfinite(dist)) continue;

    // The box the body swept through: its boxes now, moved to the start and to the end.
    b2Vec2 toStart = c.startPosition - body->GetPosition();
    b2Vec2 toEnd = end - body->GetPosition();
    b2AABB swept;
    bool any = false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor()) continue;
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        b2AABB now = f->GetAABB(i);
        b2AABB a{now.lowerBound + toStart, now.upperBound + toStart};
        b2AABB b{now.lowerBound + toEnd, now.upperBound + toEnd};
        a.Combine(b);
        if (any) swept.Combine(a);
        else swept = a;
        any = true;
      }
    }
    if (!any) continue;
    found.clear();
    SweepQuery q;
    q.mover = body;
    q.bullet = c.bullet;
    q.found = &found;
    world.QueryAABB(&q, swept);

    b2Transform start(c.startPosition, b2Rot(c.startAngle));
    SweepHit best;
    best.fraction = 2;
    for (b2Fixture* other : found) {
      if (JointedWithoutCollision(*body, *other->GetBody())) continue;
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor() || !filter.ShouldCollide(f, other)) continue;
        for (int32 ci = 0; ci < f->GetShape()->GetChildCount(); ++ci)
          for (int32 oi = 0; oi < other->GetShape()->GetChildCount(); ++oi) {
            b2ShapeCastInput in;
            in.proxyA.Set(other->GetShape(), oi);
            in.proxyB.Set(f->GetShape(), ci);
            in.transformA = other->GetBody()->GetTransform();
            in.transformB = start;
            in.translationB = d;
            b2ShapeCastOutput out;
            if (b2ShapeCast(&out, &in) && out.lambda < best.fraction) {
              best.body = body;
              best.fixture = f;
              best.otherFixture = other;
              best.point = out.point;
              best.normal = out.normal;
              best.fraction = out.lambda;
            }
          }
      }
    }
    if (capped) {
      body->SetLinearVelocity(fullVelocity);
      if (!best.body) body->SetTransform(end, body->GetAngle());
    }
    if (!best.body) continue;
    // The mover came from the side the normal must point to.
    if (b2Dot(best.normal, d) > 0) best.normal = -best.normal;
    // The cast stops where the shapes' skins just overlap, so the next step starts with a touch that
    // Box2D resolves, not with a gap or a deep overlap.
    body->SetTransform(c.startPosition + best.fraction * d, body->GetAngle());
    hits.push_back(best);
  }
}

}  // namespace eng
