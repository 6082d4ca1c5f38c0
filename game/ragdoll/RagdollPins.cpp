#include "game/ragdoll/RagdollPins.h"

#include <algorithm>
#include <vector>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

struct Part {
  eng::Rigidbody2D* rb;
  glm::vec2 position;  // where it goes
  bool placed = false;
};

}  // namespace

float PinHingesFrom(eng::Rigidbody2D& held, eng::GameObject& root) {
  std::vector<eng::HingeJoint2D*> hinges;
  for (eng::HingeJoint2D* h : root.GetComponentsInChildren<eng::HingeJoint2D>())
    if (h->isActiveAndEnabled() && !h->isBroken() && h->attachedRigidbody() && h->connectedBody()) hinges.push_back(h);
  if (hinges.empty()) return 0.f;

  std::vector<Part> parts;
  auto indexOf = [&](eng::Rigidbody2D* rb) {
    for (size_t i = 0; i < parts.size(); ++i)
      if (parts[i].rb == rb) return i;
    parts.push_back({rb, rb->position()});
    return parts.size() - 1;
  };
  size_t start = indexOf(&held);
  parts[start].placed = true;

  // Outwards from the held body: each hinge is taken once, from the side already placed.
  std::vector<size_t> frontier{start};
  std::vector<bool> used(hinges.size(), false);
  while (!frontier.empty()) {
    size_t from = frontier.back();
    frontier.pop_back();
    for (size_t j = 0; j < hinges.size(); ++j) {
      if (used[j]) continue;
      eng::HingeJoint2D* h = hinges[j];
      eng::Rigidbody2D* own = h->attachedRigidbody();
      eng::Rigidbody2D* other = h->connectedBody();
      eng::Rigidbody2D* fixedBody = parts[from].rb;
      if (own != fixedBody && other != fixedBody) continue;
      used[j] = true;
      bool ownIsFixed = own == fixedBody;
      eng::Rigidbody2D* loose = ownIsFixed ? other : own;
      size_t to = indexOf(loose);
      if (parts[to].placed) continue;  // a loop of joints: the first way in wins
      // Each pin relative to its body's origin (turns are kept, so these stay as they are).
      glm::vec2 pinOwn = own->GetRelativePoint(h->anchor()) - own->position();
      glm::vec2 pinOther = other->GetRelativePoint(h->connectedAnchor()) - other->position();
      glm::vec2 fixedPin = parts[from].position + (ownIsFixed ? pinOwn : pinOther);
      parts[to].position = fixedPin - (ownIsFixed ? pinOther : pinOwn);
      parts[to].placed = true;
      frontier.push_back(to);
    }
  }

  // Parents first: moving a body writes its object, which carries its child objects along; each
  // child's own body is put afterwards, or, for one that stays, its object is written back over it.
  std::vector<eng::Rigidbody2D*> bodies = root.GetComponentsInChildren<eng::Rigidbody2D>();
  std::stable_sort(bodies.begin(), bodies.end(), [](const eng::Rigidbody2D* a, const eng::Rigidbody2D* b) {
    return a->transform().Depth() < b->transform().Depth();
  });
  std::vector<const eng::Transform*> moved;
  auto underMoved = [&](const eng::Transform& t) {
    for (const eng::Transform* up = t.parent(); up; up = up->parent())
      if (std::find(moved.begin(), moved.end(), up) != moved.end()) return true;
    return false;
  };
  float farthest = 0.f;
  for (eng::Rigidbody2D* rb : bodies) {
    if (rb == &held) {
      if (underMoved(rb->transform())) rb->SetPosition(rb->position());
      continue;
    }
    glm::vec2 to = rb->position();
    for (const Part& p : parts)
      if (p.rb == rb && p.placed) to = p.position;
    float distance = glm::length(to - rb->position());
    if (distance > 1e-6f) {
      farthest = std::max(farthest, distance);
      rb->SetPosition(to);
      moved.push_back(&rb->transform());
    } else if (underMoved(rb->transform())) {
      rb->SetPosition(to);
    }
  }
  return farthest;
}

}  // namespace game
