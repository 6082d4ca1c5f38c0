#include "game/shop/DestroyButtons.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/sandbox/SandboxHistory.h"
#include "game/shop/AnotherTag.h"
#include "game/shop/MobTag.h"

namespace game {

namespace {

// Destroys the objects of the active markers of type Tag; returns how many were still there to remove.
template <class Tag>
int DestroyTagged(eng::World& world) {
  std::vector<eng::GameObject*> items;
  for (Tag* tag : world.FindObjectsOfType<Tag>())
    if (!tag->gameObject().IsDestroying()) items.push_back(&tag->gameObject());
  // One action for the undo, whatever it takes with it: the whole clean-up comes back at once.
  if (SandboxHistory* history = SandboxHistory::Of(world); history && !items.empty()) history->NoteRemoval(items);
  for (eng::GameObject* item : items) world.Destroy(item);
  return int(items.size());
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
