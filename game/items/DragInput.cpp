/*
 * Moves a body with the pointer by two means at once: FollowPointer sets its position each frame,
 * and a target joint pulls it during the physics steps. TakeDragParts must run first, because
 * without its world no pointer position can be found. BeginDrag creates the joint, both followers
 * keep its target current, and EndDrag turns the measured pointer speed into a throw and removes
 * the joint.
 */
#include "game/items/DragInput.h"

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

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

void DragInput::BeginDrag() {
  // Drag events repeat within one drag, so only the first clears the measured speed; later ones
  // also find the grip in place and add no second.
  if (!isDragging) {
    havePointer_ = false;
    pointerVelocity_ = glm::vec2(0.f);
  }
  isDragging = true;
  eng::Rigidbody2D* body = rb.Get();
  if (!body || grip_) return;
  auto* grip = body->gameObject().AddComponent<eng::TargetJoint2D>();
  // Strong enough to carry all that hangs on the item (a ragdoll on its hand), never unbounded.
  float mass = 0;
  for (eng::Rigidbody2D* b : body->transform().root()->gameObject().GetComponentsInChildren<eng::Rigidbody2D>())
    mass += b->mass();
  float g = 9.81f;
  if (auto* physics = world_ ? world_->GetSystem<eng::PhysicsWorld>() : nullptr) g = glm::length(physics->gravity());
  // With a total mass of 2 and gravity 9.81 the cap is 200 × 2 × 9.81 = 3924. Zero gravity falls
  // back to 9.81, as a cap of zero would leave the grip powerless.
  grip->SetMaxForce(kGripStrength * mass * (g > 0 ? g : 9.81f));
  grip->SetSpring(kGripFrequency, 1.f, mass);
  glm::vec2 target;
  // Without a pointer position the grip aims at the body itself and so pulls it nowhere.
  grip->SetTarget(PointerWorldPoint(target) ? target : body->position());
  grip_ = grip;
}

void DragInput::EndDrag() {
  // Going inactive ends a drag as well as a release does, so this may run with no drag on; then no
  // speed is changed.
  if (isDragging)
    if (eng::Rigidbody2D* body = rb.Get()) {
      auto capped = [](glm::vec2 v) {
        float speed = glm::length(v);
        // A speed of (30, 40) has length 50, is scaled by 25 / 50 and becomes (15, 20); the
        // direction is kept.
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
}

void DragInput::DriveTowardPointer() {
  eng::TargetJoint2D* grip = grip_.Get();
  glm::vec2 target;
  if (!isDragging || !grip || !PointerWorldPoint(target)) return;
  grip->SetTarget(target);
}

bool DragInput::FollowPointer() {
  eng::Rigidbody2D* body = rb.Get();
  glm::vec2 target;
  if (!isDragging || !body || !PointerWorldPoint(target)) return false;
  float dt = world_->time().deltaTime;
  // The mean of the old value and the newest speed: from rest, a steady 10 units a second reads 5,
  // then 7.5, and a still pointer halves it each frame. The first frame has no earlier point to
  // measure from, and a zero dt would divide by zero.
  if (havePointer_ && dt > 0) pointerVelocity_ = 0.5f * (pointerVelocity_ + (target - lastPointer_) / dt);
  lastPointer_ = target;
  havePointer_ = true;
  body->SetPosition(target);
  if (eng::TargetJoint2D* grip = grip_.Get()) grip->SetTarget(target);
  return true;
}

}  // namespace game
