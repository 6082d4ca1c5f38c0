/*
 * Turns the shared pinned-joint definition into a Box2D weld, with zero stiffness so it acts as a
 * rigid constraint.
 */
#include "engine/physics/FixedJoint2D.h"

namespace eng {

b2Joint* FixedJoint2D::CreateJoint(b2World& world, b2Body* connected, b2Body* own, const b2Vec2& connectedLocal,
                                   const b2Vec2& ownLocal) {
  b2WeldJointDef def;
  FillPinnedDef(def, connected, own, connectedLocal, ownLocal);
  def.stiffness = 0;  // rigid
  def.damping = 0;
  return world.CreateJoint(&def);
}

}  // namespace eng
