#pragma once
// A component that plays clips: its own clip (Play/Stop, optionally looping) and any number of
// overlapping one-shots. The source's volume applies to everything it is playing, at once.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioSystem;

class AudioSource : public Component {
 public:
  /// The source's own clip, played by Play(); may be null.
  const AudioClipRef& clip() const { return clip_; }
  /// Replaces the own clip; a clip already playing keeps playing until Stop or its end.
  void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }

  /// Volume in [0, 1].
  float volume() const { return volume_; }
  /// Sets the volume (clamped to [0, 1]; a non-finite value is ignored with a warning). Every
  /// voice of this source, one-shots included, takes the new level at once.
  void SetVolume(float volume);

  /// Whether the own clip repeats. Does not apply to one-shots. Turning it off lets a playing
  /// clip finish its current pass.
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  /// Starts the own clip from its beginning (restarting it if it was playing). One-shots go on.
  void Play();
  /// Stops the own clip; one-shots still playing go on.
  void Stop();
  /// Stops the own clip and every one-shot of this source.
  void StopAll();
  /// True while the own clip plays (one-shots do not count).
  bool isPlaying() const;
  /// Plays clip once at volume × volumeScale, overlapping whatever is playing; nothing is cut
  /// off. Later volume changes of the source reach it while it plays.
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);
  /// Voices of this source still playing (own clip and one-shots).
  int VoiceCount() const;

  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem* System() const;
  bool CanPlay(const AudioClipRef& clip, const char* what) const;

  AudioClipRef clip_;
  float volume_ = 1;
  bool loop_ = false;
  mutable bool warnedNoSystem_ = false;
};

}  // namespace eng
