#include "game/items/DragInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ragdoll/HeldItem.h"
#include "game/ragdoll/RagdollLayer.h"

namespace game {

namespace {

float MassBelow(const eng::GameObject& top) {
  float mass = 0;
  for (eng::Rigidbody2D* b : top.GetComponentsInChildren<eng::Rigidbody2D>()) mass += b->mass();
  return mass;
}

// The body's centre of mass in the frame its joints' anchors are given in.
glm::vec2 AnchorAtMiddle(const eng::Rigidbody2D& body) {
  const glm::vec2 d = body.worldCenterOfMass() - body.position();
  const float a = -glm::radians(body.rotation());
  const glm::vec2 local(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
  return {local.x * body.mirrorSign(), local.y};
}

// A body its grip cannot pull: kinematic (a bomb hanging on its fuse) or locked where it is.
bool LockedInPlace(const eng::Rigidbody2D& body) {
  return body.bodyType() != eng::RigidbodyType2D::Dynamic ||
         eng::HasConstraint(body.constraints(), eng::RigidbodyConstraints2D::FreezePositionX) ||
         eng::HasConstraint(body.constraints(), eng::RigidbodyConstraints2D::FreezePositionY);
}

}  // namespace

void DragInput::TakeDragParts(eng::Component& owner) {
  world_ = &owner.world();
  rb = owner.gameObject().GetComponent<eng::Rigidbody2D>();
  mainCamera = eng::Camera::main(owner.world());
}

bool DragInput::PointerWorldPoint(glm::vec2& point) const {
  if (!world_) return false;
  const eng::Input* input = world_->GetSystem<eng::Input>();
  if (!input) return false;
  eng::Camera* cam = mainCamera.Get();
  if (!cam) cam = eng::Camera::main(*world_);  // the scene's camera may have been replaced
  if (!cam) return false;
  glm::vec2 screen = input->touchCount() > 0 ? input->touches().front().position : input->mousePosition();
  point = glm::vec2(cam->ScreenToWorldPoint(glm::vec3(screen, 0.f)));
  return true;
}

void DragInput::KeepOutOfRagdolls(eng::GameObject& item, bool out) {
  const int ragdolls = item.world().layers().Define(kRagdollLayer);
  if (ragdolls < 0) return;
  const uint32_t bit = 1u << ragdolls;
  for (eng::Rigidbody2D* b : item.GetComponentsInChildren<eng::Rigidbody2D>(true))
    b->SetIgnoredLayers(out ? b->ignoredLayers() | bit : b->ignoredLayers() & ~bit);
}

eng::GameObject* DragInput::ItemTop() const {
  eng::Rigidbody2D* body = rb.Get();
  return body ? &body->transform().root()->gameObject() : nullptr;
}

float DragInput::CarriedMass(eng::Rigidbody2D& body) const {
  eng::GameObject& top = body.transform().root()->gameObject();
  float mass = MassBelow(top);
  // A ragdoll holding the item hangs on the grip as well.
  if (hold_ == Holds::Item)
    if (const HeldItem* held = body.gameObject().GetComponent<HeldItem>())
      for (eng::Rigidbody2D* hand : held->Hands()) {
        eng::GameObject& holder = hand->transform().root()->gameObject();
        if (&holder != &top) mass += MassBelow(holder);
      }
  return mass;
}

void DragInput::BeginDrag() {
  if (!isDragging) {
    havePointer_ = false;
    pointerVelocity_ = glm::vec2(0.f);
  }
  isDragging = true;
  eng::Rigidbody2D* body = rb.Get();
  if (!body) return;
  if (hold_ == Holds::Item && !keptOut_)
    if (eng::GameObject* top = ItemTop()) {
      KeepOutOfRagdolls(*top, true);
      keptOut_ = top;
    }
  if (grip_) return;
  auto* grip = body->gameObject().AddComponent<eng::TargetJoint2D>();
  // An item is held at its middle (its centre of mass): pulled anywhere else, every start and stop
  // of the finger would swing it round, and it would come to rest at another angle than it had.
  if (hold_ == Holds::Item) grip->SetAnchor(AnchorAtMiddle(*body));
  // Strong enough to carry all that hangs on the held body, never unbounded.
  const float mass = CarriedMass(*body);
  float g = 9.81f;
  if (auto* physics = world_ ? world_->GetSystem<eng::PhysicsWorld>() : nullptr) g = glm::length(physics->gravity());
  const float strength = hold_ == Holds::Item ? kItemGripStrength : kGripStrength;
  grip->SetMaxForce(strength * mass * (g > 0 ? g : 9.81f));
  grip->SetSpring(kGripFrequency, 1.f, mass);
  glm::vec2 target;
  grip->SetTarget(PointerWorldPoint(target) ? target : body->position());
  grip_ = grip;
}

void DragInput::EndDrag() {
  if (isDragging)
    if (eng::Rigidbody2D* body = rb.Get()) {
      auto capped = [](glm::vec2 v) {
        float speed = glm::length(v);
        return speed > kMaxThrowSpeed ? v * (kMaxThrowSpeed / speed) : v;
      };
      body->SetVelocity(capped(pointerVelocity_));
      // What hangs on the held part was dragged along as fast as the pointer went.
      for (eng::Rigidbody2D* b : body->transform().root()->gameObject().GetComponentsInChildren<eng::Rigidbody2D>())
        if (b != body) b->SetVelocity(capped(b->velocity()));
    }
  isDragging = false;
  if (eng::TargetJoint2D* grip = grip_.Get()) {
    grip->SetEnabled(false);  // lets go at once, not at the end of the frame
    grip->Destroy();
  }
  grip_.Reset();
  if (eng::GameObject* top = keptOut_.Get()) KeepOutOfRagdolls(*top, false);
  keptOut_.Reset();
}

glm::vec2 DragInput::GripTarget(const eng::Rigidbody2D& body, glm::vec2 pointer) const {
  if (hold_ != Holds::Item || !world_) return pointer;
  eng::TargetJoint2D* grip = grip_.Get();
  const glm::vec2 from = grip ? body.GetRelativePoint(grip->anchor()) : body.position();
  const float distance = glm::length(pointer - from);
  if (!(distance > 1e-4f)) return pointer;
  // The grip asks for a speed towards its target that grows with the distance to it (at this rate,
  // a second): with the pointer far off it would ask for more than its limited pull can stop in
  // time, and swing the item past the finger and back. So the target is kept where the speed it
  // asks for is one the item can stop from before the finger, and no faster than a throw.
  const float omega = 2.f * 3.14159265f * kGripFrequency;
  const float rate = omega / (2.f + world_->time().fixedDeltaTime * omega);
  const float brake = 0.5f * kItemGripStrength * 9.81f;
  const float speed = std::min(kMaxThrowSpeed, std::sqrt(2.f * brake * distance));
  const float lead = std::min(distance, speed / rate);
  return from + (pointer - from) * (lead / distance);
}

void DragInput::DriveTowardPointer() {
  eng::TargetJoint2D* grip = grip_.Get();
  eng::Rigidbody2D* body = rb.Get();
  glm::vec2 target;
  if (!isDragging || !grip || !body || !PointerWorldPoint(target)) return;
  grip->SetTarget(GripTarget(*body, target));
}

bool DragInput::FollowPointer() {
  eng::Rigidbody2D* body = rb.Get();
  glm::vec2 target;
  if (!isDragging || !body || !PointerWorldPoint(target)) return false;
  float dt = world_->time().deltaTime;
  if (havePointer_ && dt > 0) pointerVelocity_ = 0.5f * (pointerVelocity_ + (target - lastPointer_) / dt);
  lastPointer_ = target;
  havePointer_ = true;
  if (eng::TargetJoint2D* grip = grip_.Get()) grip->SetTarget(GripTarget(*body, target));
  // A free item goes where its grip takes it: put on the pointer, it would land inside the ground
  // or a wall, and shove whatever it appeared in.
  if (hold_ == Holds::Item && !LockedInPlace(*body)) return false;
  body->SetPosition(target);
  return true;
}

}  // namespace game
