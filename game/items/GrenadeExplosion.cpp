#include "game/items/GrenadeExplosion.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/effects/VfxHolder.h"
#include "game/joins/Join.h"
#include "game/health/PlayerHP.h"
#include "game/items/GrenedeConnection.h"
#include "game/panels/ItemPanel.h"

namespace game {

namespace {

eng::TemplateRef DestructionEffect(const VfxHolder& vfx, grenade type) {
  switch (type) {
    case grenade::hegrenade: return vfx.GetGrenadeDestroy();
    case grenade::grenade: return vfx.GetGrenadeDestroy2();
    case grenade::bombBig: return vfx.GetGrenadeDestroy3();
    case grenade::FuelBarrel: return vfx.GetFuelBarrel();
  }
  return {};  // another number: no destruction effect
}

}  // namespace

void GrenadeExplosion::Use() {
  if (goneOff_ || !IsAlive(this)) return;
  goneOff_ = true;
  const glm::vec3 at3 = transform().position();
  const glm::vec2 at(at3);
  if (eng::PhysicsWorld* physics = world().GetSystem<eng::PhysicsWorld>()) {
    // A part with several colliders in reach is changed once per collider.
    for (eng::Collider2D* c : physics->OverlapCircleAll(at, _radius)) {
      // Another explosive in reach goes off a moment later: a chain reads as one.
      if (auto* other = c->gameObject().GetComponent<GrenedeConnection>(); other && &c->gameObject() != &gameObject())
        other->GoOffAfter(GrenedeConnection::kChainSeconds);
      PlayerHP* hp = c->gameObject().GetComponent<PlayerHP>();
      if (!hp) continue;
      const float d = glm::distance(glm::vec2(hp->transform().position()), at);
      hp->UpdateHP(_damage / std::max(d, kNearestDistance) * _scale);
    }
  }
  // A blast that hurts cuts the ropes and springs near it.
  if (_damage * _scale < 0.f) Join::CutByBlast(world(), at, _radius * 0.6f);
  if (VfxHolder* vfx = VfxHolder::Inctance.Get()) {
    if (eng::TemplateRef t = vfx->GetExplosion()) world().Instantiate(t, glm::vec3(at, 0.f));
    if (eng::TemplateRef t = DestructionEffect(*vfx, grenadeType)) world().Instantiate(t, glm::vec3(at, 0.f));
  } else {
    eng::Debug::LogWarning(eng::LogText("No effects registry in the scene: \"", gameObject().name, "\" blows up unseen"));
  }
  gameObject().Destroy();
}

}  // namespace game
