/*
 * Makes and reshapes mono sound effects as float vectors. Generators such as Tone, Noise and
 * Crackle turn a length in seconds into a fresh buffer and fill it; the processing helpers take a
 * vector by value and return the changed copy, so calls can be nested freely. Nothing is kept
 * between calls: filter memory and random generators are locals, so equal arguments give equal
 * samples. Only Saturate clamps the samples themselves, so mixes, echoes and resonant filters can
 * go beyond 1 until something such as Normalize scales them.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/audio/AudioClip.h"

namespace eng::Synth {

namespace {
constexpr float kRate = float(AudioClip::kDefaultSampleRate);
constexpr float kEndFade = 0.004f;  // seconds: a sound that stops on a non-zero sample clicks

size_t FramesFor(float seconds) {
  // Converting a negative, NaN or huge float to size_t is undefined, so bad lengths become zero
  // frames before the cast below.
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  return size_t(std::min(seconds, 60.f) * kRate);  // a minute is far beyond any effect
}

// A two-pole section after the well-known cookbook formulas, run in direct form I.
struct Biquad {
  // These defaults pass the input through unchanged until Set runs.
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  // The last two inputs and outputs. Set leaves them alone, which lets FilterSweep change the
  // coefficients in mid-sound without losing the filter's history.
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  void Set(FilterKind kind, float hz, float q) {
    if (!std::isfinite(hz)) hz = 1000;
    // q is a divisor in alpha, so it needs a floor above zero; NaN passes no comparison and has to
    // be caught by isfinite.
    if (!std::isfinite(q) || q <= 0.05f) q = 0.05f;
    // Staying below half the sample rate keeps w0 under pi, so alpha is positive and a0, the
    // divisor below, is above 1.
    hz = std::clamp(hz, 10.f, 0.45f * kRate);
    float w0 = 2 * std::numbers::pi_v<float> * hz / kRate;
    float c = std::cos(w0), alpha = std::sin(w0) / (2 * q);
    float a0 = 1 + alpha;
    switch (kind) {
      case FilterKind::LowPass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
      case FilterKind::HighPass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
      case FilterKind::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    // Dividing by a0 once here spares Run a division per sample.
    b0 /= a0; b1 /= a0; b2 /= a0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
  }
  float Run(float x) {
    float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value has to move first, or both history slots would hold the newest sample.
    x2 = x1; x1 = x;
    y2 = y1; y1 = y;
    return y;
  }
};
}  // namespace

size_t Frames(float seconds) { return FramesFor(seconds); }

// Multiplies the rise, the fall and the end fade. With attack 0.01, decay 0.1 and length 1, t =
// 0.005 gives 0.5, t = 0.11 gives exp(-1), about 0.37, and at t = 0.998 the end fade halves what
// the decay has left.
float EnvelopeAt(const Envelope& env, float t, float length) {
  float a = 1;
  if (env.attack > 0 && t < env.attack) a = t / env.attack;
  // The fall is timed from the end of the attack; the outer max holds the exponent at zero during
  // the rise, and the inner one treats a negative attack as none.
  if (env.decay > 0) a *= std::exp(-std::max(0.f, t - std::max(0.f, env.attack)) / env.decay);
  float left = length - t;
  if (left < kEndFade) a *= std::max(0.f, left / kEndFade);
  return std::clamp(a, 0.f, 1.f);
}

std::vector<float> Tone(float seconds, float startHz, float endHz, float amplitude, Wave wave, Envelope env) {
  size_t n = FramesFor(seconds);
  std::vector<float> out(n);
  double phase = 0;  // in cycles; accumulated so a glide stays continuous
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / kRate;
    // Dividing by seconds is fine here: the loop runs only when FramesFor found it positive.
    float hz = startHz + (endHz - startHz) * (t / seconds);
    float p = float(phase - std::floor(phase));
    float v = 0;
    switch (wave) {
      case Wave::Sine: v = std::sin(2 * std::numbers::pi_v<float> * p); break;
      case Wave::Square: v = p < 0.5f ? 1.f : -1.f; break;
      // Goes from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then back down.
      case Wave::Triangle: v = 1 - 4 * std::abs(p - 0.5f); break;
      case Wave::Saw: v = 2 * p - 1; break;
    }
    out[i] = amplitude * v * EnvelopeAt(env, t, seconds);
    // Advanced after the sample is made, so a tone starts at phase 0. A negative frequency holds
    // the phase still instead of running it backwards.
    phase += double(std::max(0.f, hz)) / kRate;
  }
  return out;
}

std::vector<float> Noise(float seconds, float amplitude, Envelope env, float cutoffHz, uint32_t seed) {
  size_t n = FramesFor(seconds);
  std::vector<float> out(n);
  // Seeds 0 and 1 give the same samples.
  std::minstd_rand gen(seed ? seed : 1);
  std::uniform_real_distribution<float> dist(-1.f, 1.f);
  // One-pole low-pass: y += k (x - y), k from the cutoff.
  float k = cutoffHz > 0 ? 1 - std::exp(-2 * std::numbers::pi_v<float> * cutoffHz / kRate) : 1.f;
  float y = 0;
  for (size_t i = 0; i < n; ++i) {
    // With k = 1 this is the raw random value; a smaller k moves only part of the way to it, which
    // dulls the noise and also makes it quieter.
    y += k * (dist(gen) - y);
    float t = float(i) / kRate;
    out[i] = amplitude * y * EnvelopeAt(env, t, seconds);
  }
  return out;
}

std::vector<float> Mix(std::vector<float> a, const std::vector<float>& b, float gainB) {
  if (a.size() < b.size()) a.resize(b.size(), 0.f);
  for (size_t i = 0; i < b.size(); ++i) a[i] += gainB * b[i];
  return a;
}

std::vector<float> Concat(std::vector<float> a, const std::vector<float>& b, float gapSeconds) {
  a.resize(a.size() + FramesFor(gapSeconds), 0.f);
  // a is the function's own copy, so passing one vector for both arguments does not disturb b's
  // iterators.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<float> Normalize(std::vector<float> s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::abs(v));
  // Silence would divide by zero. Quiet sounds are raised as well as loud ones lowered: a loudest
  // sample of 0.5 with peak 0.9 scales everything by 1.8.
  if (m > 0)
    for (float& v : s) v *= peak / m;
  return s;
}

std::vector<float> Filter(std::vector<float> s, FilterKind kind, float hz, float q) {
  Biquad f;
  f.Set(kind, hz, q);
  for (float& v : s) v = f.Run(v);
  return s;
}

std::vector<float> FilterSweep(std::vector<float> s, FilterKind kind, float startHz, float endHz, float q) {
  if (s.empty()) return s;
  Biquad f;
  // The logarithm below needs positive frequencies; 10 Hz is also the lowest that Set accepts.
  startHz = std::max(10.f, startHz);
  endHz = std::max(10.f, endHz);
  // Gliding in the logarithm gives each octave equal time: from 200 to 800 Hz the halfway point is
  // 400 Hz, not 500.
  const float ratio = std::log(endHz / startHz);
  const size_t n = s.size();
  for (size_t i = 0; i < n; ++i) {
    // New coefficients every 32 samples are plenty for a glide and keep the cost down.
    if (i % 32 == 0) f.Set(kind, startHz * std::exp(ratio * float(i) / float(n)), q);
    s[i] = f.Run(s[i]);
  }
  return s;
}

std::vector<float> FilterLoop(std::vector<float> s, FilterKind kind, float hz, float q) {
  Biquad f;
  f.Set(kind, hz, q);
  // The first pass only settles the filter on the ring; the second, starting from where the
  // first ended, is what comes out.
  for (float v : s) f.Run(v);
  for (float& v : s) v = f.Run(v);
  return s;
}

std::vector<float> Shape(std::vector<float> s, Envelope env) {
  float length = float(s.size()) / kRate;
  for (size_t i = 0; i < s.size(); ++i) s[i] *= EnvelopeAt(env, float(i) / kRate, length);
  return s;
}

std::vector<float> Echo(std::vector<float> s, float delaySeconds, float feedback, int repeats) {
  size_t delay = FramesFor(delaySeconds);
  if (delay == 0 || repeats <= 0 || s.empty()) return s;
  // Bounds the size of the output, which grows by one delay per repeat.
  repeats = std::min(repeats, 16);
  const size_t n = s.size();
  // Room for the last copy: 1000 samples with a delay of 400 and 3 repeats need 2200, the last
  // copy filling 1200 to 2199.
  std::vector<float> out(n + delay * size_t(repeats), 0.f);
  float gain = 1;
  // Round 0 is the sound itself at full gain; with feedback 0.5 the repeats follow at 0.5, 0.25
  // and 0.125.
  for (int r = 0; r <= repeats; ++r, gain *= feedback)
    for (size_t i = 0; i < n; ++i) out[i + delay * size_t(r)] += gain * s[i];
  return out;
}

std::vector<float> Saturate(std::vector<float> s, float drive) {
  if (!std::isfinite(drive) || drive <= 0) return s;
  // Scales the curve so an input of 1 still comes out as 1. With drive 2, an input of 0.5 becomes
  // about 0.79; inputs beyond 1 are caught by the clamp.
  float norm = 1 / std::tanh(drive);
  for (float& v : s) v = std::clamp(std::tanh(drive * v) * norm, -1.f, 1.f);
  return s;
}

std::vector<float> Crackle(float seconds, float perSecond, float amplitude, uint32_t seed) {
  size_t n = FramesFor(seconds);
  std::vector<float> out(n, 0.f);
  // Written as a negated comparison so that NaN is turned away too.
  if (n == 0 || !(perSecond > 0)) return out;
  std::minstd_rand gen(seed ? seed : 1);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  // The chance of a pop starting at one sample. The loop scales it by left, which averages about a
  // half, so 2 seconds at 20 per second hold about 20 pops.
  const float chance = perSecond / kRate;
  for (size_t i = 0; i < n; ++i) {
    float left = 1 - float(i) / float(n);  // fewer and weaker pops as the fire dies
    if (unit(gen) >= chance * left) continue;
    float height = amplitude * left * (0.3f + 0.7f * unit(gen)) * (unit(gen) < 0.5f ? -1.f : 1.f);
    // A pop is a few samples of a quickly dying spike, not a single sample.
    for (size_t k = 0; k < 24 && i + k < n; ++k) out[i + k] += height * std::exp(-float(k) / 4.f);
  }
  return out;
}

std::vector<float> WhiteNoise(size_t frames, float amplitude, uint32_t seed) {
  std::vector<float> out(frames);
  std::minstd_rand gen(seed ? seed : 1);
  std::uniform_real_distribution<float> dist(-1.f, 1.f);
  for (float& v : out) v = amplitude * dist(gen);
  return out;
}

}  // namespace eng::Synth
