// Until the game defines RegisterGame, the executable still starts and shows an empty scene.
//
// This stand-in is a weak symbol in a static library that links after the game's library, so a
// strong RegisterGame in the game wins without a clash, and the linker takes this object only
// when nothing else defines the function. (A weak stand-in in the executable's own sources would
// not work: the linker would then never pull the game's definition out of its library.)
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

__attribute__((weak)) void RegisterGame(eng::World& world, const eng::AppConfig&) {
  eng::Debug::LogWarning("No game is linked in: showing an empty scene");
  world.RegisterScene(0, "Empty", [](eng::World& w) {
    eng::GameObject* cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0.f, 0.f, -10.f});
    cam->AddComponent<eng::Camera>();
  });
  world.LoadSceneNow(0);
}
