#pragma once
// The 2D physics of a world: owns the Box2D world, keeps bodies and transforms in step, filters contacts
// by layer and by ignored pairs, answers overlap queries and hands contact events to components.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PairSet.h"
#include "engine/physics/PhysicsSweep.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/World.h"

namespace eng {

class Component;
class Collider2D;
class Rigidbody2D;
class Joint2D;

/// Added with world.AddSystem<PhysicsWorld>(); components find it with world.GetSystem<PhysicsWorld>().
class PhysicsWorld : public WorldSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  /// Gravity in world units per second squared; (0, -9.81) at first.
  glm::vec2 gravity() const { return ToGlm(world_->GetGravity()); }
  /// Changes gravity and wakes every body so resting ones feel it.
  void SetGravity(const glm::vec2& g);
  /// Solver iterations per step (8 velocity, 3 position at first).
  int velocityIterations() const { return velocityIterations_; }
  int positionIterations() const { return positionIterations_; }
  /// Sets the solver iterations (each at least 1).
  void SetIterations(int velocity, int position);
  /// Whether queries report trigger colliders unless told otherwise (true at first).
  bool queriesHitTriggers = true;

  /// Stops (or restores) contacts between every collider on layer a and every collider on layer b.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// True when colliders on the two layers do not touch.
  bool GetIgnoreLayerCollision(int a, int b) const;
  /// The layers that a collider on this layer touches, as a mask.
  uint32_t GetLayerCollisionMask(int layer) const;
  /// Stops (or restores) contacts between these two colliders only; a current touch ends at the next step.
  void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  /// True when the pair was told to ignore each other.
  bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;
  /// Stops (or restores) contacts between every collider of pass-through group a and every collider of
  /// group b (see Collider2D::SetPassGroup; a == b: the group's own colliders); current touches end at
  /// the next step. Group 0 is no group and is refused.
  void IgnoreGroupCollision(uint32_t a, uint32_t b, bool ignore = true);
  /// True when the two groups were told to ignore each other.
  bool GetIgnoreGroupCollision(uint32_t a, uint32_t b) const;

  /// Every collider on a layer in the mask that overlaps the circle (triggers per queriesHitTriggers).
  std::vector<Collider2D*> OverlapCircleAll(const glm::vec2& center, float radius, uint32_t mask = Layers::kDefaultQueryMask);
  /// Same, choosing whether triggers count.
  std::vector<Collider2D*> OverlapCircleAll(const glm::vec2& center, float radius, uint32_t mask, bool includeTriggers);
  /// The first collider on a layer in the mask that overlaps the circle, or nullptr.
  Collider2D* OverlapCircle(const glm::vec2& center, float radius, uint32_t mask = Layers::kDefaultQueryMask);
  /// A collider on a layer in the mask that contains the point, or nullptr.
  Collider2D* OverlapPoint(const glm::vec2& point, uint32_t mask = Layers::kDefaultQueryMask);
  /// Every collider on a layer in the mask that contains the point.
  std::vector<Collider2D*> OverlapPointAll(const glm::vec2& point, uint32_t mask = Layers::kDefaultQueryMask);
  /// Same, choosing whether triggers count.
  std::vector<Collider2D*> OverlapPointAll(const glm::vec2& point, uint32_t mask, bool includeTriggers);
  /// The nearest collider on a layer in the mask along the ray (direction need not be unit length).
  RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                       uint32_t mask = Layers::kDefaultQueryMask);

  /// Whether fast bodies get the swept test after each step (on at first; see PhysicsSweep.h).
  bool sweepFastBodies = true;
  /// Box2D's own continuous collision stage (off at first: the swept test replaces it).
  void SetBox2DContinuous(bool on) { world_->SetContinuousPhysics(on); }

  /// The Box2D world, for tools and measurements; game code uses the components.
  b2World& box2d() { return *world_; }
  /// The static body that world-pinned joints and locks hang on.
  b2Body* groundBody() const { return ground_; }
  /// Number of Box2D bodies (without the ground body).
  int bodyCount() const { return world_->GetBodyCount() - 1; }
  /// Every enabled body, in no set order: for a pass over all of them (the map's bounds check).
  std::vector<Rigidbody2D*> Bodies() const;
  /// Every joint component in play (hinges, fixed joints, grips), in no set order.
  const std::vector<Joint2D*>& Joints() const { return joints_; }
  /// Number of Box2D joints, locks included.
  int jointCount() const { return world_->GetJointCount(); }
  /// Physics steps run so far.
  uint64_t stepCount() const { return stepCount_; }
  /// Called right before each Box2D step, once the engine has made its changes for the step (new
  /// shapes and joints, teleports, driven moves): for tools that follow the world, such as a copy of it
  /// kept in step for a measurement.
  std::function<void(b2World&)> beforeBox2DStep;

  void OnFixedStep(World& world) override;
  void OnComponentDestroyed(World& world, Component& c) override;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class Joint2D;
  friend class PhysicsContactListener;
  friend class PhysicsContactFilter;
  friend class PhysicsDestructionListener;

  enum class SlotKind : uint8_t { Free, Body, Collider, Joint };
  struct Slot {
    Component* owner = nullptr;
    uint32_t generation = 1;
    SlotKind kind = SlotKind::Free;
    uint32_t passGroup = 0;  // a collider's pass-through group, where the contact filter reads it
    uint32_t ignoredLayers = 0;  // the layers its body passes through (Rigidbody2D::SetIgnoredLayers)
  };
  enum class EventType : uint8_t { CollisionBegin, TriggerEnter, TriggerExit };
  struct ContactEvent {
    ContactEvent(EventType t, uintptr_t ha, uintptr_t hb) : type(t), a(ha), b(hb) {}
    EventType type;
    uintptr_t a, b;  // collider handles
    int pointCount = 0;
    b2Vec2 points[2]{{0, 0}, {0, 0}};
    b2Vec2 normal{0, 0};  // from a towards b
    b2Vec2 velocityA{0, 0}, velocityB{0, 0};
  };
  struct BodyEntry {
    Rigidbody2D* rb;
    int depth;
    int ancestor;     // index of the nearest ancestor entry, -1 for none
    int parentEntry;  // index of the entry of the direct parent object, -1 when that has no body
    bool hasChildren; // some entry has this one as its direct parent
  };
  // World frame of an entry's object during one write-back pass, filled when first needed.
  struct FrameCache {
    glm::mat4 world;
    glm::mat4 inverse;
    glm::mat4 unscaled;         // world without its scale: the frame of children that ignore it
    glm::mat4 unscaledInverse;
    glm::quat rotation;
    uint8_t state;  // bit 1: world and rotation, bit 2: inverse, bit 4: unscaled and its inverse
  };

  // Slots: Box2D user data holds a handle (generation << 32 | index), never a pointer.
  uintptr_t AllocSlot(Component* owner, SlotKind kind);
  void FreeSlot(uintptr_t handle);
  Component* Resolve(uintptr_t handle, SlotKind kind) const;
  Collider2D* ColliderOf(const b2Fixture* f) const;

  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void AddJoint(Joint2D* j);
  void RemoveJoint(Joint2D* j);
  void QueueAttach(Collider2D* c);
  static uint64_t PairKey(uint32_t a, uint32_t b) { return PairSet::Key(a, b); }
  bool PairIgnored(uint32_t a, uint32_t b) const { return ignoredPairs_.Contains(PairKey(a, b)); }
  bool GroupsIgnored(uint32_t a, uint32_t b) const;
  void ForgetPairsOf(Collider2D& c);
  bool LayersCollide(int a, int b) const;

  void FlushPending();
  void SyncTransformsToBodies();
  void SortBodies();
  void WriteBack();
  void WriteBackEntry(size_t i);
  const FrameCache& FrameOf(size_t i, bool withInverse, bool unscaled = false);
  void BreakJoints(float dt);
  void RecordSweepCandidates();
  void RunSweep();
  void Dispatch();
  void PushEvent(const ContactEvent& e) { events_.push_back(e); }
  bool SweptRecently(uint64_t key) const;
  void SendCollision(Collider2D& own, const Collision2D& c);
  void SendTrigger(Collider2D& own, Collider2D& other, bool enter);

  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  std::unique_ptr<b2ContactListener> contactListener_;
  std::unique_ptr<b2ContactFilter> contactFilter_;
  std::unique_ptr<b2DestructionListener> destructionListener_;
  int velocityIterations_ = 8;
  int positionIterations_ = 3;
  uint64_t stepCount_ = 0;
  float lastDt_ = 0.02f;

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<BodyEntry> bodies_;
  std::vector<FrameCache> frames_;
  bool bodiesSorted_ = true;
  uint64_t sortedHierarchy_ = 0;  // the world's hierarchy version the body order was made for
  std::vector<Collider2D*> colliders_;
  std::vector<Joint2D*> joints_;
  std::vector<Collider2D*> pendingAttach_;
  uint32_t layerMasks_[32];
  bool anyLayerIgnored_ = false;
  PairSet ignoredPairs_;
  // Pairs of pass-through groups; group numbers are the callers' and never taken back, so the set only
  // grows with pairs that met (a few thousand for a heap of hundreds of ragdolls).
  PairSet ignoredGroups_;

  std::vector<ContactEvent> events_;
  std::vector<ContactEvent> dispatching_;
  std::vector<SweepCandidate> sweepCandidates_;
  std::vector<SweepHit> sweepHits_;
  // Pairs whose touch the swept test already reported, so Box2D's own begin a step later is not repeated.
  struct SweptPair {
    uint64_t key;
    uint64_t step;
  };
  std::vector<SweptPair> sweptPairs_;
};

}  // namespace eng
