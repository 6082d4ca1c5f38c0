#include "game/items/GunFreeze.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace game {

void GunFreeze::OnStart() { TakeBody(); }

bool GunFreeze::TakeBody() {
  if (!rb) rb = gameObject().GetComponent<eng::Rigidbody2D>();
  return bool(rb);
}

void GunFreeze::Freeze(bool freeze) {
  // A freeze written right after the item appeared comes before its first frame.
  if (!TakeBody()) {
    eng::Debug::LogError(eng::LogText("GunFreeze on \"", gameObject().name, "\" has no rigid body to lock"));
    return;
  }
  rb->SetConstraints(freeze ? eng::RigidbodyConstraints2D::FreezeAll : eng::RigidbodyConstraints2D::None);
}

}  // namespace game
