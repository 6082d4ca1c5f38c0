#pragma once
// The base of the 2D colliders: a shape on a scene object that belongs to the nearest body at or above
// it (or, with none, to a static body of its own). The shape follows the object's world scale, mirror
// included, relative to the body.
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

/// A linear map plus a shift from a collider's local points into its body's frame.
struct ShapeTransform2D {
  glm::mat2 m{1.f};
  glm::vec2 t{0.f};
  /// The image of a point.
  glm::vec2 Apply(const glm::vec2& p) const { return m * p + t; }
  /// The largest stretch the map gives a length (used for radii).
  float MaxScale() const;
  /// True when both maps agree within a small tolerance.
  bool Near(const ShapeTransform2D& o) const;
};

/// An axis-aligned world box.
struct Bounds2D {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};
  glm::vec2 center() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  /// A trigger reports enter and leave but does not push anything.
  bool isTrigger() const { return trigger_; }
  void SetIsTrigger(bool on);
  /// Whether the shape grows and shrinks with its object's world scale (true at first). When false its
  /// dimensions and offset are world units, turned and mirrored with the object but never scaled.
  bool followsObjectScale() const { return followsObjectScale_; }
  void SetFollowsObjectScale(bool on);
  /// Shift of the shape in the object's local space.
  const glm::vec2& offset() const { return offset_; }
  void SetOffset(const glm::vec2& o);
  /// Mass per unit area (1 at first); counts towards the body's mass unless that is set explicitly.
  float density() const { return density_; }
  void SetDensity(float d);
  /// Friction and bounciness (0.4 and 0 at first).
  const PhysicsMaterial2D& material() const { return material_; }
  void SetMaterial(const PhysicsMaterial2D& m);
  float friction() const { return material_.friction; }
  void SetFriction(float f) { SetMaterial({f, material_.bounciness}); }
  float bounciness() const { return material_.bounciness; }
  void SetBounciness(float b) { SetMaterial({material_.friction, b}); }

  /// The pass-through group (0, none, at first). Colliders of two groups that PhysicsWorld::IgnoreGroupCollision
  /// was told about never touch: one rule for whole sets of colliders (a ragdoll and another) instead of a
  /// pair per two colliders. The numbers are the caller's; give one number to one set of colliders only.
  uint32_t passGroup() const { return passGroup_; }
  /// Moves the collider to another group; its contacts are looked at again at the next step.
  void SetPassGroup(uint32_t group);

  /// The body this collider belongs to, or nullptr for a collider without one.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  /// True when the shape contains the world point.
  bool OverlapPoint(const glm::vec2& point) const;
  /// How far the world point lies from the shape, in world units (0 on or inside it); infinite when
  /// the collider has no shape.
  float Distance(const glm::vec2& point) const;
  /// True when this collider touches the other right now.
  bool IsTouching(const Collider2D& other) const;
  /// The world box around the shape (empty at the object's position when there is no shape).
  Bounds2D bounds() const;
  /// The Box2D fixtures that make the shape (one for most shapes, several for a concave polygon).
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Shapes in the body's frame that a subclass emits from its own dimensions.
  class ShapeSink {
   public:
    /// A convex polygon of 3 to 8 points (any winding); a degenerate one is dropped with a warning.
    void Polygon(const glm::vec2* points, int count);
    /// A circle.
    void Circle(const glm::vec2& center, float radius);

   private:
    friend class Collider2D;
    const ShapeTransform2D* toBody_ = nullptr;
    std::vector<b2PolygonShape> polygons_;
    std::vector<b2CircleShape> circles_;
    const Collider2D* owner_ = nullptr;
  };
  /// Emits the shape through the sink; points are in the object's local space (the sink maps them).
  virtual void BuildShapes(ShapeSink& out) const = 0;
  /// Rebuilds the fixtures after a dimension changed.
  void Rebuild();
  /// Writes a warning naming this collider's object.
  void Warn(const char* what) const;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  friend class PhysicsContactFilter;
  friend class PhysicsDestructionListener;
  void Attach();
  void Detach();
  void DestroyFixtures();
  ShapeTransform2D ComputeToBody() const;
  void SyncFromTransform();
  void Refilter();
  b2Filter FilterData() const;
  /// Has Box2D look again at this collider's current contacts before the next step's solve (a newly
  /// ignored pair's contact goes then); unlike Refilter it does not look for new pairs.
  void RecheckContacts();
  uint32_t slotIndex() const { return uint32_t(handle_ & 0xffffffffu); }

  PhysicsWorld* physics_ = nullptr;
  uintptr_t handle_ = 0;
  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* ownBody_ = nullptr;  // static body of a collider without a Rigidbody2D
  b2Body* body_ = nullptr;     // where the fixtures live
  std::vector<b2Fixture*> fixtures_;
  ShapeTransform2D builtWith_;
  bool registered_ = false;
  bool pendingAttach_ = false;
  int builtLayer_ = 0;
  std::vector<uint32_t> ignoredWith_;  // slot indices of colliders this one ignores
  uint32_t passGroup_ = 0;

  bool trigger_ = false;
  bool followsObjectScale_ = true;
  glm::vec2 offset_{0.f};
  float density_ = 1.f;
  PhysicsMaterial2D material_;
};

}  // namespace eng
