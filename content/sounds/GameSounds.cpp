#include "content/sounds/GameSounds.h"

#include <cmath>
#include <numbers>

#include "engine/audio/Synth.h"

namespace content {

namespace {

using eng::Synth::Envelope;
using eng::Synth::FilterKind;
namespace S = eng::Synth;

constexpr float kRate = float(eng::AudioClip::kDefaultSampleRate);
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A noise burst through a filter: the raw stuff of every gunshot and blast.
std::vector<float> FilteredNoise(float seconds, float amplitude, Envelope env, FilterKind kind, float hz, float q,
                                 uint32_t seed) {
  return S::Shape(S::Filter(S::WhiteNoise(S::Frames(seconds), amplitude, seed), kind, hz, q), env);
}

eng::AudioClipRef Finish(const char* name, std::vector<float> s, float peak) {
  return eng::AudioClip::FromSamples(name, S::Normalize(std::move(s), peak));
}

}  // namespace

eng::AudioClipRef MakeSingleShot() {
  const float len = 0.55f;
  // The crack of the powder going off: bright noise that is over in a few milliseconds.
  auto crack = FilteredNoise(len, 1.4f, {0.0004f, 0.014f}, FilterKind::HighPass, 1400, 0.7f, 11);
  // The bang's body: mid noise ringing a little longer.
  auto body = FilteredNoise(len, 1.f, {0.0008f, 0.045f}, FilterKind::LowPass, 2600, 0.9f, 12);
  // The punch felt in the chest: a pitch drop over a few tens of milliseconds.
  auto thump = S::Tone(len, 170, 50, 0.9f, S::Wave::Sine, {0.0008f, 0.035f});
  // The room answering: darker noise fading over a quarter of a second.
  auto room = FilteredNoise(len, 0.22f, {0.01f, 0.11f}, FilterKind::BandPass, 600, 0.8f, 13);
  auto s = S::Mix(S::Mix(S::Mix(crack, body, 0.9f), thump, 0.35f), room);
  s = S::Saturate(std::move(s), 2.2f);
  return Finish("single_shot", S::Shape(std::move(s), {0.0002f, 0.f}), 0.92f);
}

eng::AudioClipRef MakeRifleShot() {
  const float len = 0.9f;
  // A rifle's crack is sharper and higher than a handgun's: the bullet breaks the sound barrier.
  auto crack = FilteredNoise(len, 1.6f, {0.0002f, 0.008f}, FilterKind::HighPass, 2600, 0.8f, 21);
  auto blast = FilteredNoise(len, 1.f, {0.0006f, 0.06f}, FilterKind::LowPass, 2200, 1.0f, 22);
  auto thump = S::Tone(len, 130, 38, 1.f, S::Wave::Sine, {0.0006f, 0.06f});
  auto s = S::Mix(S::Mix(crack, blast, 0.9f), thump, 0.4f);
  s = S::Saturate(std::move(s), 2.8f);
  // The report comes back off the hills: two darker slaps.
  auto slap = S::Filter(s, FilterKind::LowPass, 900, 0.7f);
  auto echoes = S::Concat({}, S::Echo(slap, 0.13f, 0.45f, 2), 0.12f);
  s = S::Mix(std::move(s), echoes, 0.3f);
  auto tail = FilteredNoise(len, 0.12f, {0.02f, 0.22f}, FilterKind::BandPass, 350, 0.7f, 23);
  s = S::Mix(std::move(s), tail);
  s.resize(S::Frames(len), 0.f);
  return Finish("rifle_shot", S::Shape(std::move(s), {0.0002f, 0.f}), 0.95f);
}

eng::AudioClipRef MakeExplosion() {
  const float len = 2.6f;
  // The first instant: a hard wide-band blast.
  auto blast = FilteredNoise(len, 1.f, {0.0005f, 0.04f}, FilterKind::HighPass, 300, 0.7f, 31);
  // The roar: noise whose brightness falls away as the fireball cools.
  auto roar = S::Shape(S::FilterSweep(S::WhiteNoise(S::Frames(len), 1.f, 32), FilterKind::LowPass, 2400, 120, 0.9f),
                       {0.004f, 0.55f});
  // The pressure wave felt more than heard.
  auto boom = S::Tone(len, 75, 24, 1.f, S::Wave::Sine, {0.003f, 0.45f});
  // Debris and embers popping while it dies down.
  auto crackle = S::Filter(S::Crackle(1.6f, 70, 0.7f, 33), FilterKind::BandPass, 2200, 1.2f);
  auto s = S::Mix(S::Mix(S::Mix(roar, blast, 1.f), boom, 0.6f), crackle, 0.5f);
  s = S::Saturate(std::move(s), 2.2f);
  return Finish("explosion", S::Shape(std::move(s), {0.0005f, 0.f}), 0.95f);
}

eng::AudioClipRef MakeButtonClick() {
  const float len = 0.07f;
  // A plastic switch: a tiny bright tick and the hollow knock of the key bottoming out.
  auto tick = FilteredNoise(len, 1.f, {0.0002f, 0.0025f}, FilterKind::BandPass, 4200, 1.5f, 41);
  auto knock = S::Tone(len, 1900, 1300, 0.45f, S::Wave::Sine, {0.0003f, 0.006f});
  auto body = S::Tone(len, 520, 480, 0.3f, S::Wave::Triangle, {0.0005f, 0.012f});
  auto s = S::Mix(S::Mix(tick, knock), body);
  return Finish("button_click", std::move(s), 0.8f);
}

eng::AudioClipRef MakeCarEngine() {
  // Everything here repeats a whole number of times in the loop, and the filters run over it as
  // a ring, so the loop's end flows into its start.
  const float len = 1.f;
  const size_t n = S::Frames(len);
  const int firings = 48;  // cylinder firings per loop: a steady idle
  std::vector<float> pulses(n, 0.f), throb(n, 0.f);
  for (int k = 0; k < firings; ++k) {
    // Each firing a little different, as a real engine is never perfectly even.
    float strength = 0.75f + 0.25f * std::sin(kTwoPi * 3.f * float(k) / firings) + 0.1f * float((k * 7) % 5) / 5.f;
    size_t start = size_t(double(k) * double(n) / firings);
    for (size_t i = 0; i < n / 2; ++i) {
      float t = float(i) / kRate;
      float v = strength * std::exp(-t / 0.007f) * std::sin(kTwoPi * 160.f * t);
      pulses[(start + i) % n] += v;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    float ph = float(i) / float(n);
    // Rumble at half the firing rate (the crankshaft) and the firing rate itself.
    throb[i] = 0.5f * std::sin(kTwoPi * (firings / 2) * ph) + 0.35f * std::sin(kTwoPi * firings * ph + 0.6f);
  }
  auto exhaust = S::FilterLoop(S::WhiteNoise(n, 1.f, 51), FilterKind::BandPass, 650, 1.1f);
  for (size_t i = 0; i < n; ++i) {
    float ph = float(i) / float(n);
    // The exhaust hiss swells with each firing.
    float swell = 0.55f + 0.45f * std::sin(kTwoPi * firings * ph);
    exhaust[i] *= swell;
  }
  // Phone speakers hardly play below 200 Hz: the firing pulses keep their harmonics and the
  // exhaust carries the engine's note in the middle of the range.
  auto s = S::Mix(S::Mix(S::FilterLoop(pulses, FilterKind::LowPass, 1400, 0.9f), throb, 0.4f), exhaust, 1.1f);
  s = S::Saturate(std::move(s), 2.2f);
  s = S::FilterLoop(std::move(s), FilterKind::LowPass, 1800, 0.7f);
  return Finish("car_engine", std::move(s), 0.85f);
}

eng::AudioClipRef MakeFuseTick() {
  const float len = 0.16f;
  // A clock-like tap: a ringing high note struck hard that dies in a tenth of a second, over a
  // dry click, so it reads apart from the interface's softer click and the shots' noise.
  auto ping = S::Tone(len, 3200, 3000, 0.8f, S::Wave::Sine, {0.0002f, 0.03f});
  auto ring = S::Tone(len, 4700, 4600, 0.35f, S::Wave::Sine, {0.0002f, 0.018f});
  auto click = FilteredNoise(len, 0.6f, {0.0001f, 0.002f}, FilterKind::HighPass, 5000, 0.8f, 61);
  auto s = S::Mix(S::Mix(ping, ring), click);
  return Finish("fuse_tick", S::Shape(std::move(s), {0.0001f, 0.f}), 0.85f);
}

const GameSounds& Sounds() {
  // Each is made when first played (or written out), not when a scene that may never play it loads:
  // the car's engine alone takes longer to make than a whole frame.
  static const GameSounds sounds{eng::AudioClip::Deferred("single_shot", MakeSingleShot),
                                 eng::AudioClip::Deferred("rifle_shot", MakeRifleShot),
                                 eng::AudioClip::Deferred("explosion", MakeExplosion),
                                 eng::AudioClip::Deferred("button_click", MakeButtonClick),
                                 eng::AudioClip::Deferred("car_engine", MakeCarEngine),
                                 eng::AudioClip::Deferred("fuse_tick", MakeFuseTick)};
  return sounds;
}

std::vector<NamedSound> AllSounds() {
  const GameSounds& s = Sounds();
  return {{"single_shot.wav", s.singleShot},
          {"rifle_shot.wav", s.rifleShot},
          {"explosion.wav", s.explosion},
          {"button_click.wav", s.buttonClick},
          {"car_engine.wav", s.carEngine},
          {"fuse_tick.wav", s.fuseTick}};
}

}  // namespace content
