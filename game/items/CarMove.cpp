#include "game/items/CarMove.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/effects/AudioManager.h"

namespace game {

namespace {
eng::Rigidbody2D* BodyOf(const eng::Ref<eng::GameObject>& go) {
  eng::GameObject* g = go.Get();
  return g ? g->GetComponent<eng::Rigidbody2D>() : nullptr;
}
}  // namespace

bool CarMove::TakeParts() {
  if (!rb) rb = gameObject().GetComponent<eng::Rigidbody2D>();
  return bool(rb);
}

// The wheels must stand in their proper places when this runs, since their positions at this
// moment become the reference for every later reset.
void CarMove::OnStart() {
  TakeParts();
  if (eng::Rigidbody2D* body = rb.Get()) {
    const eng::Ref<eng::GameObject>* wheels[2] = {&wheel1, &wheel2};
    for (int i = 0; i < 2; ++i)
      if (eng::GameObject* w = wheels[i]->Get()) axle_[i] = body->GetPoint(glm::vec2(w->transform().position()));
    haveAxles_ = true;
  }
}

void CarMove::StartMove() {
  isWork = true;
  loggedGround_ = -1;
  AudioManager* sound = AudioManager::Instance.Get();
  if (!sound || !sound->carSound) return;
  eng::AudioSource* source = engineSource.Get();
  if (!source) source = gameObject().GetComponent<eng::AudioSource>();
  if (!source) source = gameObject().AddComponent<eng::AudioSource>();
  engineSource = source;
  source->SetClip(sound->AtWorldSpeed(sound->carSound));
  source->SetLoop(true);
  source->SetVolume(sound->CarSoundValue);
  source->Play();
}

void CarMove::StopEngineSound() {
  if (eng::AudioSource* source = engineSource.Get()) {
    source->SetLoop(false);
    source->Stop();
  }
}

void CarMove::StopMove() {
  StopEngineSound();
  isWork = false;
  // This has to happen here: with isWork false, OnFixedUpdate returns at once and would not brake
  // the car.
  StopHorizontal();
}

void CarMove::OnEnable() {
  // The source comes back into play with the object too, perhaps after this component: the sound
  // takes up in the next frame.
  resumeSound_ = isWork;
}

// isWork is left set, which is how OnEnable knows that the sound has to resume.
void CarMove::OnDisable() {
  // A car taken out of play (or destroyed) with its engine on falls silent with it.
  StopEngineSound();
}

void CarMove::OnUpdate() {
  eng::AudioSource* source = engineSource.Get();
  if (!isWork || !source) return;
  if (resumeSound_) {
    resumeSound_ = false;
    if (!source->isPlaying()) {
      source->SetLoop(true);
      source->Play();
    }
  }
  AudioManager* sound = AudioManager::Instance.Get();
  if (sound && source->volume() != sound->CarSoundValue) source->SetVolume(sound->CarSoundValue);
  // The engine runs slower in slow motion: its loop starts again at the world's speed.
  if (eng::AudioClipRef heard = sound ? sound->AtWorldSpeed(sound->carSound) : nullptr; heard && source->clip() != heard) {
    source->SetClip(heard);
    if (source->isPlaying()) source->Play();
  }
}

// Only x is cleared, so a falling car goes on falling at the speed it has. It runs on each
// airborne step of the drive and once when the engine stops.
void CarMove::StopHorizontal() {
  // The wheels go with the body: left rolling, they would carry it on.
  if (eng::Rigidbody2D* body = rb.Get()) body->SetVelocity({0.f, body->velocity().y});
  for (const eng::Ref<eng::GameObject>* w : {&wheel1, &wheel2})
    if (eng::Rigidbody2D* wb = BodyOf(*w)) {
      wb->SetVelocity({0.f, wb->velocity().y});
      wb->SetAngularVelocity(0.f);
    }
}

bool CarMove::IsGrounded() const {
  const eng::GameObject* point = groundCheckPoint.Get();
  eng::PhysicsWorld* physics = world().GetSystem<eng::PhysicsWorld>();
  if (!point || !physics) return false;
  const eng::Transform& car = transform();
  for (eng::Collider2D* c : physics->OverlapCircleAll(glm::vec2(point->transform().position()), groundCheckDistance)) {
    // The car's own colliders always lie near its own check point; water is not ground either.
    if (c->isTrigger()) continue;
    const eng::Transform& t = c->transform();
    if (&t == &car || t.IsChildOf(car)) continue;
    return true;
  }
  return false;
}

void CarMove::PlaceWheelDepth() {
  // In front of the body as it faces now.
  const bool mirrored = eng::DecomposePose2D(transform().localToWorldMatrix()).scale.x < 0.f;
  // A mirrored car gets its wheels at world depth 1, any other at -1; x and y stay as they are.
  const float z = mirrored ? 1.f : -1.f;
  for (const eng::Ref<eng::GameObject>* w : {&wheel1, &wheel2})
    if (eng::GameObject* g = w->Get()) {
      glm::vec3 p = g->transform().position();
      if (p.z != z) g->transform().SetPosition({p.x, p.y, z});
    }
}

// Turns only wheels without a body; one with a body is left to the physics, and rotating it here
// would work against its joint.
void CarMove::SpinWheels(float degrees) {
  for (const eng::Ref<eng::GameObject>* w : {&wheel1, &wheel2})
    if (eng::GameObject* g = w->Get(); g && !g->GetComponent<eng::Rigidbody2D>())
      g->transform().Rotate({0.f, 0.f, degrees});
}

void CarMove::OnFixedUpdate() {
  if (!isWork) return;
  eng::Rigidbody2D* body = rb.Get();
  // A body missing at start is looked for again, so one added later can still be driven.
  if (!body && TakeParts()) body = rb.Get();
  if (!body) return;
  const bool grounded = IsGrounded();
  // Said when it changes, not every step: the log would otherwise take fifty lines a second.
  if (loggedGround_ != int(grounded)) {
    eng::Debug::Log(eng::LogText("isGr ", grounded ? "True" : "False"));
    loggedGround_ = int(grounded);
  }
  const float dt = world().time().fixedDeltaTime;
  if (grounded) {
    const glm::vec2 right(transform().right());
    // The limit applies to the speed along the car's length, so a car sliding backwards at 20
    // measures -20 and is still pushed. With _speed 5 and a step of 0.02 s the push is 10000 × 5 ×
    // 0.02 = 1000.
    if (glm::dot(body->velocity(), right) < _maxSpeed) body->AddForce(right * (10000.f * _speed * dt));
  } else {
    StopHorizontal();
  }
  PlaceWheelDepth();
  // At 10 units a second and a step of 0.02 s this gives 10 × -0.01 × 0.02 × 360 = -0.72 degrees.
  if (grounded) SpinWheels(glm::length(body->velocity()) * -0.01f * dt * 360.f);
}

void CarMove::KeepWheelsOnAxles() {
  eng::Rigidbody2D* body = rb.Get();
  // The axles are known only if the body was there at start; without this test, zero offsets would
  // put both wheels on the body's origin.
  if (!body || !haveAxles_) return;
  const eng::Ref<eng::GameObject>* wheels[2] = {&wheel1, &wheel2};
  for (int i = 0; i < 2; ++i)
    if (eng::Rigidbody2D* wb = BodyOf(*wheels[i])) {
      const glm::vec2 at = body->GetRelativePoint(axle_[i]);
      wb->SetPosition(at);
      // The body's speed at the axle includes its turning, so the wheel starts with no speed of
      // its own against the joint.
      wb->SetVelocity(body->GetPointVelocity(at));
    }
}

}  // namespace game
