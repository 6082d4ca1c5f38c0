/*
 * Turns a collider component into Box2D fixtures and keeps them in step with its scene object.
 * Enabling takes a slot in the physics world, registers and attaches, either to the nearest
 * Rigidbody2D at or above the object or to a static body made here. Rebuild then maps the
 * subclass's local points into the body's frame through a sink and makes one fixture per accepted
 * piece. Each fixture carries the slot handle as user data, which is how a contact is matched to
 * its collider. Disabling detaches but keeps the slot; destruction gives it back.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/MassGuard.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {

bool Finite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero when the three lie
// on a line.
float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Box2D asserts on polygons it cannot hull; check first with the same welding distance and ask for a
// real area, so bad sizes end as a warning instead of a crash or a silent unit box.
bool UsableConvex(const b2Vec2* in, int n) {
  if (n < 3 || n > b2_maxPolygonVertices) return false;
  b2Vec2 pts[b2_maxPolygonVertices];
  int m = 0;
  // With Box2D's usual slop of 0.005, points closer than 0.0025 count as one, so a box squeezed to
  // a sliver may fall below three points here.
  const float weld = 0.5f * b2_linearSlop;
  for (int i = 0; i < n; ++i) {
    if (!Finite(in[i])) return false;
    bool unique = true;
    for (int j = 0; j < m && unique; ++j) unique = b2DistanceSquared(in[i], pts[j]) >= weld * weld;
    if (unique) pts[m++] = in[i];
  }
  if (m < 3) return false;
  for (int i = 1; i < m; ++i)  // insertion sort by x, then y (at most 8 points)
    for (int j = i; j > 0 && (pts[j].x < pts[j - 1].x || (pts[j].x == pts[j - 1].x && pts[j].y < pts[j - 1].y)); --j)
      std::swap(pts[j], pts[j - 1]);
  b2Vec2 hull[2 * b2_maxPolygonVertices];
  int k = 0;
  // Lower half of a monotone chain hull. Popping on zero as well drops points in the middle of an
  // edge: of (0,0), (1,0), (2,0) only the two ends stay.
  for (int i = 0; i < m; ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Upper half, walking back from the point before the rightmost one, which is already in. The
  // floor t keeps the pops from eating into the finished lower half.
  for (int i = m - 2, t = k + 1; i >= 0; --i) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The walk back ends on the starting point, so the last entry repeats the first.
  --k;
  if (k < 3) return false;
  float area = 0;
  for (int i = 0; i < k; ++i) area += b2Cross(hull[i], hull[(i + 1) % k]);
  // The hull runs counterclockwise, so its area is positive. With a slop of 0.005 the limit is
  // 0.000025: a box of 0.005 by 0.004 keeps four corners but has only 0.00002 and fails.
  return 0.5f * area > b2_linearSlop * b2_linearSlop;
}

// Box2D keeps a contact's "look at me again" flag to itself (its own Refilter sets it and also has
// the broad phase look for new pairs, which is the costly half). A pointer to the member, taken
// through a derived class as the language allows, reaches it without touching Box2D's objects.
struct ContactFlags : b2Contact {
  static constexpr void (b2Contact::*kFlagForFiltering)() = &ContactFlags::FlagForFiltering;
};

}  // namespace

// The columns are the images of the two axes, so turning or mirroring leaves their lengths alone;
// a scale of (2, 3) gives 3.
float ShapeTransform2D::MaxScale() const { return std::max(glm::length(m[0]), glm::length(m[1])); }

// Compares each entry by absolute difference, so rounding noise in a recomputed transform does not
// cause a rebuild.
bool ShapeTransform2D::Near(const ShapeTransform2D& o) const {
  const float eps = 1e-5f;
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 2; ++r)
      if (std::fabs(m[c][r] - o.m[c][r]) > eps) return false;
  return std::fabs(t.x - o.t.x) <= eps && std::fabs(t.y - o.t.y) <= eps;
}

// Points are mapped before they are tested, so a good local polygon is still dropped when the
// object's scale flattens it.
void Collider2D::ShapeSink::Polygon(const glm::vec2* points, int count) {
  if (count < 3 || count > b2_maxPolygonVertices) {
    owner_->Warn("a polygon piece needs 3 to 8 points; the piece was left out");
    return;
  }
  b2Vec2 pts[b2_maxPolygonVertices];
  for (int i = 0; i < count; ++i) pts[i] = ToB2(toBody_->Apply(points[i]));
  if (!UsableConvex(pts, count)) {
    owner_->Warn("the shape has no area or its size is not a number; it was left out");
    return;
  }
  b2PolygonShape s;
  // Set finds the hull itself, so the winding that a mirrored object reverses does not matter.
  s.Set(pts, count);
  polygons_.push_back(s);
}

// A radius of 0.5 under a scale of (2, 3) becomes 1.5; the shape stays a circle and never turns
// into an ellipse.
void Collider2D::ShapeSink::Circle(const glm::vec2& center, float radius) {
  b2Vec2 c = ToB2(toBody_->Apply(center));
  float r = std::fabs(radius) * toBody_->MaxScale();
  if (!Finite(c) || !std::isfinite(r) || r < b2_linearSlop) {
    owner_->Warn("the circle's radius is too small or not a number; it was left out");
    return;
  }
  b2CircleShape s;
  s.m_p = c;
  s.m_radius = r;
  circles_.push_back(s);
}

// Finishes whatever OnDisable and OnDestroy have not done; the cleared flag and handle keep either
// half from running twice. Detach goes first because it still writes to the slot.
Collider2D::~Collider2D() {
  if (!physics_) return;
  if (registered_) {
    Detach();
    physics_->RemoveCollider(this);
    registered_ = false;
  }
  if (handle_) {
    physics_->ForgetPairsOf(*this);
    physics_->FreeSlot(handle_);
    handle_ = 0;
  }
}

void Collider2D::Warn(const char* what) const {
  Debug::LogWarning(LogText("Collider on \"", gameObject().name, "\": ", what));
}

void Collider2D::OnEnable() {
  if (!physics_) physics_ = world().GetSystem<PhysicsWorld>();
  if (!physics_) {
    Debug::LogError(LogText("Collider on \"", gameObject().name,
                            "\" has no physics: add world.AddSystem<PhysicsWorld>() before making colliders"));
    return;
  }
  if (!handle_) {
    handle_ = physics_->AllocSlot(this, PhysicsWorld::SlotKind::Collider);
    // SetPassGroup can only store the group while there is no slot, so it is copied over here.
    physics_->slots_[slotIndex()].passGroup = passGroup_;
  }
  if (!registered_) physics_->AddCollider(this);
  // Must be set before Attach, which returns at once for an unregistered collider. The handle must
  // exist by then too, since Rebuild writes it into the fixtures.
  registered_ = true;
  Attach();
}

void Collider2D::OnDisable() {
  if (!physics_ || !registered_) return;
  Detach();
  physics_->RemoveCollider(this);
  registered_ = false;
}

// Gives back only the slot; the fixtures go in OnDisable or, if still there, in the destructor.
void Collider2D::OnDestroy() {
  if (!physics_) return;
  if (handle_) {
    physics_->ForgetPairsOf(*this);
    physics_->FreeSlot(handle_);
    handle_ = 0;
  }
}

void Collider2D::Attach() {
  pendingAttach_ = false;
  if (!registered_ || body_) return;
  Rigidbody2D* rb = nullptr;
  // Starts at the collider's own object and climbs. The break leaves only the component loop; the
  // outer loop stops because rb is set.
  for (Transform* t = &transform(); t && !rb; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* r = dynamic_cast<Rigidbody2D*>(comp.get()); r && !r->IsDestroying() && r->physics_ == physics_) {
        rb = r;
        break;
      }
  if (rb) {
    if (!rb->body_) return;  // the body adopts this collider when it is first enabled
    rigidbody_ = rb;
    body_ = rb->body_;
    rb->AttachCollider(this);
  } else {
    Pose2D pose = DecomposePose2D(transform().localToWorldMatrix());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(pose.position);
    def.angle = glm::radians(pose.angleDeg);
    // Box2D asserts on a body whose position or angle is not finite.
    if (!Finite(def.position) || !std::isfinite(def.angle)) {
      Warn("its object has an invalid pose; the collider was placed at the origin");
      def.position.SetZero();
      def.angle = 0;
    }
    ownBody_ = physics_->world_->CreateBody(&def);
    body_ = ownBody_;
  }
  // FilterData reads this layer during Rebuild, so it is taken first.
  builtLayer_ = gameObject().layer;
  physics_->slots_[slotIndex()].ignoredLayers = rigidbody_ ? rigidbody_->ignoredLayers() : 0u;
  Rebuild();
}

// The order matters: fixtures go while body_ is still known, then the Rigidbody2D drops the
// collider and works out its mass without it, and a static body of our own goes last.
void Collider2D::Detach() {
  DestroyFixtures();
  if (rigidbody_) {
    rigidbody_->DetachCollider(this);
    rigidbody_->ApplyMass();
    rigidbody_ = nullptr;
  }
  if (physics_ && handle_) physics_->slots_[slotIndex()].ignoredLayers = 0;
  if (ownBody_ && physics_) physics_->world_->DestroyBody(ownBody_);
  ownBody_ = nullptr;
  body_ = nullptr;
  // Takes the pointer out of the world's waiting list, so it cannot outlive this collider there.
  if (pendingAttach_ && physics_) std::erase(physics_->pendingAttach_, this);
  pendingAttach_ = false;
}

void Collider2D::DestroyFixtures() {
  // Box2D works the mass out again after each fixture goes; half a shape can make it abort.
  if (body_ && !fixtures_.empty())
    WithoutMassUpdates(body_, [&] {
      for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    });
  fixtures_.clear();
}

// Takes a world point relative to the body's position and turns it back by the body's angle. For a
// body at (2, 0) turned 90 degrees, the world point (2, 1) becomes (1, 0). Scale stays in the map
// because Box2D bodies have none.
ShapeTransform2D Collider2D::ComputeToBody() const {
  glm::mat4 m = transform().localToWorldMatrix();
  if (!followsObjectScale_) m = WithoutScale(m);
  b2Transform bx = body_->GetTransform();
  glm::mat2 inv(bx.q.c, -bx.q.s, bx.q.s, bx.q.c);  // columns of the inverse rotation
  ShapeTransform2D a;
  a.m = inv * glm::mat2(glm::vec2(m[0]), glm::vec2(m[1]));
  a.t = inv * (glm::vec2(m[3]) - ToGlm(bx.p));
  return a;
}

// Setters may call this at any time: without a body it does nothing, and Attach later builds from
// the stored values.
void Collider2D::Rebuild() {
  if (!registered_ || !body_) return;
  DestroyFixtures();
  builtWith_ = ComputeToBody();
  ShapeSink sink;
  sink.toBody_ = &builtWith_;
  sink.owner_ = this;
  BuildShapes(sink);
  b2FixtureDef def;
  // Made without density (no mass update per piece); the density and the mass follow once below.
  def.density = 0.f;
  def.friction = material_.friction;
  def.restitution = material_.bounciness;
  def.isSensor = trigger_;
  def.userData.pointer = handle_;
  def.filter = FilterData();
  // CreateFixture copies the shape, so the sink may go at the end of this call. If the sink
  // dropped every piece, the collider stays attached with no fixtures.
  for (auto& s : sink.polygons_) {
    def.shape = &s;
    fixtures_.push_back(body_->CreateFixture(&def));
  }
  for (auto& s : sink.circles_) {
    def.shape = &s;
    fixtures_.push_back(body_->CreateFixture(&def));
  }
  if (rigidbody_) {
    // SetDensity does not update the body's mass; ApplyMass does, once for all pieces.
    for (b2Fixture* f : fixtures_) f->SetDensity(density_);
    rigidbody_->thickness_ = -1;
    rigidbody_->ApplyMass();
  }
}

void Collider2D::SyncFromTransform() {
  if (!body_) return;
  if (transform().physicsDirty) {
    // The static body moves before the comparison below. A plain move or turn then leaves the map
    // unchanged, and only a new scale or shape of the transform leads to a rebuild.
    if (ownBody_) {
      Pose2D pose = DecomposePose2D(transform().localToWorldMatrix());
      b2Vec2 p = ToB2(pose.position);
      float a = glm::radians(pose.angleDeg);
      if (Finite(p) && std::isfinite(a)) ownBody_->SetTransform(p, a);
    }
    if (!ComputeToBody().Near(builtWith_)) Rebuild();
  }
  if (gameObject().layer != builtLayer_) {
    builtLayer_ = gameObject().layer;
    Refilter();
  }
}

b2Filter Collider2D::FilterData() const {
  // The contact filter reads these two, nothing else: the layer as the category, and a mask of zero
  // for a body that touches nothing.
  b2Filter filter;
  // Stores the layer's number, not a bit: layer 5 gives 5, not 32. Sixteen bits could not hold a
  // bit for each of 32 layers. A layer outside 0 to 31 counts as 0.
  filter.categoryBits = uint16(builtLayer_ >= 0 && builtLayer_ < 32 ? builtLayer_ : 0);
  filter.maskBits = rigidbody_ && !rigidbody_->collisionsEnabled() ? 0 : 0xFFFF;
  return filter;
}

// Uses builtLayer_, so a caller reacting to a layer change must update that first.
void Collider2D::Refilter() {
  if (physics_ && handle_) physics_->slots_[slotIndex()].ignoredLayers = rigidbody_ ? rigidbody_->ignoredLayers() : 0u;
  b2Filter filter = FilterData();
  for (b2Fixture* f : fixtures_) {
    b2Filter now = f->GetFilterData();
    filter.groupIndex = now.groupIndex;
    f->SetFilterData(filter);  // also refilters: contacts the new filter rejects go at the next step
  }
}

void Collider2D::RecheckContacts() {
  if (!body_ || fixtures_.empty()) return;
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    // The body's list also holds contacts of other colliders on the same body; the handle test
    // skips those.
    b2Fixture* mine = c->GetFixtureA()->GetBody() == body_ ? c->GetFixtureA() : c->GetFixtureB();
    if (mine->GetUserData().pointer == handle_) (c->*ContactFlags::kFlagForFiltering)();
  }
}

void Collider2D::SetPassGroup(uint32_t group) {
  if (group == passGroup_) return;
  passGroup_ = group;
  if (physics_ && handle_) physics_->slots_[slotIndex()].passGroup = group;
  // The full refilter is needed because leaving an ignored group can allow pairs that have no
  // contact yet.
  Refilter();
}

void Collider2D::SetFollowsObjectScale(bool on) {
  if (followsObjectScale_ == on) return;
  followsObjectScale_ = on;
  Rebuild();
}

void Collider2D::SetIsTrigger(bool on) {
  if (trigger_ == on) return;
  trigger_ = on;
  for (b2Fixture* f : fixtures_) f->SetSensor(on);
}

void Collider2D::SetOffset(const glm::vec2& o) {
  offset_ = o;
  Rebuild();
}

void Collider2D::SetDensity(float d) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(d >= 0) || !std::isfinite(d)) {
    Warn("a density must be zero or more; it was kept");
    return;
  }
  density_ = d;
  if (!rigidbody_) return;
  for (b2Fixture* f : fixtures_) f->SetDensity(d);
  rigidbody_->ApplyMass();
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& m) {
  material_ = m;
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
  }
  // Touches already under way keep the values they began with unless refreshed.
  if (body_)
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
      // Mixes the two fixtures' values again; by Box2D's usual rule frictions of 0.4 and 0.9 give
      // 0.6. Contacts of other colliders on the body are refreshed as well.
      e->contact->ResetFriction();
      e->contact->ResetRestitution();
    }
}

bool Collider2D::OverlapPoint(const glm::vec2& point) const {
  b2Vec2 p = ToB2(point);
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(p)) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  if (!body_ || !other.body_) return false;
  for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    const b2Contact* c = e->contact;
    // A contact exists as soon as the two bounding boxes overlap, so its presence alone does not
    // mean touching.
    if (!c->IsTouching()) continue;
    uintptr_t ha = const_cast<b2Contact*>(c)->GetFixtureA()->GetUserData().pointer;
    uintptr_t hb = const_cast<b2Contact*>(c)->GetFixtureB()->GetUserData().pointer;
    if ((ha == handle_ && hb == other.handle_) || (hb == handle_ && ha == other.handle_)) return true;
  }
  return false;
}

float Collider2D::Distance(const glm::vec2& point) const {
  float best = std::numeric_limits<float>::infinity();
  const b2Vec2 p = ToB2(point);
  b2DistanceProxy at;
  at.m_vertices = &p;
  at.m_count = 1;
  at.m_radius = 0.f;
  b2Transform identity;
  identity.SetIdentity();
  for (b2Fixture* f : fixtures_)
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2DistanceInput in;
      in.proxyA.Set(f->GetShape(), i);
      in.proxyB = at;
      in.transformA = f->GetBody()->GetTransform();
      in.transformB = identity;
      // Box2D holds a circle as a point with a radius, so without this the distance would run to
      // its centre. With radius 0.5, a point 2 from the centre gives 1.5. Polygons have a thin
      // skin that shortens theirs slightly.
      in.useRadii = true;
      b2SimplexCache cache;
      // b2Distance reads the cache as a starting guess; zero means there is none.
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &in);
      best = std::min(best, out.distance);
    }
  return best;
}

Bounds2D Collider2D::bounds() const {
  Bounds2D b;
  b.min = b.max = glm::vec2(transform().position());
  bool any = false;
  for (b2Fixture* f : fixtures_)
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
      // The first box replaces the object's position instead of growing from it, or an offset
      // shape would get a box stretched to the object.
      if (!any) {
        b.min = ToGlm(a.lowerBound);
        b.max = ToGlm(a.upperBound);
        any = true;
      } else {
        b.min = glm::min(b.min, ToGlm(a.lowerBound));
        b.max = glm::max(b.max, ToGlm(a.upperBound));
      }
    }
  return b;
}

}  // namespace eng
