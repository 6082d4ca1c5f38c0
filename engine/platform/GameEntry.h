#pragma once
// The one call from the executable into the game. The game defines it (game/GameEntry.cpp): it
// registers its scenes, templates and content with the world and loads the first scene. The
// world already has the engine systems (PhysicsWorld, Input, EventSystem, AudioSystem, Renderer).
namespace eng {
class World;
struct AppConfig;
}  // namespace eng

/// Sets the game up in a fresh world; config carries the command line (ads mode, seed, headless).
void RegisterGame(eng::World& world, const eng::AppConfig& config);
