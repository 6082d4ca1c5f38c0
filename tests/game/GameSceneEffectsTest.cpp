// Effects and sound in the game scene as the player meets them: the registry with every template
// and its overlay, the sound manager with the game's clips, and blasts, blood and the flash drawn
// over the map (kept as GameScene_effects.png in the build folder).
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Render.h"
#include "game/effects/AudioManager.h"
#include "game/effects/VfxHolder.h"
#include "tests/support/TempDir.h"

using namespace eng;
using game::AudioManager;
using game::VfxHolder;

TEST(GameSceneEffects, RegistryAndSoundManagerAreReadyAndEffectsShowOverTheMap) {
  test::TempDir dir;
  LogCapture log;
  auto parsed = ParseCommandLine(std::vector<std::string>{"--headless", "--scene", "1", "--frames", "100000", "--data-dir", dir.path().string()});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  App app(parsed.config);
  ASSERT_TRUE(app.Init(RegisterGame));
  World& world = app.world();
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(app.Step());

  VfxHolder* vfx = VfxHolder::Inctance.Get();
  ASSERT_NE(vfx, nullptr);
  for (TemplateRef t : {vfx->GetBloodHit(), vfx->GetBloodDrop(), vfx->GetExplosion(), vfx->GetGrenadeDestroy(),
                        vfx->GetGrenadeDestroy2(), vfx->GetGrenadeDestroy3(), vfx->GetGranedeSmoke(), vfx->GetFuelBarrel(),
                        vfx->GetMuzzleFlashAssaultRifle(), vfx->GetMuzzleFlashGun(), vfx->GetMuzzleFlashShotgun(),
                        vfx->GetMuzzleFlashSniperRifle()})
    EXPECT_TRUE(t);
  GameObject* flash = vfx->_flashUI.Get();
  ASSERT_NE(flash, nullptr);
  EXPECT_FALSE(flash->activeSelf());

  AudioManager* sound = AudioManager::Instance.Get();
  ASSERT_NE(sound, nullptr);
  for (const AudioClipRef& c : {sound->explosionSound, sound->ShootGun, sound->shootRifle, sound->btnSound, sound->carSound})
    EXPECT_TRUE(c && !c->empty());
  auto* audio = world.GetSystem<AudioSystem>();
  ASSERT_NE(audio, nullptr);
  sound->PlayBTNSound();
  sound->PlaySound(sound->explosionSound);
  ASSERT_GE(audio->Plays().size(), 2u);
  EXPECT_EQ(audio->Plays().back().clip, "explosion");
  EXPECT_FLOAT_EQ(audio->Plays().back().volume, 0.5f);

  // A blast on the ground with blood beside it, drawn a few frames in.
  Camera* cam = Camera::main(world);
  ASSERT_NE(cam, nullptr);
  glm::vec3 centre = cam->transform().position();
  world.Instantiate(vfx->GetExplosion(), glm::vec3(centre.x, 1.5f, 0));
  world.Instantiate(vfx->GetGrenadeDestroy2(), glm::vec3(centre.x, 1.5f, 0));
  world.Instantiate(vfx->GetBloodHit(), glm::vec3(centre.x + 4, 1.5f, 0));
  for (int i = 0; i < 5; ++i) world.Instantiate(vfx->GetBloodDrop(), glm::vec3(centre.x + 4 + 0.1f * i, 2.f, 0));
  world.Instantiate(vfx->GetGranedeSmoke(), glm::vec3(centre.x - 5, 0.5f, 0));
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(app.Step());
  EXPECT_TRUE(app.renderer().SaveScreenshot("GameScene_effects.png"));
  glm::vec3 blast = cam->WorldToScreenPoint(glm::vec3(centre.x, 1.5f, 0));
  Color32 hot = app.renderer().ReadPixel(int(blast.x), int(blast.y));
  EXPECT_GT(int(hot.r), int(hot.b) + 60) << "fire shows where the blast is";

  // The flash covers the screen (seen on the dark ground), then fades and hides itself.
  Color32 before = app.renderer().ReadPixel(1100, 60);
  vfx->UseFlash();
  ASSERT_TRUE(app.Step());
  Color32 during = app.renderer().ReadPixel(1100, 60);
  EXPECT_GT(during.r + during.g + during.b, before.r + before.g + before.b + 150) << "the screen goes white";
  // The flash does not take the finger: a press on a catalogue card still reaches the card.
  auto* events = world.GetSystem<EventSystem>();
  ASSERT_NE(events, nullptr);
  PointerHit hit = events->Raycast({67, 61});
  ASSERT_TRUE(hit);
  EXPECT_NE(hit.object->name, "Flash");
  EXPECT_TRUE(hit.widget);
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(app.Step());
  EXPECT_FALSE(flash->activeSelf());

  // A second later the drops have reached the ground and splashed; the smoke has grown.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(app.Step());
  int splashes = 0, drops = 0;
  for (GameObject* root : world.RootObjects()) {
    splashes += root->name == "BloodSplat";
    drops += root->name == "BloodDrop";
  }
  EXPECT_EQ(drops, 0) << "a drop that landed goes at once, leaving its splash";
  EXPECT_EQ(splashes, 5) << "each drop splashes once where it lands";
  EXPECT_TRUE(app.renderer().SaveScreenshot("GameScene_effects_later.png"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().text);
  ASSERT_TRUE(app.Shutdown());
}
