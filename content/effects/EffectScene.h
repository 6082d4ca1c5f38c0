#pragma once
// What a scene needs for effects and sound: the flash overlay, the effects registry that shows it,
// and the sound manager with the game's clips.
namespace eng {
class World;
}

namespace content {

/// Builds the flash overlay, the scene's effects registry (VfxHolder) and a sound manager
/// (AudioManager on an object with its audio source, holding the five clips). Only the first
/// sound manager of the run is used; a later scene's stays idle, as the manager's rules say.
void BuildEffectsAndSound(eng::World& world);
/// Builds only the sound manager (the menu has no effects).
void BuildSoundManager(eng::World& world);

}  // namespace content
