#include "engine/render/Screen.h"

#include "engine/scene/World.h"

namespace eng {

namespace {
// Holds the size per world, so two worlds (or a test beside the game) never share it.
struct ScreenState : WorldSystem {
  glm::vec2 size{1280.f, 720.f};
};
}  // namespace

glm::vec2 Screen::Size(const World& world) {
  auto* s = world.GetSystem<ScreenState>();
  return s ? s->size : glm::vec2(1280.f, 720.f);
}

void Screen::SetSize(World& world, glm::vec2 pixels) {
  auto* s = world.GetSystem<ScreenState>();
  if (!s) s = &world.AddSystem<ScreenState>();
  s->size = glm::max(pixels, glm::vec2(1.f));
}

}  // namespace eng
