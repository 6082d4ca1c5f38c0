#pragma once
// Small building blocks for the game's own sounds: tones, noise bursts, envelopes and mixing.
// Every helper returns mono float samples at AudioClip::kDefaultSampleRate; turn the result
// into a clip with AudioClip::FromSamples.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::Synth {

enum class Wave { Sine, Square, Triangle, Saw };

/// Loudness over time: a linear rise over attack seconds, then an exponential fall with the
/// decay time constant (0 keeps it flat), and a short fade at the very end so nothing clicks.
struct Envelope {
  float attack = 0.005f;
  float decay = 0;
};

/// Loudness of the envelope at time t of a sound of the given length (0..1).
float EnvelopeAt(const Envelope& env, float t, float length);

/// A tone of seconds length whose pitch glides from startHz to endHz (equal values: a steady tone).
std::vector<float> Tone(float seconds, float startHz, float endHz, float amplitude, Wave wave = Wave::Sine,
                        Envelope env = {});
/// A burst of white noise, softened by a one-pole low-pass at cutoffHz (0 or less: unfiltered).
/// The same seed gives the same samples.
std::vector<float> Noise(float seconds, float amplitude, Envelope env = {}, float cutoffHz = 0, uint32_t seed = 1);
/// Adds b into a sample by sample (the result is as long as the longer one), scaled by gainB.
std::vector<float> Mix(std::vector<float> a, const std::vector<float>& b, float gainB = 1);
/// b appended after a, with seconds of silence between.
std::vector<float> Concat(std::vector<float> a, const std::vector<float>& b, float gapSeconds = 0);
/// Scales every sample so the loudest one has this magnitude (silence stays silent).
std::vector<float> Normalize(std::vector<float> s, float peak = 0.9f);

enum class FilterKind { LowPass, HighPass, BandPass };

/// A two-pole filter (resonance q; 0.707 is flat) at a fixed frequency.
std::vector<float> Filter(std::vector<float> s, FilterKind kind, float hz, float q = 0.707f);
/// The same filter with its frequency gliding exponentially from startHz to endHz over the sound.
std::vector<float> FilterSweep(std::vector<float> s, FilterKind kind, float startHz, float endHz, float q = 0.707f);
/// The filter run over the samples as a ring, so the last sample leads into the first as smoothly
/// as any two neighbours do: the way to filter a loop without a click at its seam.
std::vector<float> FilterLoop(std::vector<float> s, FilterKind kind, float hz, float q = 0.707f);
/// Multiplies the samples by the envelope (the sound's length is the samples' length).
std::vector<float> Shape(std::vector<float> s, Envelope env);
/// Repeats of the sound after delaySeconds each, every repeat feedback times the one before,
/// as a room's slap-back; the result grows to hold the last repeat.
std::vector<float> Echo(std::vector<float> s, float delaySeconds, float feedback, int repeats = 3);
/// Soft clipping (tanh) with the given drive: louder body, rounded peaks, like an overdriven mic.
std::vector<float> Saturate(std::vector<float> s, float drive);
/// Sparse clicks of random height at an average of perSecond over seconds, thinning out towards
/// the end: the crackle of burning debris once filtered. The same seed gives the same clicks.
std::vector<float> Crackle(float seconds, float perSecond, float amplitude, uint32_t seed = 1);
/// White noise with a fixed seed (unfiltered, flat loudness).
std::vector<float> WhiteNoise(size_t frames, float amplitude, uint32_t seed = 1);
/// Number of sample frames in seconds of sound at the synth's rate (0 for a bad or negative length).
size_t Frames(float seconds);

}  // namespace eng::Synth
