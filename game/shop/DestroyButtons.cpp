#include "game/shop/DestroyButtons.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/shop/AnotherTag.h"
#include "game/shop/MobTag.h"

namespace game {

namespace {

// Destroys the objects of the active markers of type Tag; returns how many were still there to remove.
template <class Tag>
int DestroyTagged(eng::World& world) {
  int removed = 0;
  for (Tag* tag : world.FindObjectsOfType<Tag>()) {
    eng::GameObject& item = tag->gameObject();
    if (item.IsDestroying()) continue;
    world.Destroy(&item);
    ++removed;
  }
  return removed;
}

}  // namespace

void DestroyButtons::DestroyMobs() {
  int n = DestroyTagged<MobTag>(world());
  eng::Debug::Log(eng::LogText("Clean-up: ", n, " ragdolls removed"));
}

void DestroyButtons::DestroyAll() {
  int n = DestroyTagged<AnotherTag>(world());
  eng::Debug::Log(eng::LogText("Clean-up: ", n, " spawned items removed"));
}

}  // namespace game
