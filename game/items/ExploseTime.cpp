#include "game/items/ExploseTime.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/items/FadeAway.h"
#include "game/items/FuseLight.h"
#include "game/items/GrenadeExplosion.h"
#include "game/items/GrenedeConnection.h"
#include "game/panels/ItemPanel.h"

namespace game {

void ExploseTime::OnCreate() {
  body = gameObject().GetComponent<eng::Rigidbody2D>();
  startedAt_ = world().time().time;
  StartRoutine(num());
  hanging_ = true;
  if (eng::Rigidbody2D* rb = body.Get()) rb->SetBodyType(eng::RigidbodyType2D::Kinematic);
  else eng::Debug::LogError(eng::LogText("ExploseTime on \"", gameObject().name, "\" has no rigid body to hold still"));
}

float ExploseTime::SecondsLeft() const { return time + kFallSeconds - float(world().time().time - startedAt_); }

void ExploseTime::OnStart() {
  if (FuseLight* fuse = gameObject().GetComponent<FuseLight>()) fuse->Light(SecondsLeft());
}

void ExploseTime::CutParachute() {
  eng::GameObject* chute = parachute.Get();
  if (!chute) return;
  parachute.Reset();
  // Let go, it stays where it was and drifts off up and to the side, fading.
  chute->transform().SetParent(nullptr, true);
  auto* fade = chute->AddComponent<FadeAway>();
  fade->seconds = kParachuteSeconds;
  fade->fadeSeconds = kParachuteSeconds;
  fade->drift = {0.6f, 1.2f};
}

void ExploseTime::OnFixedUpdate() {
  if (!hanging_) return;
  // A kinematic body keeps any speed it is given for good: a hanging bomb let go mid-drag would
  // sail off in a straight line until its time ran out.
  if (eng::Rigidbody2D* rb = body.Get(); rb && rb->bodyType() == eng::RigidbodyType2D::Kinematic) {
    rb->SetVelocity({0.f, 0.f});
    rb->SetAngularVelocity(0.f);
  }
}

eng::Routine ExploseTime::num() {
  co_await eng::WaitSeconds(time);
  if (!IsAlive(this)) co_return;  // removed in the frame the wait ended
  hanging_ = false;
  CutParachute();
  if (eng::Rigidbody2D* rb = body.Get()) rb->SetBodyType(eng::RigidbodyType2D::Dynamic);
  co_await eng::WaitSeconds(kFallSeconds);
  if (!IsAlive(this)) co_return;
  if (GrenedeConnection* con = gameObject().GetComponent<GrenedeConnection>()) con->GoOff();
  else if (GrenadeExplosion* blast = exp.Get()) blast->Use();
  else eng::Debug::LogWarning(eng::LogText("The fuse of \"", gameObject().name, "\" has no blast to set off"));
}

}  // namespace game
