// Sources, one-shots, the volume rule and the headless account of what plays.
#include <cstdlib>

#include <gtest/gtest.h>
#include <SDL_mixer.h>

#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

// Starts sounds on audio sources and checks what the audio system reports about them, mostly in
// headless mode, where no device is needed. The fixture gives each test one source on one object.
// A test plays clips on it, steps the world to age them, then reads two views: the voices sounding
// now and the lasting record of plays. The later tests build their own World to cover a missing
// audio system, real mixer channels and a driver that will not open.
AudioClipRef ClipOfSeconds(const std::string& name, float seconds) {
  return AudioClip::FromSamples(name, Synth::Tone(seconds, 440, 440, 0.5f));
}

class AudioTest : public test::WorldFixture {
 protected:
  AudioTest() {
    audio = &world->AddSystem<AudioSystem>(AudioMode::Headless);
    speaker = world->CreateObject("Speaker");
    source = speaker->AddComponent<AudioSource>();
  }
  // The list is kept in the fixture so that the returned pointer outlives the call. The next call
  // replaces the list, so use the pointer before asking again. If several voices share a clip, the
  // first one is returned.
  const VoiceInfo* VoiceOf(const std::string& clip) {
    voices = audio->Voices();
    for (auto& v : voices)
      if (v.clip == clip) return &v;
    return nullptr;
  }
  AudioSystem* audio = nullptr;
  GameObject* speaker = nullptr;
  AudioSource* source = nullptr;
  std::vector<VoiceInfo> voices;
  // Half a second is 25 steps of 0.02 s, so these clips outlast the short waits below but not the
  // 50-step one.
  AudioClipRef shot = ClipOfSeconds("shot", 0.5f);
  AudioClipRef button = ClipOfSeconds("button", 0.5f);
};

TEST_F(AudioTest, OneShotIsNotCutOffAndAVolumeChangeReachesEveryPlayingOne) {
  source->SetVolume(0.3f);
  source->PlayOneShot(shot);
  // Three steps of 0.02 s put the second play at frame 3 and 0.06 s, which the record must show.
  Step(3, 0.02f);
  source->SetVolume(0.5f);
  source->PlayOneShot(button);
  ASSERT_EQ(audio->VoiceCount(), 2);
  ASSERT_NE(VoiceOf("shot"), nullptr) << "the second one-shot cut off the first";
  // The shot started at 0.3, so 0.5 here means the new volume reached a voice that was already
  // playing.
  EXPECT_FLOAT_EQ(VoiceOf("shot")->level, 0.5f);
  EXPECT_FLOAT_EQ(VoiceOf("button")->level, 0.5f);

  source->SetVolume(0.1f);
  EXPECT_FLOAT_EQ(VoiceOf("shot")->level, 0.1f);
  EXPECT_FLOAT_EQ(VoiceOf("button")->level, 0.1f);
  // The record keeps the level each play started at.
  ASSERT_EQ(audio->Plays().size(), 2u);
  EXPECT_EQ(audio->Plays()[0].clip, "shot");
  EXPECT_FLOAT_EQ(audio->Plays()[0].volume, 0.3f);
  EXPECT_EQ(audio->Plays()[1].clip, "button");
  EXPECT_FLOAT_EQ(audio->Plays()[1].volume, 0.5f);
  EXPECT_EQ(audio->Plays()[1].object, "Speaker");
  EXPECT_EQ(audio->Plays()[1].sourceId, source->InstanceId());
  EXPECT_TRUE(audio->Plays()[1].oneShot);
  EXPECT_EQ(audio->Plays()[1].frame, 3);
  EXPECT_NEAR(audio->Plays()[1].realTime, 0.06, 1e-6);
}

TEST_F(AudioTest, RecordsEachPlayAtSourceVolumeTimesScale) {
  // The product is held to 0..1: 1 x 2 ends at 1, and 0.4 x -3 = -1.2 ends at 0.
  struct Case {
    float volume, scale, expected;
  } cases[] = {{0.5f, 1, 0.5f}, {0.3f, 1, 0.3f}, {0.5f, 0.5f, 0.25f}, {1.f, 2.f, 1.f}, {0.f, 1, 0.f}, {1.7f, 1, 1.f},
               {-1.f, 1, 0.f}, {0.4f, -3.f, 0.f}};
  for (auto& c : cases) {
    source->SetVolume(c.volume);
    source->PlayOneShot(shot, c.scale);
  }
  // Plays that come out at level 0 are recorded too, so no case is missing and the indexes line
  // up.
  ASSERT_EQ(audio->Plays().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_FLOAT_EQ(audio->Plays()[i].volume, cases[i].expected) << "case " << i;
  EXPECT_EQ(audio->PlayCount(), std::size(cases));
}

TEST_F(AudioTest, OwnClipLoopsWhileOneShotsEndAndLoopOffFinishesThePass) {
  source->SetClip(ClipOfSeconds("engine", 0.3f));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(shot);
  EXPECT_TRUE(audio->Plays()[0].loop);
  EXPECT_FALSE(audio->Plays()[1].loop);
  Step(50, 0.02f);  // 1 s: three passes and more of the engine; the shot is long over
  EXPECT_TRUE(source->isPlaying());
  ASSERT_EQ(audio->VoiceCount(), 1);
  EXPECT_EQ(audio->Voices()[0].clip, "engine");
  EXPECT_TRUE(audio->Voices()[0].loop);
  // About 1 s has passed, so a value below 0.3 shows that elapsed starts over with each pass.
  EXPECT_LT(audio->Voices()[0].elapsed, 0.3f);

  source->SetLoop(false);
  // 16 steps are 0.32 s, longer than the 0.3 s clip, so the pass ends wherever it stood when
  // looping was turned off.
  Step(16, 0.02f);  // at most one more pass
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio->VoiceCount(), 0);
}

TEST_F(AudioTest, VoicesEndWhenTheirLengthHasPassedInUnscaledTime) {
  source->PlayOneShot(ClipOfSeconds("blip", 0.1f));
  world->time().timeScale = 0;  // a paused world does not hold sounds back
  Step(1, 0.02f);               // the frame of the play itself does not count
  // Four counted steps make 0.08 s of the 0.1 s; the fifth, below, reaches the length and ends the
  // voice.
  Step(4, 0.02f);
  EXPECT_EQ(audio->VoiceCount(), 1) << "ended before 0.1 s had passed";
  Step(1, 0.02f);
  EXPECT_EQ(audio->VoiceCount(), 0) << "kept playing after 0.1 s";
}

TEST_F(AudioTest, PausedVoicesDoNotAge) {
  source->PlayOneShot(ClipOfSeconds("blip", 0.1f));
  Step(2, 0.02f);
  audio->SetPaused(true);
  source->PlayOneShot(shot);  // recorded, and waits for the resume
  // Two seconds would finish both clips if they aged during the pause.
  Step(100, 0.02f);
  EXPECT_EQ(audio->VoiceCount(), 2);
  EXPECT_EQ(audio->PlayCount(), 2u);
  audio->SetPaused(false);
  // The blip had aged 0.02 s before the pause, as its first frame does not count. Four more steps
  // bring it to 0.1 s, while the shot is far from its end.
  Step(4, 0.02f);
  ASSERT_EQ(audio->VoiceCount(), 1);
  EXPECT_EQ(audio->Voices()[0].clip, "shot");
}

TEST_F(AudioTest, PlayRestartsTheOwnClipAndStopLeavesOneShots) {
  source->SetClip(ClipOfSeconds("engine", 1.f));
  source->Play();
  source->PlayOneShot(shot);
  Step(10, 0.02f);
  source->Play();
  // Still one engine and one shot: the second Play replaced the engine's voice instead of adding
  // another.
  EXPECT_EQ(audio->VoiceCount(), 2);
  EXPECT_FLOAT_EQ(VoiceOf("engine")->elapsed, 0.f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->VoiceCount(), 1);
  source->StopAll();
  EXPECT_EQ(source->VoiceCount(), 0);
}

TEST_F(AudioTest, DestroyedOrDeactivatedSourcesStopTheirVoices) {
  GameObject* other = world->CreateObject("Other");
  auto* keeps = other->AddComponent<AudioSource>();
  keeps->PlayOneShot(button);
  source->SetClip(ClipOfSeconds("engine", 1.f));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(shot);
  // The handle turns false once the source is gone, which a raw pointer could not show.
  Ref<AudioSource> ref(source);
  speaker->Destroy();
  Step(1, 0.02f);
  EXPECT_FALSE(ref);
  ASSERT_EQ(audio->VoiceCount(), 1);
  EXPECT_EQ(audio->Voices()[0].clip, "button");

  // Deactivation silences the source at once, without a step in between.
  other->SetActive(false);
  EXPECT_EQ(audio->VoiceCount(), 0);
  LogCapture quiet;
  keeps->PlayOneShot(button);
  EXPECT_EQ(audio->VoiceCount(), 0);
  EXPECT_TRUE(quiet.Contains("inactive", LogLevel::Warning));
}

TEST_F(AudioTest, NothingPlayableIsLoggedAndNotPlayed) {
  source->PlayOneShot(nullptr);
  source->PlayOneShot(std::make_shared<const AudioClip>("silence"));
  source->Play();  // no own clip
  source->SetVolume(std::nanf(""));
  EXPECT_EQ(audio->PlayCount(), 0u);
  // One warning for each of the four calls: null clip, clip without samples, no own clip, and a
  // volume that is not a number.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_TRUE(log.Contains("\"silence\" has no samples"));
  EXPECT_FLOAT_EQ(source->volume(), 1.f);
}

TEST_F(AudioTest, TooManyVoicesDropsTheNewPlayNotAPlayingOne) {
  for (int i = 0; i < AudioSystem::kMaxVoices + 5; ++i) source->PlayOneShot(shot);
  EXPECT_EQ(audio->VoiceCount(), AudioSystem::kMaxVoices);
  // Five plays are refused but share a single warning, so a burst does not flood the log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(audio->PlayCount(), size_t(AudioSystem::kMaxVoices));
  EXPECT_EQ(audio->Voices().front().id, 1u) << "a playing voice was stolen";
}

TEST(AudioSourceAlone, WorldWithoutAudioSystemWarnsOnce) {
  LogCapture log;
  World world;
  auto* s = world.CreateObject("S")->AddComponent<AudioSource>();
  auto clip = ClipOfSeconds("c", 0.1f);
  s->PlayOneShot(clip);
  s->PlayOneShot(clip);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// The test main selects SDL's dummy driver, which opens like a real device.
TEST(AudioDevice, DummyDeviceMixesOnChannelsAtTheSourceLevel) {
  LogCapture log;
  World world;
  auto& audio = world.AddSystem<AudioSystem>(AudioMode::Auto);
  ASSERT_TRUE(audio.HasDevice()) << "the dummy sound driver did not open";
  auto* s = world.CreateObject("S")->AddComponent<AudioSource>();
  auto clip = ClipOfSeconds("c", 2.f);
  s->SetVolume(0.5f);
  s->PlayOneShot(clip);
  s->PlayOneShot(clip);
  EXPECT_EQ(Mix_Playing(-1), 2);
  s->SetVolume(0.2f);
  int checked = 0;
  // Passing -1 to Mix_AllocateChannels or Mix_Volume only asks for the current value and changes
  // nothing.
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
    if (Mix_Playing(ch)) {
      // MIX_MAX_VOLUME is 128, and 0.2 x 128 = 25.6 rounds to 26.
      EXPECT_EQ(Mix_Volume(ch, -1), 26);  // 0.2 of MIX_MAX_VOLUME
      ++checked;
    }
  EXPECT_EQ(checked, 2);
  for (int i = 0; i < 20; ++i) s->PlayOneShot(clip);  // channels grow on demand
  EXPECT_EQ(Mix_Playing(-1), 22);
  s->gameObject().Destroy();
  world.Frame(0.02f);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  // With the mixer open, files other than WAV go to its decoders; garbage is refused cleanly.
  test::TempDir dir;
  auto path = dir.path() / "broken.ogg";
  ASSERT_TRUE(Files::WriteAtomic(path, "OggS and nothing a decoder could use"));
  EXPECT_TRUE(AudioClip::Load(path)->empty());
  EXPECT_TRUE(log.Contains("could not be decoded", LogLevel::Error));
}

TEST(AudioDevice, MissingDeviceFallsBackToHeadlessWithOneLogLine) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied because a later setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  {
    // The inner scope ends the world before the variable is restored, so the log count below
    // covers its teardown too.
    World world;
    auto& audio = world.AddSystem<AudioSystem>(AudioMode::Auto);
    EXPECT_FALSE(audio.HasDevice());
    auto* s = world.CreateObject("S")->AddComponent<AudioSource>();
    s->PlayOneShot(ClipOfSeconds("c", 0.1f));
    EXPECT_EQ(audio.VoiceCount(), 1);
  }
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains("No sound device", LogLevel::Warning));
}

}  // namespace
