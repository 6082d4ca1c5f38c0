#pragma once
// A weld: holds the two bodies in the pose they had when the joint was made.
#include "engine/physics/Joint2D.h"

namespace eng {

class FixedJoint2D : public Joint2D {
 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* own, const b2Vec2& connectedLocal,
                       const b2Vec2& ownLocal) override;
};

}  // namespace eng
