#include "game/health/ImpactDamage.h"

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/World.h"
#include "engine/scene/GameObject.h"
#include "game/effects/VfxHolder.h"
#include "game/health/DropBlodInstanse.h"
#include "game/health/DropBloodTriggers.h"
#include "game/health/PlayerHP.h"

namespace game {

float ImpactDamage::DamageFor(float speed) const {
  return speed > _hurtSpeed ? (speed - _hurtSpeed) * _damagePerSpeed : 0.f;
}

bool ImpactDamage::Bleeding() const {
  for (const eng::Transform* child : transform().children()) {
    const eng::GameObject& go = child->gameObject();
    if (!go.IsDestroying() && go.GetComponent<DropBlodInstanse>()) return true;
  }
  return false;
}

void ImpactDamage::OnCollisionBegin(const eng::Collision2D& c) {
  const eng::GameObject* other = c.gameObject.Get();
  if (other && (other->CompareTag("Bullet") || other->CompareTag("ItemToAttack"))) return;
  const float damage = DamageFor(glm::length(c.relativeVelocity));
  if (!(damage > 0.f)) return;
  // A drop of blood weighs next to nothing: however fast it falls, it hurts no one.
  if (other && other->layer == world().layers().NameToLayer(DropBloodTriggers::kBloodLayer)) return;
  const double step = world().time().fixedTime;
  const uint64_t otherId = other ? other->InstanceId() : 0;
  if (step == _lastHitStep && otherId == _lastHitOther) return;
  _lastHitStep = step;
  _lastHitOther = otherId;
  PlayerHP* hp = gameObject().GetComponent<PlayerHP>();
  if (!hp) return;
  hp->UpdateHP(-damage);
  // Blood only where the scene has it: without the effects registry the emitter would only log its
  // failure on every hard hit.
  if (damage < _bleedDamage || c.contactCount() == 0 || Bleeding()) return;
  const VfxHolder* vfx = VfxHolder::Inctance.Get();
  if (!vfx || !vfx->GetBloodDrop()) return;
  DropBlodInstanse::CreateOn(gameObject(), {c.GetContact(0).point, transform().position().z});
}

}  // namespace game
