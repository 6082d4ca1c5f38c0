/*
 * Settles a bullet's first touch and then removes the bullet. OnCollisionBegin works out the place
 * and direction of the hit, throws up the puff and knocks a moving body, then deals damage by the
 * other object's tag: health and blood for a part, GetDamage for an explosive. Whatever was
 * struck, the path ends in KillBullet, whose spent_ flag shuts out later touches.
 */
#include "game/items/BulletCollisions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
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
  spent_ = true;
  gameObject().Destroy();
}

float BulletCollisions::KnockFor(float mass) const {
  // Negative damage gives no knock instead of a pull. The cap is an impulse, speed times mass:
  // damage 10 asks for 0.5, which a body of mass 1 takes whole, while one of mass 0.05 gets 0.3
  // and so gains a speed of 6.
  const float knock = std::max(0.f, Damage) * kKnockPerDamage;
  return mass > 0.f ? std::min(knock, kMostKnockSpeed * mass) : 0.f;
}

void BulletCollisions::OnCollisionBegin(const eng::Collision2D& c) {
  // One step can bring several touches; only the first one counts.
  if (spent_) return;
  eng::GameObject* other = c.gameObject.Get();
  const glm::vec2 hitAt = c.contactCount() > 0 ? c.GetContact(0).point : glm::vec2(transform().position());
  // The way the bullet was going when it touched (the touch itself may have stopped it since).
  glm::vec2 way = -c.relativeVelocity;
  // A vector of almost no length cannot be normalized without risking NaN in the knock and the
  // puff's angle, so such a touch counts as flying left.
  way = glm::length(way) > 1e-4f ? glm::normalize(way) : glm::vec2(-1.f, 0.f);
  if (!puffLoaded_) {
    // Set before the load, so a missing template is not looked up again.
    puffLoaded_ = true;
    puff_ = world().resources().LoadTemplate(kHitPuffPath);
  }
  // Thrown back towards the shooter, off the face it struck.
  if (puff_) world().Instantiate(puff_, glm::vec3(hitAt, 0.f), eng::QuatFromZ(glm::degrees(std::atan2(-way.y, -way.x))));
  if (eng::Rigidbody2D* body = c.rigidbody.Get(); body && body->bodyType() == eng::RigidbodyType2D::Dynamic)
    body->AddForceAtPosition(way * KnockFor(body->mass()), hitAt, eng::ForceMode2D::Impulse);
  if (other && other->CompareTag("Player")) {
    // UpdateHP adds its argument, so the damage goes in negated.
    if (PlayerHP* hp = other->GetComponent<PlayerHP>()) hp->UpdateHP(-Damage);
    const glm::vec3 at = transform().position();
    if (VfxHolder* vfx = VfxHolder::Inctance.Get()) {
      if (eng::TemplateRef blood = vfx->GetBloodHit()) world().Instantiate(blood, at);
    } else {
      eng::Debug::LogWarning("BulletCollisions: no effects registry in the scene; the hit shows no blood");
    }
    // The blood budget may refuse the emitter; the health is already taken by then, so the result
    // can be ignored.
    DropBlodInstanse::CreateOn(*other, at);
  } else if (other && other->CompareTag(kDamageTakableTag)) {
    if (IDamageTakable* target = DamageTakableOf(*other)) target->GetDamage(-Damage);
    else eng::Debug::LogError(eng::LogText("BulletCollisions: \"", other->name, "\" is tagged ", kDamageTakableTag,
                                           " but nothing on it takes damage"));
  }
  KillBullet();
}

}  // namespace game
