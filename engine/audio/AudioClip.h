#pragma once
// A sound as samples in memory: made by our own synth code or decoded from a WAV/OGG file.
#include <filesystem>
#include <memory>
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

  /// The name shown in logs and in the play record.
  const std::string& name() const { return name_; }
  /// Interleaved float samples.
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  /// 1 (mono) or 2 (stereo).
  int channels() const { return channels_; }
  /// Sample frames (samples per channel).
  size_t frameCount() const { return channels_ > 0 ? samples_.size() / size_t(channels_) : 0; }
  /// Seconds of sound.
  float length() const { return sampleRate_ > 0 ? float(double(frameCount()) / sampleRate_) : 0.f; }
  /// True when there is nothing to play.
  bool empty() const { return frameCount() == 0; }

  /// The clip as a 16-bit PCM WAV file (bytes), at its own rate and channel count.
  std::string EncodeWav() const;
  /// Writes EncodeWav() to path atomically; false (error logged) when it could not.
  bool SaveWav(const std::filesystem::path& path) const;

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_ = kDefaultSampleRate;
  int channels_ = 1;
};

}  // namespace eng
