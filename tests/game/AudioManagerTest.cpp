// The sound manager and the volume slider: class volumes, the shortcuts, overlapping plays, the
// first manager keeping the job across scenes, and the slider scaling every class.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/effects/AudioManager.h"
#include "game/effects/VolumeSliderController.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using game::AudioManager;
using game::VolumeSliderController;

namespace {

// 4410 equal samples make a clip of 0.1 s, long enough to overlap another and short enough to run
// out within a test. The name is what the play records are compared by.
AudioClipRef Clip(const char* name) { return AudioClip::FromSamples(name, std::vector<float>(4410, 0.1f)); }

// Gives each test a headless audio system, which records every play with its clip, volume and
// source object, so the tests read those records instead of listening.
class AudioManagerTest : public test::WorldFixture {
 protected:
  void SetUp() override { audio = &world->AddSystem<AudioSystem>(AudioMode::Headless); }

  // The source is added before the manager, which plays through it. The class volumes are left at
  // their defaults: 0.5 base, 0.3 shooting and 0.25 car.
  AudioManager* MakeManager(const char* name = "AudioManager") {
    GameObject* go = world->CreateObject(name);
    go->AddComponent<AudioSource>();
    auto* m = go->AddComponent<AudioManager>();
    m->explosionSound = boom;
    m->ShootGun = shot;
    m->shootRifle = rifle;
    m->btnSound = click;
    m->carSound = car;
    return m;
  }
  /// The level the last play started at.
  float LastVolume() const { return audio->Plays().empty() ? -1.f : audio->Plays().back().volume; }
  // Empty when nothing has played, just as the volume is then -1, a level no play can have, so a
  // missing play fails the comparison.
  std::string LastClip() const { return audio->Plays().empty() ? "" : audio->Plays().back().clip; }

  // Belongs to the current world: a test that calls MakeWorld must add the system again and renew
  // this pointer.
  AudioSystem* audio = nullptr;
  // The manager is given the first five clips by MakeManager; "other" stays unknown to it and
  // stands for a clip without a class.
  AudioClipRef boom = Clip("boom"), shot = Clip("shot"), rifle = Clip("rifle"), click = Clip("click"),
               car = Clip("car"), other = Clip("other");
};

}  // namespace

TEST_F(AudioManagerTest, EachClipPlaysAtItsClassVolumeBeforeAndAfterSetVolume) {
  AudioManager* m = MakeManager();
  ASSERT_EQ(AudioManager::Instance.Get(), m);
  struct Case {
    AudioClipRef clip;
    float byDefault, afterSet;
  } cases[] = {
      {rifle, 0.3f, 0.2f}, {shot, 0.3f, 0.2f}, {click, 0.5f, 0.1f},
      {boom, 0.5f, 0.1f},  {car, 0.25f, 0.3f}, {other, 0.5f, 0.1f},  // a clip of none of the five: base
  };
  for (const Case& c : cases) {
    m->PlaySound(c.clip);
    EXPECT_EQ(LastClip(), c.clip->name());
    EXPECT_FLOAT_EQ(LastVolume(), c.byDefault) << c.clip->name();
  }
  // Three different numbers, in the order base, shooting, car, so that two swapped classes would
  // show.
  m->SetVolume(0.1f, 0.2f, 0.3f);
  EXPECT_TRUE(log.Contains("Volume set: Base=0.1, ShootingWeapon=0.2, Car=0.3", LogLevel::Info));
  for (const Case& c : cases) {
    m->PlaySound(c.clip);
    EXPECT_FLOAT_EQ(LastVolume(), c.afterSet) << c.clip->name();
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AudioManagerTest, ShortcutsPlayTheirClips) {
  AudioManager* m = MakeManager();
  struct Case {
    void (AudioManager::*play)();
    const char* clip;
    float volume;
  } cases[] = {
      {&AudioManager::PlayExplosionSound, "boom", 0.5f}, {&AudioManager::PlayShootGunSound, "shot", 0.3f},
      {&AudioManager::PlayShootRifleSound, "rifle", 0.3f}, {&AudioManager::PlayCarSoundSound, "car", 0.25f},
      {&AudioManager::PlayBTNSound, "click", 0.5f},
  };
  // The shortcuts are called through member pointers, and each must give the same class volume as
  // PlaySound with that clip, as a one-shot.
  for (const Case& c : cases) {
    (m->*c.play)();
    EXPECT_EQ(LastClip(), c.clip);
    EXPECT_FLOAT_EQ(LastVolume(), c.volume) << c.clip;
    EXPECT_TRUE(audio->Plays().back().oneShot);
  }
}

TEST_F(AudioManagerTest, SoundsOverlapOnTheOneSourceAndTakeItsLatestVolume) {
  AudioManager* m = MakeManager();
  m->PlaySound(boom);
  // The step has to be shorter than the 0.1 s clip, or the blast would be over before the shot
  // starts.
  Step();
  m->PlaySound(rifle);
  auto voices = audio->Voices();
  ASSERT_EQ(voices.size(), 2u) << "the blast is not cut off by the shot";
  EXPECT_EQ(voices[0].clip, "boom");
  // The blast began at 0.5. Both voices share one source, so the rifle's 0.3 replaces the level of
  // the sound already playing.
  EXPECT_FLOAT_EQ(voices[0].level, 0.3f) << "the source's volume is the shot's now";
  EXPECT_FLOAT_EQ(voices[1].level, 0.3f);
}

TEST_F(AudioManagerTest, LoopInteractSetsTheSourcesLoopButOneShotsPlayOnce) {
  AudioManager* m = MakeManager();
  AudioSource* source = m->audioSource.Get();
  ASSERT_NE(source, nullptr);
  m->LoopInteract(true);
  EXPECT_TRUE(source->loop());
  m->PlaySound(car);
  StepSeconds(0.3);  // the clip is 0.1 s long
  EXPECT_EQ(audio->VoiceCount(), 0) << "a one-shot ends even with the loop flag on";
  m->LoopInteract(false);
  EXPECT_FALSE(source->loop());
}

TEST_F(AudioManagerTest, TheFirstManagerKeepsTheJobAcrossScenes) {
  AudioManager* first = nullptr;
  // The pointer is filled in only when scene 0 is built, so it may not be used before
  // LoadSceneNow(0) below.
  world->RegisterScene(0, "Menu", [&](World&) { first = MakeManager("First"); });
  world->RegisterScene(1, "Game", [&](World& w) {
    GameObject* go = w.CreateObject("Second");
    go->AddComponent<AudioSource>();
    auto* second = go->AddComponent<AudioManager>();
    // A clip and a volume the first manager does not have: had the second one taken over, the last
    // checks would see "other" at 0.9.
    second->shootRifle = other;
    second->ShootingWeaponValuse = 0.9f;
  });
  world->LoadSceneNow(0);
  first->SetVolume(0.4f, 0.6f, 0.2f);
  // The load is carried out during the following step, not in this call.
  world->LoadScene(1);
  Step();
  ASSERT_NE(world->Find("Second"), nullptr);
  ASSERT_NE(world->Find("First"), nullptr) << "the manager in use survives the scene load";
  EXPECT_EQ(AudioManager::Instance.Get(), first);
  AudioManager::Instance->PlaySound(AudioManager::Instance->shootRifle);
  EXPECT_EQ(LastClip(), "rifle") << "its own clips";
  EXPECT_FLOAT_EQ(LastVolume(), 0.6f) << "and its own volumes";
  EXPECT_EQ(audio->Plays().back().object, "First");
}

TEST_F(AudioManagerTest, AManagerWithoutASourceWarnsOnceAndPlaysNothing) {
  auto* m = world->CreateObject("Bare")->AddComponent<AudioManager>();
  m->PlaySound(boom);
  m->PlaySound(boom);
  m->LoopInteract(true);
  EXPECT_EQ(audio->PlayCount(), 0u);
  // Two plays and a loop change without a source add up to a single warning, so a busy scene does
  // not flood the log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// Adds a slider and its controller to the sound fixture, to follow a level from the slider to the
// manager's class volumes and through the saved data into the next run.
class VolumeSliderTest : public AudioManagerTest {
 protected:
  Slider* MakeSlider() {
    GameObject* go = CreateUIObject(*world, "Volume", nullptr);
    Slider* slider = go->AddComponent<Slider>();
    // Neither the default level 1 nor a level any test stores, so a slider that reads something
    // else after the first step was set by its controller.
    slider->SetValueWithoutNotify(0.3f);
    auto* c = world->CreateObject("VolumeSlider")->AddComponent<VolumeSliderController>();
    // Wired before the first step, since a controller without a slider then only logs a warning.
    c->volumeSlider = slider;
    controller = c;
    return slider;
  }
  VolumeSliderController* controller = nullptr;
};

TEST_F(VolumeSliderTest, StartsAtOneWithoutTouchingTheManagerThenScalesEveryClass) {
  AudioManager* m = MakeManager();
  Slider* slider = MakeSlider();
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  // No log line means that SetVolume was not called: showing the starting level is not a change of
  // it.
  EXPECT_FALSE(log.Contains("Volume set"));
  EXPECT_FLOAT_EQ(m->BaseSoundValue, 0.5f);

  slider->SetValue(0.5f);
  // Each class is its default times the level: 0.5, 0.3 and 0.25 at level 0.5 become 0.25, 0.15
  // and 0.125.
  EXPECT_FLOAT_EQ(m->BaseSoundValue, 0.25f);
  EXPECT_FLOAT_EQ(m->ShootingWeaponValuse, 0.15f);
  EXPECT_FLOAT_EQ(m->CarSoundValue, 0.125f);
  EXPECT_TRUE(log.Contains("Volume set: Base=0.25, ShootingWeapon=0.15, Car=0.125", LogLevel::Info));
}

TEST_F(VolumeSliderTest, ZeroSilencesEveryClassAndTheNextRunStartsSilentToo) {
  AudioManager* m = MakeManager();
  Slider* slider = MakeSlider();
  Step();
  slider->SetValue(0.f);
  for (const AudioClipRef& c : {boom, shot, rifle, click, car, other}) {
    m->PlaySound(c);
    EXPECT_FLOAT_EQ(LastVolume(), 0.f) << c->name();
  }
  // Writes the level out now, before this world is replaced by one that reads the same folder.
  world->FlushSaves();

  MakeWorld();  // the next run, on the same data folder
  // The old system went with the old world, so the system, the manager and the slider are all made
  // anew.
  audio = &world->AddSystem<AudioSystem>(AudioMode::Headless);
  m = MakeManager();
  slider = MakeSlider();
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 0.f) << "the slider shows the level the player left it at";
  for (const AudioClipRef& c : {click, rifle, car}) {
    m->PlaySound(c);
    EXPECT_FLOAT_EQ(LastVolume(), 0.f) << c->name();
  }
}

// Each level the player can leave the slider at comes back in the next run, on the slider and in
// every class volume, before the slider is ever shown (a run that starts in a map).
TEST_F(VolumeSliderTest, TheLevelComesBackInTheNextRunForEveryClass) {
  for (float level : {0.f, 0.25f, 0.4f, 0.73f, 1.f}) {
    MakeWorld();
    audio = &world->AddSystem<AudioSystem>(AudioMode::Headless);
    MakeManager();
    Slider* slider = MakeSlider();
    Step();
    // Each pass starts with the level the pass before it stored, and this replaces it.
    slider->SetValue(level);
    world->FlushSaves();

    MakeWorld();
    audio = &world->AddSystem<AudioSystem>(AudioMode::Headless);
    AudioManager* m = MakeManager();
    // Read right after the manager is made, with no slider and no step yet, so the manager must
    // have loaded the level by itself. At 0.4 the three volumes are 0.2, 0.12 and 0.1.
    EXPECT_NEAR(m->BaseSoundValue, 0.5f * level, 1e-4f) << level;
    EXPECT_NEAR(m->ShootingWeaponValuse, 0.3f * level, 1e-4f) << level;
    EXPECT_NEAR(m->CarSoundValue, 0.25f * level, 1e-4f) << level;
    slider = MakeSlider();
    Step();
    EXPECT_NEAR(slider->value(), level, 1e-4f);
  }
}

TEST_F(VolumeSliderTest, AStoredLevelThatIsNoLevelIsHeldToTheRangeOrIgnored) {
  // The stored number is a percentage: 40 is level 0.4. 250 is held to 1 and -3 to 0, each with a
  // warning; a text is no number at all, so it is ignored with a warning and the level stays at 1.
  struct Case {
    const char* text;  // the prefs.json value
    float level;
    bool warns;
  } cases[] = {{"40", 0.4f, false}, {"250", 1.f, true}, {"-3", 0.f, true}, {"\"loud\"", 1.f, true}};
  for (const Case& c : cases) {
    // The world is let go before its file is rewritten, so no open world holds older settings for
    // the same folder.
    world.reset();
    {
      // The inner block closes the stream, which puts the text on disk before MakeWorld reads it.
      std::ofstream f(dir.path() / "prefs.json", std::ios::trunc);
      f << "{\"SoundVolume\": " << c.text << "}";
    }
    MakeWorld();
    // Only warnings from here on count, not those from building the world.
    log.Clear();
    audio = &world->AddSystem<AudioSystem>(AudioMode::Headless);
    AudioManager* m = MakeManager();
    EXPECT_NEAR(m->BaseSoundValue, 0.5f * c.level, 1e-4f) << c.text;
    EXPECT_EQ(log.Count(LogLevel::Warning) > 0, c.warns) << c.text;
  }
}

TEST_F(VolumeSliderTest, WithoutAManagerOrASliderItWarnsAndGoesOn) {
  Slider* slider = MakeSlider();
  Step();
  // No manager exists in this test, so the change can only be answered with a warning.
  slider->SetValue(0.5f);
  EXPECT_TRUE(log.Contains("there is no sound manager", LogLevel::Warning));
  auto* lone = world->CreateObject("Lone")->AddComponent<VolumeSliderController>();
  Step();
  EXPECT_TRUE(log.Contains("no slider is set", LogLevel::Warning));
  // Called directly with a value that is not a number. The check below covers the whole log, so
  // neither this call nor the 0.5 above was reported as a volume set.
  lone->OnSliderValueChanged(NAN);
  EXPECT_FALSE(log.Contains("Volume set"));
}
