/*
 * Forwards play and stop requests to the world's AudioSystem, which holds the voices and ties them
 * to a source by its InstanceId. The source itself keeps just its settings. Playing warns when the
 * clip, the component's state or the system rules it out; stopping and queries do nothing or
 * report silence when there is no system.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

AudioSystem* AudioSource::System() const {
  AudioSystem* s = world().GetSystem<AudioSystem>();
  // The flag limits this warning to one per source, however often it tries to play.
  if (!s && !warnedNoSystem_) {
    warnedNoSystem_ = true;
    Debug::LogWarning(LogText("AudioSource on \"", gameObject().name, "\": the world has no AudioSystem; nothing plays"));
  }
  return s;
}

bool AudioSource::CanPlay(const AudioClipRef& clip, const char* what) const {
  // Null is ruled out first because the later messages read the clip's name.
  if (!clip) {
    Debug::LogWarning(LogText("AudioSource on \"", gameObject().name, "\": ", what, " without a clip; nothing played"));
    return false;
  }
  if (clip->empty()) {
    Debug::LogWarning(LogText("AudioSource on \"", gameObject().name, "\": clip \"", clip->name(),
                              "\" has no samples; nothing played"));
    return false;
  }
  if (!isActiveAndEnabled()) {
    Debug::LogWarning(LogText("AudioSource on \"", gameObject().name, "\" is inactive or disabled; \"", clip->name(),
                              "\" was not played"));
    return false;
  }
  return true;
}

void AudioSource::SetVolume(float volume) {
  // Tested before the clamp, which would pass a NaN on to the stored volume.
  if (!std::isfinite(volume)) {
    Debug::LogWarning(LogText("AudioSource on \"", gameObject().name, "\": volume must be a number; kept ", volume_));
    return;
  }
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->SourceChanged(*this);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->SourceChanged(*this);
}

void AudioSource::Play() {
  if (!CanPlay(clip_, "Play")) return;
  AudioSystem* s = System();
  if (!s) return;
  // Stopping first keeps at most one own-clip voice per source, and a voice that was playing gives
  // up its slot before StartVoice checks the limit.
  s->StopVoicesOf(InstanceId(), false);
  s->StartVoice(*this, clip_, 1, false);
}

void AudioSource::Stop() {
  if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->StopVoicesOf(InstanceId(), false);
}

void AudioSource::StopAll() {
  if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->StopVoicesOf(InstanceId(), true);
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = world().GetSystem<AudioSystem>();
  return s && s->IsPlayingOwnClip(InstanceId());
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  if (!CanPlay(clip, "PlayOneShot")) return;
  // Scales above 1 are allowed, but the system clamps the product: volume 0.5 at scale 3 plays at
  // 1. A refused scale still starts a voice, a silent one.
  if (!std::isfinite(volumeScale) || volumeScale < 0) {
    Debug::LogWarning(LogText("AudioSource on \"", gameObject().name, "\": volume scale ", volumeScale,
                              " is not allowed; \"", clip->name(), "\" plays at scale 0"));
    volumeScale = 0;
  }
  if (AudioSystem* s = System()) s->StartVoice(*this, clip, volumeScale, true);
}

int AudioSource::VoiceCount() const {
  AudioSystem* s = world().GetSystem<AudioSystem>();
  return s ? s->VoiceCountOf(InstanceId()) : 0;
}

// A source that goes quiet (disabled, deactivated, destroyed) takes its voices with it.
void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroy() { StopAll(); }

}  // namespace eng
