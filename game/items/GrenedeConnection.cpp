#include "game/items/GrenedeConnection.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CameraController.h"
#include "game/effects/AudioManager.h"
#include "game/items/AdMarkActions.h"
#include "game/items/FuseLight.h"
#include "game/items/GlassBreak.h"
#include "game/items/GrenadeExplosion.h"
#include "game/items/GrenadeFlash.h"
#include "game/items/GrenadeSmoke.h"
#include "game/items/GrenedeController.h"
#include "game/panels/ItemPanel.h"

namespace game {

namespace {

// The speed the waves have given each body before the coming physics step (by the body's id).
struct PushLedger {
  const eng::PhysicsWorld* physics = nullptr;
  uint64_t step = 0;
  std::unordered_map<uint64_t, glm::vec2> given;
};

// The part of a wanted speed change the body may still take before the next step, when the waves
// before that step may give it `most` in all.
glm::vec2 LimitPush(const eng::PhysicsWorld& physics, const eng::Rigidbody2D& body, glm::vec2 wanted, float most) {
  static PushLedger ledger;
  if (ledger.physics != &physics || ledger.step != physics.stepCount()) {
    ledger.physics = &physics;
    ledger.step = physics.stepCount();
    ledger.given.clear();
  }
  glm::vec2& given = ledger.given[body.InstanceId()];
  glm::vec2 total = given + wanted;
  const float speed = glm::length(total);
  if (speed > most) {
    if (glm::length(given) >= most) return {0.f, 0.f};  // a nearer wave gave it more already
    total *= most / speed;
  }
  const glm::vec2 allowed = total - given;
  given = total;
  return allowed;
}

}  // namespace

void GrenedeConnection::OnStart() {
  eng::Preferences& prefs = world().prefs();
  if (prefs.GetInt(kFirstGrenadeKey, 0) == 0) prefs.SetInt(kFirstGrenadeKey, 1);
}

void GrenedeConnection::SetIsFreeze(bool freeze) {
  isFreeze = freeze;
  FreezeItem(gameObject(), freeze);
}

void GrenedeConnection::Connect() { ConnectToPanel<GrenedeController>(*this, "GrenedeController"); }

void GrenedeConnection::Rotate(int value) { RotateItem(gameObject(), value); }

void GrenedeConnection::DestroyGrenade() { gameObject().Destroy(); }

void GrenedeConnection::UpdateBlock() { UpdateBlockFromMark(GetAdMark()); }

void GrenedeConnection::UseAfterAdd() {
  if (detonated_ || !IsAlive(this)) return;
  detonated_ = true;
  // The fuse has burnt down (a smoke grenade stays on, smoking, with its light out).
  if (FuseLight* fuse = gameObject().GetComponent<FuseLight>()) fuse->PutOut();
  // The removal the blast and the flash ask for comes at the end of the frame: the later steps
  // still have the item and its position.
  if (auto* blast = gameObject().GetComponent<GrenadeExplosion>()) blast->Use();
  if (auto* smoke = gameObject().GetComponent<GrenadeSmoke>()) smoke->Use();
  if (auto* flash = gameObject().GetComponent<GrenadeFlash>()) flash->Use();
  CreateExplosionWave();
}

void GrenedeConnection::Use() {
  const bool marked = NeedShowAds;
  UseAfterAdd();
  if (marked) NeedShowAds = false;
}

bool GrenedeConnection::GoOff() {
  if (detonated_ || !IsAlive(this)) return false;
  UseAfterAdd();
  if (CameraController* cam = world().FindObjectOfType<CameraController>()) cam->TriggerExplosionShake();
  if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySound(audio->explosionSound);
  return true;
}

void GrenedeConnection::GoOffAfter(float seconds) {
  if (detonated_ || chainPending_ || !IsAlive(this)) return;
  chainPending_ = true;
  if (FuseLight* fuse = gameObject().GetComponent<FuseLight>()) fuse->Light(seconds);
  InvokeAfter(seconds, [this] { GoOff(); });
}

void GrenedeConnection::CreateExplosionWave() {
  const glm::vec2 at(transform().position());
  if (eng::PhysicsWorld* physics = world().GetSystem<eng::PhysicsWorld>()) {
    for (eng::Collider2D* c : physics->OverlapCircleAll(at, explosionRadius, affectedLayers)) {
      // Only a body on the collider's own object: a child collider of a body elsewhere is skipped.
      eng::Rigidbody2D* body = c->gameObject().GetComponent<eng::Rigidbody2D>();
      if (!body) continue;
      const glm::vec2 v = glm::vec2(body->transform().position()) - at;
      const float d = glm::length(v);
      if (d <= kNoDirection || body->mass() <= 0.f) continue;
      // A force for one step changes the speed by force / mass * step.
      const float step = world().time().fixedDeltaTime;
      const glm::vec2 wanted = (explosionForce / d) * (v / d) / body->mass() * step;
      if (GlassBreak* glass = body->gameObject().GetComponent<GlassBreak>()) {
        glass->TakeBlast(wanted);
        if (glass->IsBroken()) continue;  // its pieces took the push
      }
      const float most = kMaxPushSpeed * std::min(1.f, kFullPushReach / d);
      body->AddForce(LimitPush(*physics, *body, wanted, most) * body->mass() / step, eng::ForceMode2D::Force);
    }
  }
  eng::Debug::Log("Explosion wave applied.");
}

}  // namespace game
