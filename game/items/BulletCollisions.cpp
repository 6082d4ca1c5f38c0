/*
 * Resolves a bullet's first touch by the tag of what it met, then destroys the bullet whatever
 * that was. A "Player" object loses health and gets a blood effect and a drip emitter; a
 * damage-takable one is handed the damage through its interface.
 */
#include "game/items/BulletCollisions.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/effects/VfxHolder.h"
#include "game/health/DropBlodInstanse.h"
#include "game/health/PlayerHP.h"
#include "game/items/DamageTakable.h"

namespace game {

void BulletCollisions::KillBullet() {
  // Set by hand because the object can still receive touches from the same step after Destroy is
  // called; OnCollisionBegin tests this flag first.
  spent_ = true;
  gameObject().Destroy();
}

void BulletCollisions::OnCollisionBegin(const eng::Collision2D& c) {
  // One step can bring several touches; only the first one counts.
  if (spent_) return;
  eng::GameObject* other = c.gameObject.Get();
  if (other && other->CompareTag("Player")) {
    // UpdateHP adds its argument, so damage goes in negative: Damage 3 takes a part from 10 to 7.
    if (PlayerHP* hp = other->GetComponent<PlayerHP>()) hp->UpdateHP(-Damage);
    const glm::vec3 at = transform().position();
    if (VfxHolder* vfx = VfxHolder::Inctance.Get()) {
      if (eng::TemplateRef blood = vfx->GetBloodHit()) world().Instantiate(blood, at);
    } else {
      eng::Debug::LogWarning("BulletCollisions: no effects registry in the scene; the hit shows no blood");
    }
    DropBlodInstanse::CreateOn(*other, at);
  } else if (other && other->CompareTag(kDamageTakableTag)) {
    if (IDamageTakable* target = DamageTakableOf(*other)) target->GetDamage(-Damage);
    else eng::Debug::LogError(eng::LogText("BulletCollisions: \"", other->name, "\" is tagged ", kDamageTakableTag,
                                           " but nothing on it takes damage"));
  }
  KillBullet();
}

}  // namespace game
