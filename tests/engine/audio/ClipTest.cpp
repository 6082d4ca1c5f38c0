// Clips from samples and files, and the synth helpers.
#include <cmath>
#include <cstring>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {

// A 16-bit PCM WAV file, written by hand so the test owns every byte.
std::string Wav16(const std::vector<int16_t>& samples, int rate, int channels) {
  // Copies the bytes in the machine's own order. WAV fields are little-endian, so this relies on a
  // little-endian host.
  auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  uint32_t dataBytes = uint32_t(samples.size() * 2);
  // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the data
  // header make 36, plus the samples.
  std::string s = "RIFF" + u32(36 + dataBytes) + "WAVE";
  // Format 1 is plain PCM. The byte rate is rate x channels x 2, so 22050 Hz mono gives 44100, and
  // one frame takes channels x 2 bytes.
  s += "fmt " + u32(16) + u16(1) + u16(uint16_t(channels)) + u32(uint32_t(rate)) + u32(uint32_t(rate * channels * 2)) +
       u16(uint16_t(channels * 2)) + u16(16);
  s += "data" + u32(dataBytes);
  s.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
  return s;
}

TEST(AudioClip, FromSamplesClampsBadValuesAndRejectsBadLayouts) {
  auto clip = AudioClip::FromSamples("c", {0.5f, 2.f, -3.f, std::nanf(""), INFINITY}, 1000);
  ASSERT_EQ(clip->samples().size(), 5u);
  // Finite values are clamped to -1..1, but infinity becomes 0 like NaN, not full scale.
  EXPECT_EQ(clip->samples(), (std::vector<float>{0.5f, 1.f, -1.f, 0.f, 0.f}));
  EXPECT_FLOAT_EQ(clip->length(), 0.005f);

  LogCapture log;
  EXPECT_TRUE(AudioClip::FromSamples("bad", {0.1f}, 0)->empty());
  EXPECT_TRUE(AudioClip::FromSamples("bad", {0.1f}, 44100, 3)->empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  auto stereo = AudioClip::FromSamples("s", {0.1f, 0.2f, 0.3f}, 100, 2);  // half a frame is dropped
  EXPECT_EQ(stereo->frameCount(), 1u);
}

TEST(AudioClip, LoadsAWavFileWithItsRateAndSamples) {
  test::TempDir dir;
  auto path = dir.path() / "click.wav";
  // 5512 samples at 22050 Hz last just under 0.25 s.
  std::vector<int16_t> pcm(5512, 0);
  // 16-bit samples are scaled by 32768, so 16384 reads as 0.5 and -32768 as exactly -1.
  pcm[0] = 16384;
  pcm[1] = -32768;
  ASSERT_TRUE(Files::WriteAtomic(path, Wav16(pcm, 22050, 1)));
  LogCapture log;
  AudioClipRef clip = AudioClip::Load(path);
  ASSERT_FALSE(clip->empty());
  EXPECT_EQ(clip->name(), "click");
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(clip->length(), 0.25f, 1e-4);
  EXPECT_NEAR(clip->samples()[0], 0.5f, 1e-4);
  EXPECT_NEAR(clip->samples()[1], -1.f, 1e-4);
  EXPECT_EQ(log.Entries().size(), 0u);

  auto stereoPath = dir.path() / "wide.wav";
  // The 2000 values are interleaved, so they make 1000 stereo frames, which last 0.125 s at 8000
  // Hz.
  ASSERT_TRUE(Files::WriteAtomic(stereoPath, Wav16(std::vector<int16_t>(2000, 100), 8000, 2)));
  auto stereo = AudioClip::Load(stereoPath);
  EXPECT_EQ(stereo->channels(), 2);
  EXPECT_NEAR(stereo->length(), 0.125f, 1e-4);
}

TEST(AudioClip, MissingOrBrokenFilesLogAnErrorAndGiveAnEmptyClip) {
  test::TempDir dir;
  // The header-only case keeps its first 20 bytes, which stop right after the fmt chunk's size,
  // before its contents.
  std::string good = Wav16(std::vector<int16_t>(1000, 5), 8000, 1);
  struct Case {
    const char* file;
    bool write;
    // The fake header contains zero bytes, so it is built with an explicit length; a plain literal
    // would end at the first zero.
    std::string bytes;
  } cases[] = {
      {"missing.wav", false, ""},
      {"empty.wav", true, ""},
      {"garbage.wav", true, std::string(300, '\x7f')},
      {"header-only.wav", true, good.substr(0, 20)},
      {"fake.wav", true, std::string("RIFF\x10\0\0\0WAVEjunkjunkjunk", 23)},
      {"noise.ogg", true, "OggS but not really an ogg stream at all"},
  };
  for (auto& c : cases) {
    auto path = dir.path() / c.file;
    if (c.write) {
      ASSERT_TRUE(Files::WriteAtomic(path, c.bytes));
    }
    LogCapture log;
    AudioClipRef clip = AudioClip::Load(path);
    // A failed load still returns a clip object, so callers test empty() and not the pointer.
    ASSERT_NE(clip, nullptr) << c.file;
    EXPECT_TRUE(clip->empty()) << c.file;
    EXPECT_EQ(clip->name(), path.stem().string());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.file;
    EXPECT_TRUE(log.Contains(path.string(), LogLevel::Error)) << c.file;
  }
}

TEST(Synth, ToneHasItsPitchAndFadesOutAtTheEnd) {
  auto s = Synth::Tone(0.1f, 441, 441, 0.8f);
  ASSERT_EQ(s.size(), 4410u);
  int crossings = 0;
  float peak = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    // Zero counts as positive here, so a sample that lands exactly on zero does not add a second
    // crossing.
    crossings += (s[i - 1] < 0) != (s[i] < 0);
    peak = std::max(peak, std::abs(s[i]));
  }
  EXPECT_NEAR(crossings, 88, 2);  // 44.1 cycles, two crossings each
  EXPECT_NEAR(peak, 0.8f, 0.01f);
  EXPECT_LT(std::abs(s.back()), 0.01f);
  EXPECT_LT(std::abs(s.front()), 0.01f);

  auto glide = Synth::Tone(0.1f, 200, 2000, 1, Synth::Wave::Square);
  int early = 0, late = 0;
  // Both windows compare 999 neighbouring pairs, so their counts can be set against each other
  // directly.
  for (size_t i = 1; i < 1000; ++i) early += (glide[i - 1] < 0) != (glide[i] < 0);
  for (size_t i = 3001; i < 4000; ++i) late += (glide[i - 1] < 0) != (glide[i] < 0);
  EXPECT_GT(late, 3 * early) << "the pitch did not rise";
}

TEST(Synth, NoiseIsRepeatableBoundedAndDecays) {
  Synth::Envelope env{0.001f, 0.05f};
  auto a = Synth::Noise(0.3f, 0.7f, env, 0, 7);
  auto b = Synth::Noise(0.3f, 0.7f, env, 0, 7);
  // Differs from the two calls above only in the last argument, the seed, which alone must change
  // the noise.
  auto c = Synth::Noise(0.3f, 0.7f, env, 0, 8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  auto energy = [&](size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) e += double(a[i]) * a[i];
    return e;
  };
  for (float v : a) EXPECT_LE(std::abs(v), 0.7f);
  // Both windows hold 2000 samples, so the sums compare without averaging.
  EXPECT_GT(energy(0, 2000), 20 * energy(8000, 10000));

  // The low-pass keeps neighbouring samples close.
  auto soft = Synth::Noise(0.1f, 1, {}, 300, 7);
  double rough = 0, smooth = 0;
  // The same seed as soft, so the filter setting is all that separates the two signals.
  auto hard = Synth::Noise(0.1f, 1, {}, 0, 7);
  for (size_t i = 1; i < 4000; ++i) {
    rough += std::abs(hard[i] - hard[i - 1]);
    smooth += std::abs(soft[i] - soft[i - 1]);
  }
  EXPECT_LT(smooth * 5, rough);
}

TEST(Synth, MixConcatAndNormalize) {
  auto m = Synth::Mix({0.1f, 0.2f}, {0.5f, 0.5f, 0.5f}, 0.5f);
  EXPECT_EQ(m.size(), 3u);
  // The last argument scales the second sound: 0.1 + 0.5 x 0.5 = 0.35. Past the end of the shorter
  // sound only the scaled one is left, 0.25.
  EXPECT_FLOAT_EQ(m[0], 0.35f);
  EXPECT_FLOAT_EQ(m[2], 0.25f);
  auto cat = Synth::Concat({1.f}, {2.f}, 0.001f);
  // The gap of 0.001 s is 44.1 samples at 44100 Hz, cut to 44.
  ASSERT_EQ(cat.size(), 2u + 44u);
  EXPECT_FLOAT_EQ(cat.back(), 2.f);
  auto n = Synth::Normalize({0.1f, -0.4f}, 0.8f);
  // The peak is taken by magnitude: 0.4 must become 0.8, so everything doubles and signs stay.
  EXPECT_FLOAT_EQ(n[1], -0.8f);
  EXPECT_FLOAT_EQ(n[0], 0.2f);
  // Silence has no peak to scale by, so it must come back unchanged and not as NaN.
  EXPECT_EQ(Synth::Normalize({0.f, 0.f}), (std::vector<float>{0.f, 0.f}));
  EXPECT_TRUE(Synth::Tone(-1, 440, 440, 1).empty());
}

}  // namespace
