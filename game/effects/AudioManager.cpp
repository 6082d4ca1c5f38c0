/*
 * Plays clips through a single audio source, choosing the volume by comparing the clip with the
 * stored ones. The first manager registers itself and outlives its scene. Playing and looping both
 * fetch the source through Source(), so without one they do nothing beyond a single warning.
 */
#include "game/effects/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

eng::Ref<AudioManager> AudioManager::Instance;

void AudioManager::OnCreate() {
  // Looked up before the Instance check, so a manager that does not register still has its own
  // source.
  audioSource = gameObject().GetComponent<eng::AudioSource>();
  if (Instance) return;  // an earlier manager already plays the game's sounds
  Instance.Reset(this);
  world().DontDestroyOnLoad(&gameObject());
}

eng::AudioSource* AudioManager::Source() const {
  eng::AudioSource* s = audioSource.Get();
  if (!s && !warnedNoSource_) {
    // Said once: a scene without the source would otherwise fill the log at every shot.
    warnedNoSource_ = true;
    eng::Debug::LogWarning(eng::LogText("AudioManager on \"", gameObject().name,
                                        "\" has no AudioSource on its object; no sound plays"));
  }
  return s;
}

void AudioManager::PlaySound(const eng::AudioClipRef& clip) {
  eng::AudioSource* source = Source();
  if (!source) return;
  float volume = BaseSoundValue;
  // With the default volumes, shootRifle plays at 0.3, carSound at 0.25 and explosionSound at 0.5.
  if (clip == ShootGun || clip == shootRifle)
    volume = ShootingWeaponValuse;
  else if (clip == carSound)
    volume = CarSoundValue;
  source->SetVolume(volume);
  source->PlayOneShot(clip);
}

void AudioManager::LoopInteract(bool state) {
  if (eng::AudioSource* source = Source()) source->SetLoop(state);
}

void AudioManager::SetVolume(float baseVolume, float shootingWeaponVolume, float carVolume) {
  // The source itself is not touched: new volumes are heard from the next PlaySound on.
  BaseSoundValue = baseVolume;
  ShootingWeaponValuse = shootingWeaponVolume;
  CarSoundValue = carVolume;
  eng::Debug::Log(eng::LogText("Volume set: Base=", baseVolume, ", ShootingWeapon=", shootingWeaponVolume,
                               ", Car=", carVolume));
}

}  // namespace game
