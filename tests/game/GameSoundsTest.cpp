// The game's own sounds: each is there, of a sensible length, shaped like what it is, unlike the
// others; the engine loop has no click at its seam.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioClip.h"

namespace {

struct Measures {
  float length = 0;
  float peak = 0;
  float rms = 0;
  float crossingsPerSecond = 0;  // a rough brightness: high for hiss and cracks, low for rumble
  float firstFifthRms = 0;
  float lastFifthRms = 0;
};

float Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? float(std::sqrt(sum / double(to - from))) : 0.f;
}

Measures Measure(const eng::AudioClip& c) {
  const auto& s = c.samples();
  Measures m;
  m.length = c.length();
  for (float v : s) m.peak = std::max(m.peak, std::abs(v));
  m.rms = Rms(s, 0, s.size());
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  m.crossingsPerSecond = m.length > 0 ? float(crossings) / m.length : 0;
  m.firstFifthRms = Rms(s, 0, s.size() / 5);
  m.lastFifthRms = Rms(s, s.size() * 4 / 5, s.size());
  return m;
}

struct SoundCase {
  const char* file;
  float minSeconds, maxSeconds;
  bool dies;  // a one-off sound that dies away; a loop holds its level
};

const SoundCase kCases[] = {
    {"single_shot.wav", 0.2f, 1.2f, true},
    {"rifle_shot.wav", 0.3f, 1.5f, true},
    {"explosion.wav", 1.2f, 4.f, true},
    {"button_click.wav", 0.02f, 0.2f, true},
    {"car_engine.wav", 0.5f, 3.f, false},
    {"fuse_tick.wav", 0.05f, 0.3f, true},
};

eng::AudioClipRef Find(const std::string& file) {
  for (const content::NamedSound& s : content::AllSounds())
    if (s.file == file) return s.clip;
  return nullptr;
}

}  // namespace

class GameSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(GameSound, IsAudibleOfASensibleLengthAndShapedLikeItsKind) {
  const SoundCase& c = GetParam();
  eng::AudioClipRef clip = Find(c.file);
  ASSERT_TRUE(clip) << c.file;
  ASSERT_FALSE(clip->empty());
  Measures m = Measure(*clip);
  EXPECT_GE(m.length, c.minSeconds);
  EXPECT_LE(m.length, c.maxSeconds);
  EXPECT_GT(m.peak, 0.5f) << "loud enough to hear";
  EXPECT_LE(m.peak, 1.f);
  EXPECT_GT(m.rms, 0.02f) << "more than a lone spike";
  if (c.dies) {
    EXPECT_LT(m.lastFifthRms, 0.1f * m.firstFifthRms) << "a hit dies away";
    EXPECT_LT(std::abs(clip->samples().back()), 0.01f) << "ends without a click";
  } else {
    EXPECT_GT(m.lastFifthRms, 0.7f * m.firstFifthRms) << "a loop holds its level";
    EXPECT_LT(m.lastFifthRms, 1.4f * m.firstFifthRms);
  }
}

INSTANTIATE_TEST_SUITE_P(All, GameSound, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n = info.param.file;
  n = n.substr(0, n.find('.'));
  n.erase(std::remove(n.begin(), n.end(), '_'), n.end());
  return n;
});

TEST(GameSounds, SixDistinctSoundsThatDifferFromEachOther) {
  auto all = content::AllSounds();
  ASSERT_EQ(all.size(), 6u);
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      Measures a = Measure(*all[i].clip), b = Measure(*all[j].clip);
      auto apart = [](float x, float y) { return std::abs(x - y) > 0.2f * std::max(x, y); };
      EXPECT_TRUE(apart(a.length, b.length) || apart(a.crossingsPerSecond, b.crossingsPerSecond) || apart(a.rms, b.rms))
          << all[i].file << " and " << all[j].file << " are too alike";
    }
  // What each one is: the blast and the engine are low and dark, the shots and the click bright;
  // the click is the shortest, the explosion the longest.
  const content::GameSounds& s = content::Sounds();
  Measures shot = Measure(*s.singleShot), rifle = Measure(*s.rifleShot), boom = Measure(*s.explosion),
           click = Measure(*s.buttonClick), car = Measure(*s.carEngine);
  EXPECT_LT(boom.crossingsPerSecond, 0.5f * shot.crossingsPerSecond);
  EXPECT_LT(car.crossingsPerSecond, 0.5f * click.crossingsPerSecond);
  for (float len : {shot.length, rifle.length, car.length}) {
    EXPECT_LT(click.length, len);
    EXPECT_GT(boom.length, len);
  }
  EXPECT_GT(rifle.length, shot.length) << "the rifle's report rings on longer";
}

TEST(GameSounds, TheEngineLoopHasNoClickAtItsSeam) {
  const auto& s = content::Sounds().carEngine->samples();
  ASSERT_GT(s.size(), 100u);
  const size_t n = s.size();
  // How big a step and a bend (second difference) are inside the loop, on average.
  double meanStep = 0, meanBend = 0;
  for (size_t i = 1; i < n; ++i) meanStep += std::abs(s[i] - s[i - 1]);
  for (size_t i = 2; i < n; ++i) meanBend += std::abs(s[i] - 2 * s[i - 1] + s[i - 2]);
  meanStep /= double(n - 1);
  meanBend /= double(n - 2);
  // Played round, the last samples lead into the first ones.
  float seamStep = s[0] - s[n - 1];
  float bendIn = s[0] - 2 * s[n - 1] + s[n - 2];
  float bendOut = s[1] - 2 * s[0] + s[n - 1];
  EXPECT_LT(std::abs(seamStep), 4 * meanStep) << "first and last samples meet";
  EXPECT_LT(std::abs(bendIn), 4 * meanBend) << "the slope carries on across the seam";
  EXPECT_LT(std::abs(bendOut), 4 * meanBend);
  EXPECT_GT(meanStep, 0) << "not silence";
}

TEST(GameSounds, AreMadeOnceAndTheSameEveryTime) {
  EXPECT_EQ(content::Sounds().explosion, content::Sounds().explosion) << "shared, not made again";
  EXPECT_EQ(content::MakeRifleShot()->samples(), content::Sounds().rifleShot->samples());
}
