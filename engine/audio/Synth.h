#pragma once
// Small building blocks for the game's own sounds: tones, noise bursts, envelopes and mixing.
// Every helper returns mono float samples at AudioClip::kDefaultSampleRate; turn the result
// into a clip with AudioClip::FromSamples.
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

}  // namespace eng::Synth
