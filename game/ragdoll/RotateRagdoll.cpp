#include "game/ragdoll/RotateRagdoll.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace game {

void RotateRagdoll::RotateRagdoll180() {
  for (eng::SpriteRenderer* sr : gameObject().GetComponentsInChildren<eng::SpriteRenderer>()) sr->flipX = !sr->flipX;
}

void RecalculateHingeAnchors::RecalculateAnchors() {
  for (eng::HingeJoint2D* joint : gameObject().GetComponentsInChildren<eng::HingeJoint2D>()) {
    joint->SetAutoConfigureConnectedAnchor(false);
    eng::Transform& own = joint->transform();
    glm::vec3 w = own.position();
    w.z = 0;
    glm::vec3 local = own.InverseTransformPoint(w);
    joint->SetAnchor({local.x, local.y});
    if (eng::Rigidbody2D* other = joint->connectedBody()) {
      glm::vec3 c = other->transform().InverseTransformPoint(w);
      joint->SetConnectedAnchor({c.x, c.y});
    } else {
      joint->SetConnectedAnchor({w.x, w.y});
    }
  }
}

}  // namespace game
