#pragma once
// Box2D's callbacks for a PhysicsWorld. Box2D forbids changing the world inside them: they only copy
// what happened into the world's buffer, or clear handles of what Box2D removed.
#include <box2d/box2d.h>

namespace eng {

class PhysicsWorld;

/// Buffers touch begins (with points and velocities) and trigger enters and leaves.
class PhysicsContactListener : public b2ContactListener {
 public:
  explicit PhysicsContactListener(PhysicsWorld& w) : physics_(w) {}
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  PhysicsWorld& physics_;
};

/// The layer matrix and ignored collider pairs, then Box2D's own group rule.
class PhysicsContactFilter : public b2ContactFilter {
 public:
  explicit PhysicsContactFilter(PhysicsWorld& w) : physics_(w) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  PhysicsWorld& physics_;
};

/// Clears joint components whose Box2D joint went with a removed body.
class PhysicsDestructionListener : public b2DestructionListener {
 public:
  explicit PhysicsDestructionListener(PhysicsWorld& w) : physics_(w) {}
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

 private:
  PhysicsWorld& physics_;
};

}  // namespace eng
