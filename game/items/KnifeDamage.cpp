#include "game/items/KnifeDamage.h"

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/effects/VfxHolder.h"
#include "game/health/DropBlodInstanse.h"
#include "game/health/PlayerHP.h"

namespace game {

void KnifeDamage::OnStart() { rb = gameObject().GetComponent<eng::Rigidbody2D>(); }

void KnifeDamage::OnCollisionBegin(const eng::Collision2D& c) {
  eng::GameObject* other = c.gameObject.Get();
  if (!other || !other->CompareTag("Player")) return;
  if (!other->GetComponent<eng::Rigidbody2D>()) return;
  // The speed the blade and the part meet at: their velocities' difference when the touch began.
  // (A part falling onto a resting blade meets it at its own speed; a blade carried along with a
  // part, in its hand, meets it at none.)
  const float speed = glm::length(c.relativeVelocity);
  if (speed < _minVelocityForDamage) {
    eng::Debug::Log("Скорость слишком мала для нанесения урона");
    return;
  }
  const double step = world().time().fixedTime;
  if (step == _lastHitStep && other->InstanceId() == _lastHitOther) return;
  _lastHitStep = step;
  _lastHitOther = other->InstanceId();

  const float damage = DamageFor(speed);
  PlayerHP* hp = other->GetComponent<PlayerHP>();
  if (!hp) {
    eng::Debug::LogError(eng::LogText("KnifeDamage: the part \"", other->name, "\" has no PlayerHP; the cut does nothing"));
    return;
  }
  hp->UpdateHP(-damage);
  const glm::vec3 at = transform().position();
  // Blood only where the scene has it: without the effects registry each cut would log a failure.
  if (const VfxHolder* vfx = VfxHolder::Inctance.Get()) {
    if (eng::TemplateRef hit = vfx->GetBloodHit()) world().Instantiate(hit, at);
    if (vfx->GetBloodDrop()) DropBlodInstanse::CreateOn(*other, {glm::vec2(at), other->transform().position().z});
  }
  eng::Debug::Log(eng::LogText("Нанесен урон игроку: ", damage));
}

}  // namespace game
