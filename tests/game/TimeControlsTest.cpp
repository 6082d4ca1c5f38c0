// The game scene's time buttons as a player presses them: pause stops the world while the
// catalogue, the panels and the camera go on (a spawn while paused appears and waits); slow
// motion at a half and a quarter stretches a fuse and the popup offers' cycle; the step button
// runs exactly one physics step; the advertisements, their pacing and the menus keep real time,
// and leaving the map hands the menu back at normal speed. The frames are kept as pictures.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsService.h"
#include "game/ads/ShowInter.h"
#include "game/ads/sdk/AdsHost.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/catalogue/BlocksNames.h"
#include "game/effects/AudioManager.h"
#include "game/items/GrenedeConnection.h"
#include "game/items/GrenedeController.h"
#include "game/offers/PopupOfferSystem.h"
#include "game/panels/OpenController.h"
#include "game/time/TimeController.h"
#include "tests/game/ItemSceneFixture.h"

using namespace eng;
using game::BlocksNames;
using game::TimeController;

namespace {

class TimeScene : public test::ItemScene {
 protected:
  void SetUp() override {
    ItemScene::SetUp();
    clock = world->FindObjectOfType<TimeController>();
    ASSERT_NE(clock, nullptr);
  }
  GameObject& Button(const char* name) {
    GameObject* go = world->Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go;
  }
  void Press(const char* name) { PressButton(Button(name)); }
  static glm::vec2 At(GameObject& go) { return glm::vec2(go.transform().position()); }
  // Every body of a ragdoll where it is now, and how it is turned.
  static std::vector<glm::vec3> Pose(GameObject& ragdoll) {
    std::vector<glm::vec3> out;
    for (Rigidbody2D* rb : ragdoll.GetComponentsInChildren<Rigidbody2D>(true)) out.push_back({rb->position(), rb->rotation()});
    EXPECT_GE(out.size(), 6u) << "a ragdoll's bodies";
    return out;
  }
  TimeController* clock = nullptr;
};

}  // namespace

TEST_F(TimeScene, PauseStopsTheWorldWhileASpawnAppearsAndWaitsAndTheCameraPans) {
  GameObject* falling = Place(BlocksNames::Scientist, {2.f, 5.f});
  ASSERT_NE(falling, nullptr);
  Step(3);
  Press("Pause");
  ASSERT_TRUE(clock->IsPaused());
  EXPECT_EQ(world->time().timeScale, 0.f);
  EXPECT_TRUE(log.Contains("Time: paused", LogLevel::Info));
  const std::vector<glm::vec3> pose = Pose(*falling);
  const double gameTime = world->time().time;
  Step(60);
  EXPECT_EQ(Pose(*falling), pose) << "a ragdoll in mid-air hangs there";
  EXPECT_EQ(world->time().time, gameTime) << "the world's clock stands";

  // The catalogue: a ragdoll dragged out appears where it is let go, and waits there.
  GameObject* spawned = SpawnFromCard(BlocksNames::Stive, {-2.f, 4.f});
  ASSERT_NE(spawned, nullptr) << "the card spawns while paused";
  Ref<GameObject> spawnedRef(spawned);
  const glm::vec2 dropped = At(*spawned);
  EXPECT_NEAR(dropped.x, -2.f, 0.6f);
  EXPECT_NEAR(dropped.y, 4.f, 0.8f);
  const std::vector<glm::vec3> spawnedPose = Pose(*spawned);
  Step(60);
  EXPECT_EQ(Pose(*spawned), spawnedPose) << "it waits in the air";
  Shot("Time_paused_spawn.png");

  // The panels: a press on the hanging ragdoll opens its panel.
  Tap(ScreenOf(At(*falling)));
  EXPECT_TRUE(switcher()._playerController.Get() && switcher()._playerController->activeInHierarchy())
      << "the ragdoll's panel opens while paused";
  Tap(ScreenOf({-5.f, 5.f}));  // a press on empty sky closes it again

  // The camera: a drag over empty sky moves the view the drag's length.
  Ref<GameObject> fallingRef(falling);
  const float camX = cam().transform().position().x;
  const float perPixel = 2.f * cam().orthographicSize / cam().pixelRect().height;
  Drag(ScreenOf({4.f, 4.5f}), ScreenOf({4.f, 4.5f}) + glm::vec2(-200.f, 0.f), 10);
  EXPECT_NEAR(cam().transform().position().x - camX, 200.f * perPixel, 60.f * perPixel) << "the view pans while paused";
  EXPECT_EQ(Pose(*falling), pose);

  // Play: both fall.
  Press("Pause");
  EXPECT_FALSE(clock->IsPaused());
  EXPECT_EQ(world->time().timeScale, 1.f);
  StepSeconds(0.5f);
  ASSERT_TRUE(fallingRef.Get());
  ASSERT_TRUE(spawnedRef.Get());
  EXPECT_LT(At(*falling).y, pose.front().y - 0.3f) << "it falls";
  EXPECT_LT(At(*spawned).y, dropped.y - 0.3f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TimeScene, PauseButtonShowsPlayWhilePausedAndTheChosenSlowSpeedIsLit) {
  GameObject& pause = Button("Pause");
  auto caption = [&] {
    std::string shown;
    for (Text* t : pause.GetComponentsInChildren<Text>(false)) shown += t->text;
    return shown;
  };
  EXPECT_EQ(caption(), "Pause");
  Press("Pause");
  EXPECT_EQ(caption(), "Play");
  auto* half = dynamic_cast<Image*>(Button("Half Speed").GetComponent<eng::Button>()->targetGraphic.Get());
  auto* quarter = dynamic_cast<Image*>(Button("Quarter Speed").GetComponent<eng::Button>()->targetGraphic.Get());
  ASSERT_TRUE(half && quarter && half->sprite);
  const auto unlit = half->sprite;
  Press("Half Speed");
  EXPECT_EQ(caption(), "Pause") << "a speed chosen while paused sets the world going";
  EXPECT_NE(half->sprite, unlit);
  EXPECT_EQ(quarter->sprite, unlit);
  Shot("Time_half_lit.png");
  Press("Quarter Speed");
  EXPECT_EQ(half->sprite, unlit);
  EXPECT_NE(quarter->sprite, unlit);
}

// A grenade's fuse counts the world's time: at a half it takes twice the frames, at a quarter
// four times, and the speed buttons set exactly those scales (a second press goes back to normal).
struct SlowCase {
  const char* button;  // nullptr: normal speed
  float speed;
};

void PrintTo(const SlowCase& c, std::ostream* os) { *os << (c.button ? c.button : "normal speed"); }

class SlowMotion : public test::SceneFixture<::testing::TestWithParam<SlowCase>> {};

TEST_P(SlowMotion, SlowMotionStretchesAFuseByTheSpeedChosen) {
  const SlowCase& c = GetParam();
  auto* clock = world->FindObjectOfType<TimeController>();
  ASSERT_NE(clock, nullptr);
  if (c.button) PressButton(*world->Find(c.button));
  EXPECT_EQ(world->time().timeScale, c.speed);
  EXPECT_EQ(clock->Speed(), c.speed);
  // A fuse of 1.5 s: 90 frames at normal speed.
  const int expected = int(std::lround(90.f / c.speed));
  int frames = 0;
  {
    ShowPage(content::ItemKind::Explosive);
    GameObject* grenade = Place(BlocksNames::GRENADE, {0.f, 1.5f});
    ASSERT_NE(grenade, nullptr);
    Ref<GameObject> ref(grenade);
    StepSeconds(1.f / c.speed);
    Tap(ScreenOf(glm::vec2(grenade->transform().position())));
    auto* panel = world->FindObjectOfType<game::GrenedeController>();
    ASSERT_TRUE(panel && panel->_useBtn);
    Down(Centre(panel->_useBtn->gameObject()));
    Up(Centre(panel->_useBtn->gameObject()));
    while (ref.Get() && frames < 2000) {
      Step();
      ++frames;
    }
  }
  EXPECT_NEAR(frames, expected, 3) << "frames from the press to the blast";
  if (c.button) {
    PressButton(*world->Find(c.button));
    EXPECT_EQ(world->time().timeScale, 1.f) << "a second press goes back to normal speed";
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SlowMotion,
                         ::testing::Values(SlowCase{nullptr, 1.f}, SlowCase{"Half Speed", 0.5f}, SlowCase{"Quarter Speed", 0.25f}),
                         [](const auto& info) {
                           std::string name = info.param.button ? info.param.button : "Normal";
                           return name.substr(0, name.find(' '));
                         });

TEST_F(TimeScene, SingleStepAdvancesExactlyOnePhysicsStepWhilePaused) {
  GameObject* falling = Place(BlocksNames::Scientist, {2.f, 6.f});
  ASSERT_NE(falling, nullptr);
  Step(10);
  Press("Pause");
  const float step = world->time().fixedDeltaTime;
  for (int press = 1; press <= 3; ++press) {
    const double physicsTime = world->time().fixedTime, gameTime = world->time().time;
    const std::vector<glm::vec3> pose = Pose(*falling);
    Press("Step");
    EXPECT_NEAR(world->time().fixedTime - physicsTime, step, 1e-6) << "press " << press << ": one physics step";
    EXPECT_NEAR(world->time().time - gameTime, step, 1e-6) << "and the world's clock moved on by it";
    EXPECT_NE(Pose(*falling), pose) << "the falling ragdoll moved";
    const std::vector<glm::vec3> after = Pose(*falling);
    Step(30);
    EXPECT_EQ(Pose(*falling), after) << "and stands again";
    EXPECT_TRUE(clock->IsPaused());
  }
  EXPECT_EQ(clock->StepsTaken(), 3);
}

TEST_F(TimeScene, SingleStepFromARunningWorldPausesItFirst) {
  Press("Half Speed");
  const double physicsTime = world->time().fixedTime;
  Down(Centre(Button("Step")));
  const double pressed = world->time().fixedTime;  // the frame of the press still ran at half speed
  Up(Centre(Button("Step")));
  EXPECT_TRUE(clock->IsPaused());
  EXPECT_NEAR(world->time().fixedTime - pressed, world->time().fixedDeltaTime, 1e-6);
  Step(30);
  EXPECT_NEAR(world->time().fixedTime - pressed, world->time().fixedDeltaTime, 1e-6);
  EXPECT_GT(pressed, physicsTime - 1e-9);
  Press("Pause");
  EXPECT_EQ(world->time().timeScale, 0.5f) << "play goes on at the speed chosen before";
}

// The popup offers' cycle waits in the world's time: at a half speed its first offer comes after
// twice the frames, and while paused it never comes.
TEST_F(TimeScene, TheOffersCycleFollowsTheTimeScale) {
  auto* offers = world->FindObjectOfType<game::PopupOfferSystem>();
  ASSERT_NE(offers, nullptr);
  offers->popupInterval = 1.f;
  auto framesToOffer = [&] {
    offers->StartPopupRoutine();
    int frames = 0;
    while (!offers->IsShown() && frames < 400) {
      Step();
      ++frames;
    }
    offers->HideOffer();
    return frames;
  };
  const int normal = framesToOffer();
  EXPECT_NEAR(normal, 60, 2);
  Press("Half Speed");
  EXPECT_NEAR(framesToOffer(), 2 * normal, 3);
  Press("Pause");
  EXPECT_EQ(framesToOffer(), 400) << "no offer while paused";
}

// The advertisements count real time: the delayed interstitial comes 2 s after it is asked for
// and its countdown runs while the world is paused; the card gives the world back paused.
TEST_F(TimeScene, AdsKeepRealTimeWhileThePlayerPausesAndGiveTheWorldBackPaused) {
  game::AdsSdk::SetMode(game::AdsMode::Interactive);
  Press("Pause");
  auto* inter = game::AdsService::instance->gameObject().GetComponent<game::ShowInter>();
  ASSERT_NE(inter, nullptr);
  inter->ShowInterAds();
  Step(110);
  EXPECT_FALSE(game::AdsHost::CardShowing(*world));
  Step(15);
  ASSERT_TRUE(game::AdsHost::CardShowing(*world)) << "2 s of real time, the world paused";
  game::AdsHost* host = game::AdsHost::Find(*world);
  EXPECT_FALSE(host->CanClose());
  Step(int(game::AdsSdk::Config().interstitialSeconds * 60.f) + 6);
  ASSERT_TRUE(host->CanClose()) << "its countdown ran in real time";
  ASSERT_TRUE(host->Close());
  Step();
  EXPECT_EQ(world->time().timeScale, 0.f) << "still paused";
  EXPECT_TRUE(clock->IsPaused());
  Press("Pause");
  EXPECT_EQ(world->time().timeScale, 1.f);
}

// Leaving the map while paused or slowed: the menu runs at normal speed, whether the interstitial
// that opens with the press that leaves stays up (and holds the menu still until it closes),
// closes at once, or is not there at all.
struct LeaveCase {
  const char* button;
  game::AdsMode ads;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.button << ", advertisements " << game::AdsModeName(c.ads); }

class LeaveTheMap : public test::SceneFixture<::testing::TestWithParam<LeaveCase>> {
 protected:
  void TearDown() override {
    SceneFixture::TearDown();
    game::AdsSdk::SetMode(game::AdsMode::Interactive);
  }
};

TEST_P(LeaveTheMap, TheMenuRunsAtNormalSpeedAfterAMapLeftPausedOrSlowed) {
  const LeaveCase& c = GetParam();
  game::AdsSdk::SetMode(c.ads);
  PressButton(*world->Find(c.button));
  ASSERT_NE(world->time().timeScale, 1.f);
  PressButton(*world->Find("Menu Button"));
  Transform* go = world->Find("Back To Menu")->transform().Find("Leave Panel/Box/Go");
  ASSERT_NE(go, nullptr);
  PressButton(go->gameObject());
  Step(3);
  ASSERT_EQ(world->CurrentSceneIndex(), 0);
  EXPECT_EQ(world->FindObjectOfType<TimeController>(), nullptr);
  game::AdsHost* host = game::AdsHost::Find(*world);
  const bool cardUp = c.ads == game::AdsMode::Interactive;
  ASSERT_EQ(host && host->CapturesInput(), cardUp);
  if (cardUp) {
    EXPECT_EQ(world->time().timeScale, 0.f) << "the card holds the menu still";
    Step(int(game::AdsSdk::Config().interstitialSeconds * 60.f) + 6);
    ASSERT_TRUE(host->Close());
    Step();
  }
  EXPECT_EQ(world->time().timeScale, 1.f);
  EXPECT_EQ(world->time().stepsPending, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveTheMap,
                         ::testing::Values(LeaveCase{"Pause", game::AdsMode::Interactive}, LeaveCase{"Quarter Speed", game::AdsMode::Interactive},
                                           LeaveCase{"Pause", game::AdsMode::Complete}, LeaveCase{"Half Speed", game::AdsMode::NotReady}),
                         [](const auto& info) {
                           std::string name = info.param.button;
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           return name + "_" + std::string(game::AdsModeName(info.param.ads));
                         });

// Sound in slow motion: the world's sounds (a blast here) are played slower and so lower, the
// button click keeps its own speed.
TEST_F(TimeScene, SlowMotionLowersTheWorldsSoundsButNotTheClick) {
  auto* audio = world->GetSystem<AudioSystem>();
  auto* sound = game::AudioManager::Instance.Get();
  ASSERT_TRUE(audio && sound && sound->explosionSound && sound->btnSound);
  audio->ClearPlays();
  Press("Half Speed");
  ASSERT_FALSE(audio->Plays().empty());
  EXPECT_EQ(audio->Plays().back().clip, sound->btnSound->name()) << "the click as it is";
  ShowPage(content::ItemKind::Explosive);
  GameObject* grenade = Place(BlocksNames::GRENADE, {0.f, 1.5f});
  ASSERT_NE(grenade, nullptr);
  StepSeconds(2.f);
  audio->ClearPlays();
  grenade->GetComponent<game::GrenedeConnection>()->GoOff();
  Step(2);
  const eng::AudioClipRef heard = sound->AtWorldSpeed(sound->explosionSound);
  ASSERT_NE(heard, sound->explosionSound);
  EXPECT_NEAR(heard->length(), 2.f * sound->explosionSound->length(), 1e-3f);
  bool slowed = false;
  for (const AudioPlay& p : audio->Plays()) slowed = slowed || p.clip == heard->name();
  EXPECT_TRUE(slowed) << "the blast is heard at half speed";
  // Paused, the world's sounds keep the speed the world last ran at; at normal speed, their own.
  Press("Pause");
  EXPECT_EQ(sound->AtWorldSpeed(sound->explosionSound), heard) << "made once and kept";
  Press("Pause");  // on at half speed
  Press("Half Speed");  // and back to normal
  ASSERT_EQ(world->time().timeScale, 1.f);
  EXPECT_EQ(sound->AtWorldSpeed(sound->explosionSound), sound->explosionSound);
}

// A card over the map holds the world still and gives it back as the player last chose it: the
// slow speed chosen before, or what the clock was set to while the card held it.
TEST_F(TimeScene, ACardOverTheMapGivesTheWorldBackAtTheChosenSpeed) {
  game::AdsSdk::SetMode(game::AdsMode::Interactive);
  Press("Quarter Speed");
  game::AdsHost& host = game::AdsHost::For(*world);
  ASSERT_TRUE(host.Open(game::AdKind::Rewarded, nullptr));
  Step();
  EXPECT_EQ(world->time().timeScale, 0.f) << "held still under the card";
  ASSERT_TRUE(host.Close());
  Step();
  EXPECT_EQ(world->time().timeScale, 0.25f);
  ASSERT_TRUE(host.Open(game::AdKind::Rewarded, nullptr));
  clock->SetPaused(true);
  EXPECT_EQ(world->time().timeScale, 0.f);
  ASSERT_TRUE(host.Close());
  Step();
  EXPECT_EQ(world->time().timeScale, 0.f) << "paused while the card showed: paused after it";
  ASSERT_TRUE(host.Open(game::AdKind::Rewarded, nullptr));
  clock->SetPaused(false);
  EXPECT_EQ(world->time().timeScale, 0.f) << "the card still holds it";
  ASSERT_TRUE(host.Close());
  Step();
  EXPECT_EQ(world->time().timeScale, 0.25f);
}
