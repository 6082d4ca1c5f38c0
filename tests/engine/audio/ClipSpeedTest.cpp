// A clip played slower for slow motion: as much longer as it is slower, its pitch lower by the
// same factor, stereo channels kept apart, and normal speed, empty and bad asks left alone.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/ClipSpeed.h"

using namespace eng;

namespace {

constexpr int kRate = 8000;

// A tone of hz for seconds; in stereo the right channel is the left one turned upside down.
AudioClipRef Tone(float hz, float seconds, int channels) {
  std::vector<float> s;
  const int frames = int(seconds * kRate);
  for (int f = 0; f < frames; ++f) {
    float v = 0.8f * std::sin(2.f * 3.14159265f * hz * float(f) / kRate);
    s.push_back(v);
    if (channels == 2) s.push_back(-v);
  }
  return AudioClip::FromSamples("tone", std::move(s), kRate, channels);
}

// Rising zero crossings per second of one channel: the tone's pitch.
float Pitch(const AudioClip& clip, int channel) {
  int rises = 0;
  const size_t frames = clip.frameCount(), step = size_t(clip.channels());
  for (size_t f = 1; f < frames; ++f)
    if (clip.samples()[(f - 1) * step + size_t(channel)] < 0.f && clip.samples()[f * step + size_t(channel)] >= 0.f) ++rises;
  return float(rises) / clip.length();
}

}  // namespace

class ClipSpeed : public ::testing::TestWithParam<std::tuple<float, int>> {};

TEST_P(ClipSpeed, SlowMotionClipIsLongerAndLowerByTheSpeed) {
  const auto [speed, channels] = GetParam();
  AudioClipRef tone = Tone(400.f, 0.5f, channels);
  AudioClipRef slow = ClipAtSpeed(tone, speed);
  ASSERT_NE(slow, tone);
  EXPECT_EQ(slow->sampleRate(), kRate);
  EXPECT_EQ(slow->channels(), channels);
  EXPECT_NEAR(slow->length(), 0.5f / speed, 2.f / kRate);
  EXPECT_NEAR(Pitch(*slow, 0), 400.f * speed, 400.f * speed * 0.03f);
  if (channels == 2)
    for (size_t f = 0; f < slow->frameCount(); f += 97)
      EXPECT_FLOAT_EQ(slow->samples()[f * 2 + 1], -slow->samples()[f * 2]) << "frame " << f;
  EXPECT_NE(slow->name().find("at"), std::string::npos) << slow->name();
}

INSTANTIATE_TEST_SUITE_P(Speeds, ClipSpeed, ::testing::Combine(::testing::Values(0.5f, 0.25f), ::testing::Values(1, 2)));

TEST(ClipSpeedEdges, NormalSpeedEmptyClipsAndBadSpeedsAreLeftAlone) {
  AudioClipRef tone = Tone(400.f, 0.1f, 1);
  EXPECT_EQ(ClipAtSpeed(tone, 1.f), tone);
  EXPECT_EQ(ClipAtSpeed(tone, 2.f), tone) << "never faster";
  EXPECT_EQ(ClipAtSpeed(tone, std::nanf("")), tone);
  EXPECT_EQ(ClipAtSpeed(nullptr, 0.5f), nullptr);
  EXPECT_TRUE(ClipAtSpeed(std::make_shared<const AudioClip>("none"), 0.5f)->empty());
  // Slower than the slowest (or zero, a paused world's scale) gets the slowest, not an endless clip.
  for (float speed : {0.f, -1.f, 0.01f})
    EXPECT_NEAR(ClipAtSpeed(tone, speed)->length(), 0.1f / kSlowestClipSpeed, 2.f / kRate) << speed;
}
