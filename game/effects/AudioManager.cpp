/*
 * Plays clips through one audio source, choosing the volume by clip and the clip's speed by the
 * world's clock. The first manager created becomes the shared instance and scales its volumes by
 * the stored level. Each sound then sets the source's volume and, except for the button click,
 * goes through a cache of slowed copies before it plays.
 */
#include "game/effects/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSpeed.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game {

eng::Ref<AudioManager> AudioManager::Instance;

void AudioManager::OnCreate() {
  audioSource = gameObject().GetComponent<eng::AudioSource>();
  // The source is looked up before this check, so a later manager still has its own and can play
  // if called directly.
  if (Instance) return;  // an earlier manager already plays the game's sounds
  Instance.Reset(this);
  world().DontDestroyOnLoad(&gameObject());
  if (world().prefs().HasKey(kVolumeKey)) {
    float level = StoredLevel(world().prefs());
    // Scales the values the manager already holds: with a stored 50, a base volume of 0.5 becomes
    // 0.25.
    SetVolume(BaseSoundValue * level, ShootingWeaponValuse * level, CarSoundValue * level);
  }
}

float AudioManager::StoredLevel(const eng::Preferences& prefs) {
  if (!prefs.HasKey(kVolumeKey)) return 1.f;
  // A text under the key reads as the default both ways; a number reads the same either way.
  const int stored = prefs.GetInt(kVolumeKey, -1);
  if (stored != prefs.GetInt(kVolumeKey, 0)) {
    eng::Debug::LogWarning(eng::LogText("AudioManager: the stored volume \"", kVolumeKey, "\" is not a number; full volume is used"));
    return 1.f;
  }
  if (stored < 0 || stored > 100)
    eng::Debug::LogWarning(eng::LogText("AudioManager: the stored volume ", stored, " % is outside 0 to 100; it is held to that range"));
  // The clamp comes before the division, so a stored 150 gives 1.0 and -20 gives 0.
  return float(std::clamp(stored, 0, 100)) / 100.f;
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
  if (clip == ShootGun || clip == shootRifle)
    volume = ShootingWeaponValuse;
  else if (clip == carSound)
    volume = CarSoundValue;
  source->SetVolume(volume);
  source->PlayOneShot(clip == btnSound ? clip : AtWorldSpeed(clip));
}

eng::AudioClipRef AudioManager::AtWorldSpeed(const eng::AudioClipRef& clip) {
  const float scale = world().time().timeScale;
  // A scale of 0 leaves the last running speed in place. A scale above 1 counts as 1, so clips are
  // slowed but not sped up.
  if (scale > 0.f) soundSpeed_ = std::min(scale, 1.f);
  if (!clip || soundSpeed_ >= 1.f) return clip;
  // The cache holds the original clip weakly, so it does not keep it alive. Entries whose original
  // is gone are dropped before the search.
  std::erase_if(slowed_, [](const Slowed& s) { return s.of.expired(); });
  // A copy is reused only for the same clip at exactly the same speed; playing one clip at 0.5 and
  // then at 0.25 keeps two copies.
  for (const Slowed& s : slowed_)
    if (s.speed == soundSpeed_ && s.of.lock() == clip) return s.clip;
  slowed_.push_back({clip, soundSpeed_, eng::ClipAtSpeed(clip, soundSpeed_)});
  return slowed_.back().clip;
}

void AudioManager::LoopInteract(bool state) {
  if (eng::AudioSource* source = Source()) source->SetLoop(state);
}

void AudioManager::SetVolume(float baseVolume, float shootingWeaponVolume, float carVolume) {
  BaseSoundValue = baseVolume;
  ShootingWeaponValuse = shootingWeaponVolume;
  CarSoundValue = carVolume;
  eng::Debug::Log(eng::LogText("Volume set: Base=", baseVolume, ", ShootingWeapon=", shootingWeaponVolume,
                               ", Car=", carVolume));
}

}  // namespace game
