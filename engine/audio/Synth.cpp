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
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  return size_t(std::min(seconds, 60.f) * kRate);  // a minute is far beyond any effect
}
}  // namespace

float EnvelopeAt(const Envelope& env, float t, float length) {
  float a = 1;
  if (env.attack > 0 && t < env.attack) a = t / env.attack;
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
    float hz = startHz + (endHz - startHz) * (t / seconds);
    float p = float(phase - std::floor(phase));
    float v = 0;
    switch (wave) {
      case Wave::Sine: v = std::sin(2 * std::numbers::pi_v<float> * p); break;
      case Wave::Square: v = p < 0.5f ? 1.f : -1.f; break;
      case Wave::Triangle: v = 1 - 4 * std::abs(p - 0.5f); break;
      case Wave::Saw: v = 2 * p - 1; break;
    }
    out[i] = amplitude * v * EnvelopeAt(env, t, seconds);
    phase += double(std::max(0.f, hz)) / kRate;
  }
  return out;
}

std::vector<float> Noise(float seconds, float amplitude, Envelope env, float cutoffHz, uint32_t seed) {
  size_t n = FramesFor(seconds);
  std::vector<float> out(n);
  std::minstd_rand gen(seed ? seed : 1);
  std::uniform_real_distribution<float> dist(-1.f, 1.f);
  // One-pole low-pass: y += k (x - y), k from the cutoff.
  float k = cutoffHz > 0 ? 1 - std::exp(-2 * std::numbers::pi_v<float> * cutoffHz / kRate) : 1.f;
  float y = 0;
  for (size_t i = 0; i < n; ++i) {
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
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<float> Normalize(std::vector<float> s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::abs(v));
  if (m > 0)
    for (float& v : s) v *= peak / m;
  return s;
}

}  // namespace eng::Synth
