// The filters, echo, clipping and crackle of the synth, and writing clips as WAV files.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

using namespace eng;
namespace S = eng::Synth;

namespace {

float Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? float(std::sqrt(sum / double(to - from))) : 0.f;
}

// A steady tone with no envelope, so the filter's effect is all that changes its level.
std::vector<float> Steady(float hz) { return S::Tone(0.5f, hz, hz, 1.f, S::Wave::Sine, {0.f, 0.f}); }

}  // namespace

struct FilterCase {
  S::FilterKind kind;
  float cutoff;
  float passHz;  // a tone that should come through nearly whole
  float stopHz;  // a tone that should be cut well down
};

class SynthFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(SynthFilter, PassesItsBandAndCutsTheRest) {
  const FilterCase& c = GetParam();
  // Measure after the first 0.1 s, when the filter has settled.
  const size_t settle = S::Frames(0.1f), end = S::Frames(0.49f);
  float pass = Rms(S::Filter(Steady(c.passHz), c.kind, c.cutoff), settle, end) / Rms(Steady(c.passHz), settle, end);
  float stop = Rms(S::Filter(Steady(c.stopHz), c.kind, c.cutoff), settle, end) / Rms(Steady(c.stopHz), settle, end);
  EXPECT_GT(pass, 0.8f);
  EXPECT_LT(stop, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SynthFilter,
                         ::testing::Values(FilterCase{S::FilterKind::LowPass, 500, 100, 5000},
                                           FilterCase{S::FilterKind::HighPass, 2000, 8000, 200},
                                           FilterCase{S::FilterKind::BandPass, 1000, 1000, 12000}));

TEST(Synth, FilterSweepMovesItsCutoffOverTheSound) {
  // White noise through a low-pass gliding down: the early part is brighter than the late part,
  // measured by how often the signal crosses zero.
  auto s = S::FilterSweep(S::WhiteNoise(S::Frames(1.f), 1.f, 7), S::FilterKind::LowPass, 8000, 100);
  auto crossings = [&](size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
  };
  size_t q = s.size() / 4;
  EXPECT_GT(crossings(0, q), 4 * crossings(3 * q, s.size()));
  // Bad frequencies are held to a sane range instead of blowing up.
  for (float v : S::FilterSweep(S::WhiteNoise(1000, 1.f), S::FilterKind::HighPass, -5, 1e9f)) ASSERT_TRUE(std::isfinite(v));
  for (float v : S::Filter(S::WhiteNoise(1000, 1.f), S::FilterKind::BandPass, NAN, 0)) ASSERT_TRUE(std::isfinite(v));
}

TEST(Synth, FilterLoopJoinsTheEndToTheStart) {
  // Noise filtered as a ring: the seam's step is like any other step. Filtered straight, the
  // start comes out of silence and the step at the seam is far larger.
  auto noise = S::WhiteNoise(S::Frames(0.5f), 0.5f, 3);
  for (float& v : noise) v += 0.4f;  // an offset the straight filter has to climb to
  auto ring = S::FilterLoop(noise, S::FilterKind::LowPass, 200);
  auto straight = S::Filter(noise, S::FilterKind::LowPass, 200);
  double meanStep = 0;
  for (size_t i = 1; i < ring.size(); ++i) meanStep += std::abs(ring[i] - ring[i - 1]);
  meanStep /= double(ring.size() - 1);
  EXPECT_LT(std::abs(ring.front() - ring.back()), 4 * meanStep);
  EXPECT_GT(std::abs(straight.front() - straight.back()), 20 * meanStep);
}

TEST(Synth, EchoRepeatsAtItsDelayWithFallingStrength) {
  std::vector<float> click(10, 0.f);
  click[0] = 1;
  auto e = S::Echo(click, 0.01f, 0.5f, 2);
  size_t d = S::Frames(0.01f);
  ASSERT_EQ(e.size(), click.size() + 2 * d);
  EXPECT_FLOAT_EQ(e[0], 1.f);
  EXPECT_FLOAT_EQ(e[d], 0.5f);
  EXPECT_FLOAT_EQ(e[2 * d], 0.25f);
  EXPECT_FLOAT_EQ(e[d / 2], 0.f);
  EXPECT_EQ(S::Echo(click, 0.f, 0.5f).size(), click.size()) << "no delay: nothing to repeat";
}

TEST(Synth, SaturateRoundsPeaksAndKeepsSmallValuesInStep) {
  auto s = S::Saturate({-4.f, -1.f, 0.f, 0.01f, 1.f, 4.f}, 2.f);
  EXPECT_FLOAT_EQ(s[4], 1.f) << "full scale stays full scale";
  EXPECT_LE(s[5], 1.01f);
  EXPECT_GE(s[0], -1.01f);
  EXPECT_FLOAT_EQ(s[2], 0.f);
  EXPECT_GT(s[3], 0.01f) << "quiet parts are lifted";
  EXPECT_EQ(S::Saturate({0.5f}, 0.f), std::vector<float>{0.5f}) << "no drive: unchanged";
}

TEST(Synth, CrackleIsSparseRepeatableAndDiesDown) {
  auto a = S::Crackle(1.f, 50, 1.f, 9);
  EXPECT_EQ(a, S::Crackle(1.f, 50, 1.f, 9));
  size_t half = a.size() / 2;
  EXPECT_GT(Rms(a, 0, half), Rms(a, half));
  int quiet = 0;
  for (float v : a) quiet += std::abs(v) < 1e-4f;
  EXPECT_GT(quiet, int(a.size() * 8 / 10)) << "pops, not a hiss";
  EXPECT_GT(Rms(a), 0.f);
}

TEST(AudioClip, SavedWavReadsBackWithItsSamples) {
  test::TempDir dir;
  std::vector<float> s = S::Tone(0.1f, 440, 440, 0.8f);
  auto clip = AudioClip::FromSamples("tone", s, 22050);
  auto path = dir.path() / "sub" / "tone.wav";
  ASSERT_TRUE(clip->SaveWav(path));
  LogCapture log;
  AudioClipRef back = AudioClip::Load(path);
  ASSERT_EQ(back->frameCount(), clip->frameCount());
  EXPECT_EQ(back->sampleRate(), 22050);
  for (size_t i = 0; i < s.size(); i += 97) EXPECT_NEAR(back->samples()[i], s[i], 1.f / 16000) << i;
  EXPECT_EQ(log.Entries().size(), 0u);
}
