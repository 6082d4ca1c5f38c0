#include "game/ragdoll/PlayerHold.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace game {

eng::FixedJoint2D* PlayerHold::SetNewJoint(eng::Rigidbody2D* rb) {
  auto* joint = gameObject().AddComponent<eng::FixedJoint2D>();
  joint->SetBreakForce(kBreakForce);
  joint->SetConnectedBody(rb);
  return joint;
}

}  // namespace game
