#include "content/effects/EffectScene.h"

#include "content/art/PaintAhead.h"
#include "content/effects/EffectTemplates.h"
#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/effects/AudioManager.h"
#include "game/effects/VfxHolder.h"

namespace content {

void BuildEffectsAndSound(eng::World& world) {
  // Effects are painted when first shown, not while the scene loads: most games never see most
  // of them. Where the run has time to spare, the painter works ahead on its own thread.
  PaintEffectsAhead(world);
  eng::GameObject* flash = BuildFlashOverlay(world);
  // The registry hides its overlay and loads its templates when created, so it is set up while
  // its object is still inactive and wakes with everything in place.
  eng::GameObject* vfx = world.CreateObject("VFX");
  vfx->SetActive(false);
  vfx->AddComponent<game::VfxHolder>()->_flashUI = flash;
  vfx->SetActive(true);
  BuildSoundManager(world);
  // The game scene plays every sound: made ahead where the run has time, else at the first play.
  const GameSounds& sounds = Sounds();
  for (const eng::AudioClipRef& clip : {sounds.singleShot, sounds.rifleShot, sounds.explosion, sounds.fuseTick, sounds.carEngine})
    PaintLater(world, [clip] { clip->samples(); });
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
  PaintLater(world, [clip = sounds.buttonClick] { clip->samples(); });
}

}  // namespace content
