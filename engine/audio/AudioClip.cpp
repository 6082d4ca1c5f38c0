/*
 * Brings sound data into memory as mono or stereo float samples and writes it back out as WAV
 * bytes. Load picks a decoder from the file's first bytes, ToFloat converts what it decoded, and
 * FromSamples checks and cleans the result before the clip is shared. A deferred clip holds only
 * its maker until a first reader runs MakeNow through Make. Failed loads are logged and end in an
 * empty clip, so callers get no null.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Any SDL sample layout into interleaved floats with outChannels channels (rate kept).
bool ToFloat(const Uint8* data, size_t bytes, SDL_AudioFormat format, int channels, int rate, int outChannels,
             std::vector<float>& out, std::string& error) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, Uint8(channels), rate, AUDIO_F32SYS, Uint8(outChannels), rate) < 0) {
    error = SDL_GetError();
    return false;
  }
  size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(format) / 8) * size_t(channels);
  bytes -= frameBytes ? bytes % frameBytes : 0;  // a cut-off last frame is dropped
  // SDL converts in place and can need len_mult times the input along the way, so the buffer is
  // sized for that peak. The extra bytes keep it non-empty when there is no input.
  std::vector<Uint8> buf(bytes * size_t(cvt.len_mult) + 16);
  if (bytes) std::memcpy(buf.data(), data, bytes);
  cvt.buf = buf.data();
  cvt.len = int(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = SDL_GetError();
    return false;
  }
  // len_cvt is only filled in by a conversion; data already in the wanted layout keeps its own
  // length. Four 16-bit stereo frames are 16 bytes and become 32, giving 8 floats.
  size_t outBytes = cvt.needed ? size_t(cvt.len_cvt) : bytes;
  out.resize(outBytes / sizeof(float));
  std::memcpy(out.data(), buf.data(), out.size() * sizeof(float));
  return true;
}

bool IsWav(const std::string& bytes) {
  return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}

}  // namespace

std::string AudioClip::EncodeWav() const {
  // The members are read directly below, so a deferred clip has to be made first or it would be
  // written as empty.
  Make();
  std::string out;
  // Writes the lowest byte first, as WAV requires, whatever the machine's own byte order.
  auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xff);
  };
  const uint32_t dataBytes = uint32_t(samples_.size() * 2);
  const uint32_t channels = uint32_t(std::max(1, channels_));
  out += "RIFF";
  // Counts everything after this field: 36 header bytes plus the samples, so 100 mono samples give
  // 236.
  put(36 + dataBytes, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(channels, 2);
  put(uint32_t(sampleRate_), 4);
  put(uint32_t(sampleRate_) * channels * 2, 4);
  put(channels * 2, 2);
  put(16, 2);
  out += "data";
  put(dataBytes, 4);
  // The cast through int16_t and uint16_t keeps a negative sample's 16-bit pattern: -1 becomes
  // -32767, stored as 0x8001.
  for (float s : samples_) put(uint32_t(uint16_t(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)))), 2);
  return out;
}

bool AudioClip::SaveWav(const std::filesystem::path& path) const { return Files::WriteAtomic(path, EncodeWav()); }

AudioClipRef AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate, int channels) {
  auto clip = std::make_shared<AudioClip>(std::move(name));
  if (sampleRate <= 0 || sampleRate > 384000 || (channels != 1 && channels != 2)) {
    Debug::LogError(LogText("Sound \"", clip->name_, "\": sample rate ", sampleRate, " with ", channels,
                            " channels is not playable; using an empty clip"));
    return clip;
  }
  // Finiteness is tested first because clamp would let a NaN through.
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
  // Drops an incomplete last frame: 5 stereo samples become 4.
  samples.resize(samples.size() - samples.size() % size_t(channels));
  clip->samples_ = std::move(samples);
  clip->sampleRate_ = sampleRate;
  clip->channels_ = channels;
  return clip;
}

AudioClipRef AudioClip::Deferred(std::string name, std::function<AudioClipRef()> make) {
  auto clip = std::make_shared<AudioClip>(std::move(name));
  if (!make) return clip;
  clip->make_ = std::move(make);
  clip->pending_ = true;
  return clip;
}

bool AudioClip::deferred() const { return pending_.load(); }

void AudioClip::MakeNow() const {
  AudioClipRef made = make_();
  // A maker that returns this same clip would re-enter the running call_once through samples(), so
  // it counts as giving nothing.
  if (made && made.get() != this) {
    samples_ = made->samples();
    sampleRate_ = made->sampleRate();
    channels_ = made->channels();
  } else {
    samples_.clear();
  }
  // Cleared last, so once deferred() reads false the samples are in place.
  pending_ = false;
}

AudioClipRef AudioClip::Load(const std::filesystem::path& path) {
  std::string name = path.stem().string();
  auto empty = [&](const std::string& why) {
    Debug::LogError(LogText("Sound file \"", path.string(), "\" ", why, "; using an empty clip"));
    return std::make_shared<const AudioClip>(name);
  };
  std::optional<std::string> bytes = Files::Read(path);
  if (!bytes) return empty("could not be read (missing or unreadable)");
  if (bytes->empty()) return empty("is empty");

  std::vector<float> samples;
  std::string error;
  if (IsWav(*bytes)) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 len = 0;
    // The stream reads straight from bytes without copying; the 1 passed below makes SDL close it,
    // even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &len)) return empty(LogText("is not a readable WAV (", SDL_GetError(), ")"));
    int outChannels = spec.channels >= 2 ? 2 : 1;
    bool ok = ToFloat(data, len, spec.format, spec.channels, spec.freq, outChannels, samples, error);
    SDL_FreeWAV(data);
    if (!ok) return empty(LogText("has a sample layout that cannot be converted (", error, ")"));
    return FromSamples(name, std::move(samples), spec.freq, outChannels);
  }

  // Other formats go through SDL_mixer, which decodes only once a device is open.
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // These are the device's settings, and SDL_mixer decodes to them, so they describe the chunk
  // below rather than the file.
  if (!Mix_QuerySpec(&freq, &format, &channels))
    return empty("is not WAV, and other formats decode only with a sound device open");
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
  if (!chunk) return empty(LogText("could not be decoded (", Mix_GetError(), ")"));
  int outChannels = channels >= 2 ? 2 : 1;
  bool ok = ToFloat(chunk->abuf, chunk->alen, format, channels, freq, outChannels, samples, error);
  Mix_FreeChunk(chunk);
  if (!ok) return empty(LogText("could not be converted (", error, ")"));
  return FromSamples(name, std::move(samples), freq, outChannels);
}

}  // namespace eng
