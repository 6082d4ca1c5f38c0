#include "game/items/GrenadeHp.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/items/GrenadeExplosion.h"
#include "game/items/GrenedeConnection.h"
#include "game/panels/ItemPanel.h"

namespace game {

void GrenadeHp::Fill() {
  if (filled_) return;
  filled_ = true;
  _hp = _maxHp;
}

void GrenadeHp::GetDamage(float value) {
  if (!IsAlive(this)) return;  // already on its way out: a bullet in the same frame changes nothing
  Fill();
  _hp += value;
  // Written as "not above zero" so hit points that became NaN count as run out too.
  if (_hp > 0.f) return;
  // A bullet sets off the whole detonation, push, shake and sound included, as the panel does.
  if (GrenedeConnection* con = gameObject().GetComponent<GrenedeConnection>()) con->GoOff();
  else if (GrenadeExplosion* exp = gameObject().GetComponent<GrenadeExplosion>()) exp->Use();
  else eng::Debug::LogWarning(eng::LogText("\"", gameObject().name, "\" ran out of hit points but has no blast to set off"));
}

}  // namespace game
