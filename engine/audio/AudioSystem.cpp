/*
 * Keeps a list of voices that decides what counts as playing, and mirrors it onto SDL_mixer
 * channels when a device is open. StartVoice adds a voice and, with a device, gets a converted
 * chunk from ChunkFor and a channel from FreeChannel. OnLateUpdate ages the voices by frame time
 * and removes those that reached their clip's length, so headless runs end sounds by the same
 * rule. Converted chunks are cached per clip through weak references and dropped in the late
 * update after the clip is gone.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/StderrCapture.h"

namespace eng {

namespace {
// SDL_mixer has one device per process: the first system to open it keeps it.
int deviceOwners = 0;
constexpr int kFirstChannels = 16;
// Device buffer in sample frames: 512 at 44.1 kHz is 11.6 ms. Besides the delay from a play to the
// speaker, SDL waits out a few buffer lengths when the device closes (the mixing thread drains two,
// the ALSA backend two more), so the buffer also sets how long quitting takes.
constexpr int kDeviceFrames = 512;
// A channel can stay busy for a moment after its voice is gone, so more channels than kMaxVoices
// may be in use.
constexpr int kMostChannels = 256;
}  // namespace

AudioSystem::AudioSystem(AudioMode mode) {
  if (mode == AudioMode::Headless) return;
  // Leaving here keeps device_ false, so the destructor does not touch the device another system
  // owns.
  if (deviceOwners > 0) {
    Debug::LogWarning("The sound device is already used by another world; this one runs headless (plays are recorded, not heard)");
    return;
  }
  // Sound drivers print their own lines straight to the terminal when no device is there; those
  // go to the log file, and the player sees the one line below.
  std::string failure;
  {
    StderrCapture driverOutput;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
      failure = SDL_GetError();
    } else if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, kDeviceFrames) < 0) {
      failure = Mix_GetError();
      // Undone here because the destructor skips its cleanup when device_ is false.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::string said = driverOutput.Finish();
    for (size_t at = 0; at < said.size();) {
      // The last line may lack a newline; min then turns npos into the end of the text. Empty
      // lines are skipped.
      size_t end = std::min(said.find('\n', at), said.size());
      if (end > at) Debug::Log(LogText("Sound driver: ", std::string_view(said).substr(at, end - at)));
      at = end + 1;
    }
  }
  if (!failure.empty()) {
    Debug::LogWarning(LogText("No sound device could be opened (", failure, "); the game goes on without sound"));
    return;
  }
  Mix_AllocateChannels(kFirstChannels);
  device_ = true;
  ++deviceOwners;
}

AudioSystem::~AudioSystem() {
  if (!device_) return;
  // Channels stop before the chunks and the buffers they read from go, and the device closes after
  // both.
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  --deviceOwners;
}

void AudioSystem::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (!device_) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

void AudioSystem::ClearPlays() {
  plays_.clear();
  playCount_ = 0;
}

// Reads the source's volume at the moment of the call, so 0.5 with a one-shot scale of 0.5 gives
// 0.25. A source that is gone gives 0.
float AudioSystem::LevelOf(const Voice& v) const {
  AudioSource* s = v.source.Get();
  return s ? std::clamp(s->volume() * v.scale, 0.f, 1.f) : 0.f;
}

bool AudioSystem::LoopsNow(const Voice& v) const {
  AudioSource* s = v.source.Get();
  return !v.oneShot && s && s->loop();
}

std::vector<VoiceInfo> AudioSystem::Voices() const {
  std::vector<VoiceInfo> out;
  out.reserve(voices_.size());
  for (const Voice& v : voices_)
    out.push_back({v.id, v.clip->name(), v.sourceId, LevelOf(v), LoopsNow(v), v.oneShot, float(v.elapsed), v.clip->length()});
  return out;
}

bool AudioSystem::StartVoice(AudioSource& source, const AudioClipRef& clip, float volumeScale, bool oneShot) {
  // A refused play leaves no trace in the record or in playCount_. The warning appears for the
  // 1st, 101st, 201st refusal and so on.
  if (int(voices_.size()) >= kMaxVoices) {
    if (dropped_++ % 100 == 0)
      Debug::LogWarning(LogText("Too many sounds at once (", kMaxVoices, "); \"", clip->name(), "\" was not played"));
    return false;
  }
  Voice v;
  v.id = ++nextVoiceId_;
  v.clip = clip;
  v.source = Ref<AudioSource>(&source);
  // Kept beside the reference so that the voice can still be matched by id once the reference is
  // empty.
  v.sourceId = source.InstanceId();
  v.scale = volumeScale;
  v.oneShot = oneShot;
  const Time& time = source.world().time();
  v.startFrame = time.frameCount;
  if (device_) {
    if (Mix_Chunk* chunk = ChunkFor(clip)) {
      int ch = FreeChannel();
      bool looping = LoopsNow(v);
      // If the mixer refuses, the channel stays -1 and the voice is still recorded and aged, as in
      // headless mode.
      if (ch >= 0 && Mix_PlayChannel(ch, chunk, looping ? -1 : 0) >= 0) {
        v.channel = ch;
        v.channelLooping = looping;
        // A channel keeps the volume of its previous sound until a new one is set.
        PushLevel(v);
        // Mix_Pause(-1) in SetPaused reached just the channels playing then, so a channel started
        // later is paused on its own.
        if (paused_) Mix_Pause(ch);
      } else {
        Debug::LogWarning(LogText("The mixer could not play \"", clip->name(), "\" (", Mix_GetError(), ")"));
      }
    }
  }
  voices_.push_back(v);
  ++playCount_;
  plays_.push_back({clip->name(), v.sourceId, source.gameObject().name, LevelOf(v), LoopsNow(v), oneShot,
                    time.realtimeSinceStartup, time.frameCount});
  if (plays_.size() > kRecordLimit) plays_.pop_front();
  return true;
}

// Leaves the voice without a clip, so callers must remove it from voices_ at once: other methods
// read v.clip unchecked. Setting channel to -1 beforehand lets the mixer play on.
void AudioSystem::EndVoice(Voice& v) {
  if (v.channel >= 0) Mix_HaltChannel(v.channel);
  v.channel = -1;
  v.clip.reset();
}

void AudioSystem::StopVoicesOf(uint64_t sourceId, bool oneShotsToo) {
  std::erase_if(voices_, [&](Voice& v) {
    if (v.sourceId != sourceId || (v.oneShot && !oneShotsToo)) return false;
    EndVoice(v);
    return true;
  });
}

void AudioSystem::StopAll() {
  for (Voice& v : voices_) EndVoice(v);
  voices_.clear();
}

bool AudioSystem::IsPlayingOwnClip(uint64_t sourceId) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.sourceId == sourceId && !v.oneShot; });
}

int AudioSystem::VoiceCountOf(uint64_t sourceId) const {
  return int(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.sourceId == sourceId; }));
}

void AudioSystem::SourceChanged(const AudioSource& source) {
  if (!device_) return;  // headless levels are read live from the source
  // Only the level is pushed; a changed loop flag takes effect in OnLateUpdate, through LoopsNow.
  for (const Voice& v : voices_)
    if (v.sourceId == source.InstanceId()) PushLevel(v);
}

void AudioSystem::PushLevel(const Voice& v) {
  // The mixer's scale ends at MIX_MAX_VOLUME, 128, so level 0.5 is sent as 64.
  if (v.channel >= 0) Mix_Volume(v.channel, int(std::lround(LevelOf(v) * MIX_MAX_VOLUME)));
}

void AudioSystem::OnLateUpdate(World& world) {
  const Time& time = world.time();
  double dt = paused_ ? 0.0 : double(time.unscaledDeltaTime);
  std::erase_if(voices_, [&](Voice& v) {
    if (!v.source) {  // the source went without telling us
      EndVoice(v);
      return true;
    }
    if (v.startFrame != time.frameCount) v.elapsed += dt;
    double length = v.clip->length();
    if (LoopsNow(v)) {
      // Wraps into the current pass: 2.3 s in a clip of 1 s becomes 0.3.
      if (length > 0) v.elapsed = std::fmod(v.elapsed, length);
      // Looping was switched on after a single pass was handed to the mixer: keep it going.
      if (v.channel >= 0 && !v.channelLooping && !paused_ && !Mix_Playing(v.channel)) {
        // Should this fail, channelLooping stays false and the next update tries again.
        if (Mix_Chunk* chunk = ChunkFor(v.clip); chunk && Mix_PlayChannel(v.channel, chunk, -1) >= 0) {
          v.channelLooping = true;
          PushLevel(v);
        }
      }
      return false;
    }
    // The small tolerance absorbs rounding in the summed frame times, so a voice at 0.4999995 of
    // 0.5 s ends now and not a frame later.
    if (v.elapsed + 1e-6 < length) return false;
    // A single pass may still have a few samples in the mixer: let it finish on its own.
    if (!v.channelLooping) v.channel = -1;
    // Only a channel started as looping is still attached here. It must be halted, since the mixer
    // would repeat it without end after the loop flag was turned off.
    EndVoice(v);
    return true;
  });
  // Runs after the removal, because the voices just ended may have held the last references to
  // their clips.
  if (device_) PruneChunks();
}

void AudioSystem::OnComponentDestroyed(World&, Component& c) {
  if (auto* s = dynamic_cast<AudioSource*>(&c)) StopVoicesOf(s->InstanceId(), true);
}

// Returns the clip's samples in the device's format, converting on first use; null when that
// fails. The key is a bare address, so the weak reference must confirm that the entry belongs to a
// living clip.
Mix_Chunk* AudioSystem::ChunkFor(const AudioClipRef& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end() && !it->second.clip.expired()) return it->second.chunk;
  if (it != chunks_.end()) {
    // A new clip at the address of a freed one.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
      if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
    // Any channel reading this chunk was halted above; erasing the entry frees its bytes.
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, Uint8(clip->channels()), clip->sampleRate(), format, Uint8(channels), freq) < 0) {
    Debug::LogWarning(LogText("Sound \"", clip->name(), "\" cannot be converted for the device (", SDL_GetError(), ")"));
    return nullptr;
  }
  Cached c;
  c.clip = clip;
  size_t bytes = clip->samples().size() * sizeof(float);
  // Room for SDL's conversion in place, which may grow the data by len_mult.
  c.bytes.resize(bytes * size_t(cvt.len_mult) + 16);
  std::memcpy(c.bytes.data(), clip->samples().data(), bytes);
  size_t outBytes = bytes;
  if (cvt.needed) {
    cvt.buf = c.bytes.data();
    cvt.len = int(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) {
      Debug::LogWarning(LogText("Sound \"", clip->name(), "\" cannot be converted for the device (", SDL_GetError(), ")"));
      return nullptr;
    }
    outBytes = size_t(cvt.len_cvt);
  }
  // The chunk points into c.bytes without copying, so both must live equally long. Moving the
  // entry into the map keeps the vector's storage, and with it this pointer, valid.
  c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), Uint32(outBytes));
  if (!c.chunk) return nullptr;
  Mix_Chunk* chunk = c.chunk;
  chunks_[clip.get()] = std::move(c);
  return chunk;
}

// A channel is free when no voice holds it and the mixer is silent on it. Both tests count: a
// voice may outlast its sound by a frame, and a finished voice may leave its last samples playing.
int AudioSystem::FreeChannel() {
  int n = Mix_AllocateChannels(-1);
  std::vector<bool> taken(size_t(n), false);
  for (const Voice& v : voices_)
    if (v.channel >= 0 && v.channel < n) taken[size_t(v.channel)] = true;
  for (int ch = 0; ch < n; ++ch)
    if (!taken[size_t(ch)] && !Mix_Playing(ch)) return ch;
  // StartVoice answers -1 with a warning and keeps the voice without a channel.
  if (n >= kMostChannels) return -1;
  Mix_AllocateChannels(std::min(kMostChannels, n + 16));
  // The old count is the index of the first new channel: growing from 16 to 32 returns 16.
  return n;
}

void AudioSystem::PruneChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (!it->second.clip.expired()) {
      ++it;
      continue;
    }
    // The mixer may still be reading the buffer of a clip that is gone, so its channels stop
    // before the bytes are freed.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
      if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second.chunk);
    it = chunks_.erase(it);
  }
}

}  // namespace eng
