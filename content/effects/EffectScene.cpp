#include "content/effects/EffectScene.h"

#include "content/effects/EffectTemplates.h"
#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/effects/AudioManager.h"
#include "game/effects/VfxHolder.h"

namespace content {

void BuildEffectsAndSound(eng::World& world) {
  // While the scene loads rather than at the first blast in play.
  PaintEffects(world);
  eng::GameObject* flash = BuildFlashOverlay(world);
  // The registry hides its overlay and loads its templates when created, so it is set up while
  // its object is still inactive and wakes with everything in place.
  eng::GameObject* vfx = world.CreateObject("VFX");
  vfx->SetActive(false);
  vfx->AddComponent<game::VfxHolder>()->_flashUI = flash;
  vfx->SetActive(true);
  BuildSoundManager(world);
}

void BuildSoundManager(eng::World& world) {
  eng::GameObject* audio = world.CreateObject("AudioManager");
  audio->SetActive(false);
  audio->AddComponent<eng::AudioSource>();
  auto* manager = audio->AddComponent<game::AudioManager>();
  const GameSounds& sounds = Sounds();
  manager->explosionSound = sounds.explosion;
  manager->ShootGun = sounds.singleShot;
  manager->shootRifle = sounds.rifleShot;
  manager->btnSound = sounds.buttonClick;
  manager->carSound = sounds.carEngine;
  audio->SetActive(true);
}

}  // namespace content
