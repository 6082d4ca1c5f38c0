#include "game/ragdoll/FreezePlayer.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace game {

void FreezePlayer::Freze(bool freze) {
  isFreze = freze;
  eng::Debug::Log(freze ? "заморозка" : "Разморозка");
  // Looked up anew each time: parts that have come off are simply not found.
  for (eng::Rigidbody2D* rb : gameObject().GetComponentsInChildren<eng::Rigidbody2D>())
    rb->SetConstraints(freze ? eng::RigidbodyConstraints2D::FreezePosition : eng::RigidbodyConstraints2D::None);
}

}  // namespace game
