#include "game/ragdoll/RecalculateHingeAnchors.h"

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace game {

void RecalculateHingeAnchors::RecalculateAnchors() {
  for (eng::HingeJoint2D* joint : gameObject().GetComponentsInChildren<eng::HingeJoint2D>()) {
    joint->SetAutoConfigureConnectedAnchor(false);
    eng::Transform& own = joint->transform();
    glm::vec3 w = own.position();
    w.z = 0;
    glm::vec3 local = own.InverseTransformPoint(w);
    joint->SetAnchor({local.x, local.y});
    if (eng::Rigidbody2D* other = joint->connectedBody()) {
      // Anchors live in the body's frame (the object's axes at unit length), as the joint reads them.
      joint->SetConnectedAnchor(other->GetPoint({w.x, w.y}));
    } else {
      joint->SetConnectedAnchor({w.x, w.y});
    }
  }
}

}  // namespace game
