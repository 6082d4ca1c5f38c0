#pragma once
// A sound as samples in memory: made by our own synth code or decoded from a WAV/OGG file.
#include <filesystem>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
/// Clips are shared, read-only once made.
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  /// Sample rate used by the synth helpers and by clips made from bare buffers.
  static constexpr int kDefaultSampleRate = 44100;

  /// An empty clip (no samples, length 0); playing it does nothing.
  explicit AudioClip(std::string name = {}) : name_(std::move(name)) {}

  /// A clip from float samples in [-1, 1], interleaved when channels is 2. Out-of-range
  /// values are clamped and non-finite ones become silence; a bad rate or channel count
  /// logs an error and gives an empty clip.
  static AudioClipRef FromSamples(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate,
                                  int channels = 1);
  /// Decodes a WAV file (always) or another format SDL_mixer knows (OGG; needs an open sound
  /// device). A missing, truncated or unreadable file logs an error and gives an empty clip
  /// named after the file, never null.
  static AudioClipRef Load(const std::filesystem::path& path);
  /// A clip whose samples are made by make the first time anything asks for them (its samples,
  /// length, rate or channels), on whichever thread asks first; its name is known at once. A
  /// game's sounds cost nothing until one is played, and a scene that never plays one never makes
  /// it. make must give a clip (its samples, rate and channels are taken; its name is not); null
  /// gives an empty clip.
  static AudioClipRef Deferred(std::string name, std::function<AudioClipRef()> make);

  /// The name shown in logs and in the play record.
  const std::string& name() const { return name_; }
  /// Interleaved float samples.
  const std::vector<float>& samples() const {
    Make();
    return samples_;
  }
  int sampleRate() const {
    Make();
    return sampleRate_;
  }
  /// 1 (mono) or 2 (stereo).
  int channels() const {
    Make();
    return channels_;
  }
  /// True while a deferred clip's samples are still to be made.
  bool deferred() const;
  /// Sample frames (samples per channel).
  size_t frameCount() const { return channels() > 0 ? samples_.size() / size_t(channels_) : 0; }
  /// Seconds of sound.
  float length() const { return sampleRate() > 0 ? float(double(frameCount()) / sampleRate_) : 0.f; }
  /// True when there is nothing to play.
  bool empty() const { return frameCount() == 0; }

  /// The clip as a 16-bit PCM WAV file (bytes), at its own rate and channel count.
  std::string EncodeWav() const;
  /// Writes EncodeWav() to path atomically; false (error logged) when it could not.
  bool SaveWav(const std::filesystem::path& path) const;

 private:
  // Makes a deferred clip's samples once; nothing for any other clip.
  void Make() const {
    if (make_) std::call_once(made_, [this] { MakeNow(); });
  }
  void MakeNow() const;
  std::string name_;
  // A deferred clip's samples are filled in by Make, hence mutable; once made they never change.
  mutable std::vector<float> samples_;
  mutable int sampleRate_ = kDefaultSampleRate;
  mutable int channels_ = 1;
  // Set before the clip is shared and never changed after, so reading it needs no lock.
  std::function<AudioClipRef()> make_;
  mutable std::once_flag made_;
  mutable std::atomic<bool> pending_{false};
};

}  // namespace eng
