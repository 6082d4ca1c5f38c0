#pragma once
// The world's sound service: owns the SDL_mixer device (or runs without one) and keeps an
// account of every play and every voice, so headless runs and tests see what would be heard.
//
// Voices age by the world's unscaled frame time (sound does not slow with the time scale),
// and not at all while the system is paused (SetPaused: the ad card pauses world sounds).
// A voice started during a frame begins ageing with the next frame.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/World.h"

struct Mix_Chunk;

namespace eng {

class AudioSource;

enum class AudioMode {
  /// Open the sound device; without one, fall back to headless with one log line.
  Auto,
  /// Never touch a device (the --headless switch and tests).
  Headless,
};

/// One entry of the play record.
struct AudioPlay {
  std::string clip{};
  uint64_t sourceId = 0;
  /// Name of the source's object.
  std::string object{};
  /// Effective level when the play started (source volume × one-shot scale).
  float volume = 0;
  bool loop = false;
  bool oneShot = false;
  /// The world's real time and frame when the play started.
  double realTime = 0;
  long frame = 0;
};

/// A voice that is playing now.
struct VoiceInfo {
  uint64_t id = 0;
  std::string clip{};
  uint64_t sourceId = 0;
  /// Current effective level: the source's volume now × the one-shot scale.
  float level = 0;
  bool loop = false;
  bool oneShot = false;
  /// Seconds played (within the current pass when looping).
  float elapsed = 0;
  float length = 0;
};

class AudioSystem : public WorldSystem {
 public:
  /// Most voices at once; plays beyond this are dropped with a warning (nothing is cut off).
  static constexpr int kMaxVoices = 64;
  /// Entries the play record keeps (the oldest go first); PlayCount counts all.
  static constexpr size_t kRecordLimit = 4096;

  /// Opens the device in Auto mode; see AudioMode.
  explicit AudioSystem(AudioMode mode = AudioMode::Auto);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// True when sound reaches a device; false when headless.
  bool HasDevice() const { return device_; }

  /// Pauses (true) or resumes every voice; paused voices do not age. Plays started while
  /// paused are recorded and wait for the resume.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  /// The most recent plays, oldest first.
  const std::deque<AudioPlay>& Plays() const { return plays_; }
  /// Plays since the start (or the last ClearPlays), including those the record dropped.
  size_t PlayCount() const { return playCount_; }
  /// Empties the play record.
  void ClearPlays();
  /// The voices playing now, oldest first, with their current levels.
  std::vector<VoiceInfo> Voices() const;
  int VoiceCount() const { return int(voices_.size()); }
  /// Stops every voice.
  void StopAll();

  // Called by AudioSource.
  /// Starts a voice of the source; returns false when it was not started (logged).
  bool StartVoice(AudioSource& source, const AudioClipRef& clip, float volumeScale, bool oneShot);
  /// Stops the source's own clip, and its one-shots when asked.
  void StopVoicesOf(uint64_t sourceId, bool oneShotsToo);
  /// True while the source's own clip plays.
  bool IsPlayingOwnClip(uint64_t sourceId) const;
  int VoiceCountOf(uint64_t sourceId) const;
  /// The source's volume or loop flag changed: pass it to its voices now.
  void SourceChanged(const AudioSource& source);

  void OnLateUpdate(World& world) override;
  void OnComponentDestroyed(World& world, Component& c) override;

 private:
  struct Voice {
    uint64_t id = 0;
    AudioClipRef clip;
    Ref<AudioSource> source;
    uint64_t sourceId = 0;
    float scale = 1;
    bool oneShot = false;
    double elapsed = 0;
    long startFrame = 0;
    int channel = -1;
    bool channelLooping = false;
  };
  struct Cached {
    std::weak_ptr<const AudioClip> clip;
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  float LevelOf(const Voice& v) const;
  bool LoopsNow(const Voice& v) const;
  void EndVoice(Voice& v);
  Mix_Chunk* ChunkFor(const AudioClipRef& clip);
  int FreeChannel();
  void PushLevel(const Voice& v);
  void PruneChunks();

  bool device_ = false;
  bool paused_ = false;
  std::vector<Voice> voices_;
  uint64_t nextVoiceId_ = 0;
  std::deque<AudioPlay> plays_;
  size_t playCount_ = 0;
  size_t dropped_ = 0;
  std::map<const AudioClip*, Cached> chunks_;
};

}  // namespace eng
