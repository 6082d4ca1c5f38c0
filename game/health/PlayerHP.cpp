#include "game/health/PlayerHP.h"

#include "engine/core/Log.h"
#include "engine/physics/Joint2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

PlayerHP::PlayerHP() { RegisterOperation("DestroyObj", [this] { DestroyObj(); }); }

void PlayerHP::OnStart() {
  HP = _hp = _maxHp;
  _joint.Reset(gameObject().GetComponent<eng::Joint2D>());
}

void PlayerHP::UpdateHP(float value) {
  DebugLog(value);
  _hp += value;
  if (_hp > _maxHp) _hp = _maxHp;
  // Written as "not above zero" so a health that became NaN counts as dead too.
  if (!(_hp > 0.f)) {
    _dead = true;
    // Disabled at once so no further physics step holds the part; the component goes at the end of the frame.
    if (eng::Joint2D* joint = _joint.Get(); joint && !joint->IsDestroying()) {
      joint->SetEnabled(false);
      joint->Destroy();
    }
    // Each lethal change asks for the removal again; the first one due takes the part, so a later one
    // is kept only if it falls due sooner (a shorter delay set meanwhile). A blast on a heap would
    // otherwise leave one call per part per explosive.
    const double at = world().time().time + double(_timeToDestroy);
    if (!(at >= removalAt_)) {
      removalAt_ = at;
      Invoke("DestroyObj", _timeToDestroy);
    }
  }
  HP = _hp;
}

void PlayerHP::SetHealth(float hp) {
  if (!(hp > 0.f)) {
    UpdateHP(-(_hp > 0.f ? _hp : 1.f));
    return;
  }
  _hp = hp > _maxHp ? _maxHp : hp;
  HP = _hp;
}

void PlayerHP::DebugLog(float value) {
  eng::Debug::Log(eng::LogText(value < 0.f ? "Получено урона: " : "Восстановлено хп: ", value));
}

void PlayerHP::DestroyObj() { gameObject().Destroy(); }

}  // namespace game
