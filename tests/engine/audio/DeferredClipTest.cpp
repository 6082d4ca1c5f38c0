// Clips whose samples are made when first asked for: nothing is made before, the samples are
// made once however many ask (two threads at once included), and every way of reading the clip
// gets the made samples.
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"

using namespace eng;

namespace {

// A maker that counts its calls and gives a stereo clip at 8 kHz.
std::function<AudioClipRef()> Counted(std::atomic<int>& calls) {
  return [&calls] {
    ++calls;
    return AudioClip::FromSamples("made", {0.1f, -0.2f, 0.3f, -0.4f, 0.5f, -0.6f}, 8000, 2);
  };
}

}  // namespace

TEST(DeferredClip, IsMadeOnlyWhenItsSoundIsFirstAskedFor) {
  // Each way of reading the clip's sound makes it; its name alone does not.
  const std::vector<std::pair<const char*, std::function<void(const AudioClip&)>>> reads = {
      {"samples", [](const AudioClip& c) { (void)c.samples(); }},
      {"length", [](const AudioClip& c) { (void)c.length(); }},
      {"frames", [](const AudioClip& c) { (void)c.frameCount(); }},
      {"rate", [](const AudioClip& c) { (void)c.sampleRate(); }},
      {"channels", [](const AudioClip& c) { (void)c.channels(); }},
      {"empty", [](const AudioClip& c) { (void)c.empty(); }},
      {"wav", [](const AudioClip& c) { (void)c.EncodeWav(); }},
  };
  for (const auto& [what, read] : reads) {
    std::atomic<int> calls{0};
    AudioClipRef clip = AudioClip::Deferred("shot", Counted(calls));
    EXPECT_EQ(clip->name(), "shot") << what;
    EXPECT_TRUE(clip->deferred()) << what;
    EXPECT_EQ(calls, 0) << what;
    read(*clip);
    EXPECT_EQ(calls, 1) << what;
    EXPECT_FALSE(clip->deferred()) << what;
    // The made clip's sound, under the deferred clip's own name.
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f, 0.5f, -0.6f})) << what;
    EXPECT_EQ(clip->sampleRate(), 8000) << what;
    EXPECT_EQ(clip->channels(), 2) << what;
    EXPECT_EQ(clip->frameCount(), 3u) << what;
    EXPECT_EQ(clip->name(), "shot") << what;
    EXPECT_EQ(calls, 1) << what << ": made again";
  }
}

TEST(DeferredClip, TwoThreadsAskingAtOnceMakeItOnceAndBothGetIt) {
  for (int round = 0; round < 20; ++round) {
    std::atomic<int> calls{0};
    std::atomic<bool> go{false};
    AudioClipRef clip = AudioClip::Deferred("boom", [&] {
      ++calls;
      std::this_thread::yield();
      return AudioClip::FromSamples("made", std::vector<float>(4000, 0.25f));
    });
    size_t seen[2] = {0, 0};
    auto ask = [&](int i) {
      while (!go) std::this_thread::yield();
      seen[i] = clip->samples().size();
    };
    std::thread a(ask, 0), b(ask, 1);
    go = true;
    a.join();
    b.join();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen[0], 4000u);
    EXPECT_EQ(seen[1], 4000u);
  }
}

TEST(DeferredClip, AMakerThatGivesNothingLeavesAnEmptyClip) {
  AudioClipRef none = AudioClip::Deferred("none", [] { return AudioClipRef(); });
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(none->length(), 0.f);
  EXPECT_FALSE(none->deferred());
  // No maker at all: an ordinary empty clip, never deferred.
  AudioClipRef bare = AudioClip::Deferred("bare", nullptr);
  EXPECT_FALSE(bare->deferred());
  EXPECT_TRUE(bare->empty());
}
