#pragma once
// How far a ragdoll's hinges have come apart: the distance between each hinge's pin on its own
// part and on the part it hangs from.
#include <string>

#include <glm/glm.hpp>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace test {

/// The widest gap, in world units, over every hinge below the object; the part it is on goes to
/// `which` when asked.
inline float WidestHingeGap(eng::GameObject& ragdoll, std::string* which = nullptr) {
  float widest = 0;
  for (eng::HingeJoint2D* h : ragdoll.GetComponentsInChildren<eng::HingeJoint2D>()) {
    eng::Rigidbody2D* own = h->attachedRigidbody();
    eng::Rigidbody2D* other = h->connectedBody();
    if (!own || !other) continue;
    float gap = glm::length(own->GetRelativePoint(h->anchor()) - other->GetRelativePoint(h->connectedAnchor()));
    if (gap > widest) {
      widest = gap;
      if (which) *which = h->gameObject().name;
    }
  }
  return widest;
}

}  // namespace test
