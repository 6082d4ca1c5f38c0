#pragma once
// The sound manager: plays the game's few clips on one audio source, each at the volume of its
// class (base, shooting weapon, car); the volume slider scales those volumes.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class AudioSource;
class Preferences;
}  // namespace eng

namespace game {

class AudioManager : public eng::Component {
 public:
  /// The sound manager in use: the first one created; it survives scene loads. A later one
  /// stays an ordinary object and never takes over.
  static eng::Ref<AudioManager> Instance;

  /// The player's volume level from the Settings, in percent (0 to 100), kept across runs.
  static constexpr const char* kVolumeKey = "SoundVolume";
  /// The stored level as a fraction (0 to 1); 1 when none is stored. A value out of range is
  /// held to the range, one that is not a number counts as none (both with a warning).
  static float StoredLevel(const eng::Preferences& prefs);

  /// Clips, set by the scene.
  eng::AudioClipRef explosionSound;
  eng::AudioClipRef ShootGun;
  eng::AudioClipRef shootRifle;
  eng::AudioClipRef btnSound;
  eng::AudioClipRef carSound;

  /// Volume of every clip other than ShootGun, shootRifle and carSound.
  float BaseSoundValue = 0.5f;
  /// Volume of ShootGun and shootRifle.
  float ShootingWeaponValuse = 0.3f;
  /// Volume of carSound.
  float CarSoundValue = 0.25f;

  /// The one source that plays every sound, found on this object when the manager is created.
  eng::Ref<eng::AudioSource> audioSource;

  /// Sets the source to the clip's class volume and plays the clip once; sounds still playing
  /// are not cut off (the new volume reaches them too: it is the source's).
  void PlaySound(const eng::AudioClipRef& clip);
  void PlayExplosionSound() { PlaySound(explosionSound); }
  void PlayShootGunSound() { PlaySound(ShootGun); }
  void PlayShootRifleSound() { PlaySound(shootRifle); }
  void PlayCarSoundSound() { PlaySound(carSound); }
  void PlayBTNSound() { PlaySound(btnSound); }
  /// Sets the source's loop flag (for its own clip; one-shots never repeat).
  void LoopInteract(bool state);
  /// The clip as the world's clock has it heard: played slower, and so lower, in slow motion (the
  /// world's sounds; the button click keeps its own); while the world stands (paused, or held by
  /// an advertisement card) at the speed it last ran at. Each slowed clip is made once and kept.
  eng::AudioClipRef AtWorldSpeed(const eng::AudioClipRef& clip);
  /// Replaces the three class volumes and logs them.
  void SetVolume(float baseVolume, float shootingWeaponVolume, float carVolume);

  /// The manager in use takes the stored level at once, so a run that starts in a map sounds
  /// as loud as the player set it.
  void OnCreate() override;

 private:
  eng::AudioSource* Source() const;
  mutable bool warnedNoSource_ = false;
  float soundSpeed_ = 1.f;
  struct Slowed {
    std::weak_ptr<const eng::AudioClip> of;
    float speed;
    eng::AudioClipRef clip;
  };
  std::vector<Slowed> slowed_;
};

}  // namespace game
