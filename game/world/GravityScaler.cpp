/*
 * Sets the physics world's gravity to a fixed downward pull at start and again whenever the
 * GravChange operation runs.
 */
#include "game/world/GravityScaler.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace game {

void GravityScaler::GravChange(float) {
  if (auto* physics = world().GetSystem<eng::PhysicsWorld>()) physics->SetGravity({0.f, -9.81f});
}

void GravityScaler::OnCreate() {
  RegisterOperation("GravChange", [this] { GravChange(0.f); });
}

void GravityScaler::OnStart() {
  GravChange(0.f);
  auto* physics = world().GetSystem<eng::PhysicsWorld>();
  // Without a physics world nothing was set, and the log line shows the default pull.
  glm::vec2 g = physics ? physics->gravity() : glm::vec2(0.f, -9.81f);
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", double(g.x), double(g.y));
  eng::Debug::Log(text);
}

}  // namespace game
