// The menu scene: panels that open and close with their animations, the button sounds, the locked
// maps and their advertisement, the maps that start at once, and the game scene's way back.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/GameScene.h"
#include "content/scenes/MenuLayout.h"
#include "content/scenes/MenuScene.h"
#include "content/sounds/GameSounds.h"
#include "engine/core/Preferences.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsService.h"
#include "game/ads/InterstitialPacer.h"
#include "game/camera/CameraController.h"
#include "game/effects/AudioManager.h"
#include "game/ads/ShowInter.h"
#include "game/ads/sdk/AdsHost.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/locolize/GameLanguage.h"
#include "game/menu/Delete.h"
#include "game/menu/MenuPanelInteract.h"
#include "game/menu/SelectionPanelInteraction.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using game::MenuPanelInteract;
using TypePanel = game::MenuPanelInteract::TypePanel;

namespace {

class MenuTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    // In this mode an advertisement runs to its end and pays its reward with nobody closing it.
    // Tests that need another outcome change the mode themselves.
    game::AdsSdk::SetMode(game::AdsMode::Complete);
    StartMenu();
  }
  // Shared by SetUp and Restart, since a world from MakeWorld needs its systems, templates and
  // scenes set up anew. All of that, and the screen size, is in place before the menu is loaded.
  void StartMenu() {
    audio = &world->AddSystem<AudioSystem>(AudioMode::Headless);
    world->AddSystem<PhysicsWorld>();
    Screen::SetSize(*world, {1280, 592});
    content::RegisterTemplates(*world);
    world->RegisterScene(0, "Menu", [this](World& w) { scene = content::BuildMenu(w); });
    // Leaves the world without any menu controls, so a test that goes on pressing buttons has to
    // load scene 0 first.
    world->RegisterScene(1, "Game stand-in", [this](World&) { ++gameLoads; });
    world->LoadSceneNow(0);
    Step();
  }
  void TearDown() override {
    // The mode is static and outlives the world, so it is put back for the tests that follow.
    game::AdsSdk::SetMode(game::AdsMode::Interactive);
    WorldFixture::TearDown();
  }
  // The game quits (its saves written, as at every quit) and starts again on the same data folder.
  void Restart() {
    // Saves are written with a delay, so they are flushed before MakeWorld replaces the world.
    // Afterwards audio and scene point into the new world, while gameLoads keeps its count.
    world->FlushSaves();
    MakeWorld();
    StartMenu();
  }
  MenuPanelInteract& Menu() { return *scene.menu; }
  int Clicks() const {
    int n = 0;
    // Counts all button clicks since this world's audio system was added, so tests compare against
    // a count taken beforehand.
    for (const AudioPlay& p : audio->Plays()) n += p.clip == content::Sounds().buttonClick->name();
    return n;
  }
  // Reads the panel's own active flag, which stays true while the closing animation runs.
  static bool Shown(Animator* a) { return a->gameObject().activeSelf(); }
  // Steps frames of real time with the game's clock stopped, as while an advertisement shows.

  AudioSystem* audio = nullptr;
  content::MenuScene scene;
  int gameLoads = 0;
};

}  // namespace

TEST_F(MenuTest, StartsOnTheMainPanelWithEveryPanelHidden) {
  ASSERT_NE(scene.menu, nullptr);
  EXPECT_TRUE(scene.mainPanel->activeSelf());
  // The animators sit on the panels themselves, so a hidden panel is an inactive object and not
  // one scaled to nothing.
  for (Animator* a : {scene.playPanel, scene.shopPanel, scene.settingsPanel}) EXPECT_FALSE(Shown(a));
  EXPECT_FALSE(Menu().isPanelOpen);
  EXPECT_EQ(int(scene.mapButtons.size()), 10);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().text);
}

TEST_F(MenuTest, EachMainButtonOpensItsPanelWithTwoClicksAndItsBackButtonClosesItAfterTheAnimation) {
  struct Case {
    Button* button;
    Animator* panel;
    Button* back;
  } cases[] = {{scene.play, scene.playPanel, scene.backButtons[0]},
               {scene.shop, scene.shopPanel, scene.backButtons[1]},
               {scene.settings, scene.settingsPanel, scene.backButtons[2]}};
  // The cases share one menu, so each starts from the state in which the previous panel's close
  // left it.
  for (const Case& c : cases) {
    // Taken anew for each case: if it is 0, opening brings it to 2 and Back to 3, and the next
    // case starts from 3.
    int clicks = Clicks();
    c.button->onClick.Emit();
    EXPECT_TRUE(Shown(c.panel));
    EXPECT_TRUE(c.panel->GetBool("openPlayPanel"));
    EXPECT_FALSE(c.panel->GetBool("closePlayPanel"));
    EXPECT_FALSE(scene.mainPanel->activeSelf());
    EXPECT_TRUE(Menu().isPanelOpen);
    EXPECT_EQ(Clicks(), clicks + 2) << "the close that finds nothing and the open both click";
    // Half a second at 60 frames a second, enough for the opening animation to end at full scale.
    Step(30);
    EXPECT_TRUE(c.panel->IsInState("Open"));
    EXPECT_NEAR(c.panel->transform().localScale().x, 1.f, 1e-4);

    c.back->onClick.Emit();
    EXPECT_EQ(Clicks(), clicks + 3);
    // Both flags change with the press itself, before any frame is stepped; the animator reaches
    // its Close state only in the frames after.
    EXPECT_FALSE(c.panel->GetBool("openPlayPanel"));
    EXPECT_TRUE(c.panel->GetBool("closePlayPanel"));
    Step(3);
    EXPECT_TRUE(c.panel->IsInState("Close"));
    EXPECT_TRUE(Shown(c.panel)) << "still shown while it shrinks";
    // With the three frames above this makes 0.2 s since Back, by which time the panel is hidden
    // and the main panel is back.
    StepSeconds(0.15);
    EXPECT_FALSE(Shown(c.panel));
    EXPECT_FALSE(c.panel->GetBool("closePlayPanel")) << "TurnOffPanels cleared it";
    EXPECT_TRUE(scene.mainPanel->activeSelf());
    EXPECT_FALSE(Menu().isPanelOpen);
  }
}

TEST_F(MenuTest, CloseAllPanelsWithNothingOpenOnlyClicks) {
  int clicks = Clicks();
  // The routine count shows that no close was started, which the hidden panels alone could not
  // tell.
  size_t routines = world->RunningRoutineCount();
  Menu().CloseAllPanels();
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(world->RunningRoutineCount(), routines) << "no closing routine";
  // Far longer than a close takes, so a late change to the panels or flags would show.
  StepSeconds(2);
  EXPECT_TRUE(scene.mainPanel->activeSelf());
  for (Animator* a : {scene.playPanel, scene.shopPanel, scene.settingsPanel}) {
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(a->GetBool("closePlayPanel"));
  }
}

TEST_F(MenuTest, AMainButtonDuringTheCloseDoesNothingAndTheCloseRunsOnRealTime) {
  scene.play->onClick.Emit();
  Step(20);
  Menu().CloseAllPanels();
  // With the game clock at 0, a close timed by scaled time would never end, and the checks after
  // the second wait would fail.
  world->time().timeScale = 0.f;  // a paused game does not hold the menu up
  // Two frames into the close: the old panel is still shown and isPanelOpen still true, which is
  // why the press on Shop is ignored, without even a click.
  StepRealSeconds(1.0 / 30.0);
  int clicks = Clicks();
  scene.shop->onClick.Emit();
  EXPECT_EQ(Clicks(), clicks) << "nothing at all happens";
  EXPECT_FALSE(Shown(scene.shopPanel));
  EXPECT_TRUE(Shown(scene.playPanel));
  EXPECT_TRUE(Menu().isPanelOpen);
  // About 0.18 s after the close began, so it is over and the same press now works.
  StepRealSeconds(0.15);
  EXPECT_FALSE(Shown(scene.playPanel));
  EXPECT_FALSE(Menu().isPanelOpen);
  scene.shop->onClick.Emit();
  EXPECT_TRUE(Shown(scene.shopPanel)) << "once closed, the next press opens";
}

// Presses through the event system, as a finger gives them: the close after Back is over within
// 0.15 s, so a press on a main button that soon after Back (and any later one) opens its panel, and
// a press on a panel that is still growing open reaches that panel.
TEST_F(MenuTest, APressSoonAfterBackOrOnAPanelThatIsOpeningIsNeverLost) {
  // The fixture has neither system, since its other tests emit onClick directly. Here the press
  // has to pass the hit test, so whatever lies over the button counts.
  Input& input = world->AddSystem<Input>();
  world->AddSystem<EventSystem>(*world);
  // The release reaches the event system one frame after the press.
  auto press = [this, &input](Button* b) {
    // Worked out at each press, because a panel that is still growing has a different rectangle on
    // each frame.
    glm::vec2 at = RectTransform::Of(b->gameObject()).GetScreenRect().center();
    input.QueueEvent(InputEvent::MouseMove(at));
    input.QueueEvent(InputEvent::MouseDown(at));
    input.QueueEvent(InputEvent::MouseUp(at));
    Step(2);
  };
  for (double after : {0.15, 0.2, 0.5}) {
    press(scene.settings);
    Step(30);
    ASSERT_TRUE(Shown(scene.settingsPanel));
    press(scene.backButtons[2]);
    // One frame less, because the next press uses one before its mouse-down is handled: for 0.15
    // s, 0.133 s are stepped here and 0.017 s inside press.
    StepRealSeconds(after - 1.0 / 60.0);
    press(scene.play);
    EXPECT_TRUE(Shown(scene.playPanel)) << "Play pressed " << after << " s after Back";
    EXPECT_FALSE(Shown(scene.settingsPanel));
    // Two frames into its opening animation the panel takes presses where it stands.
    press(scene.backButtons[0]);
    EXPECT_TRUE(scene.playPanel->GetBool("closePlayPanel")) << "Back pressed while Play grows open";
    // Lets this close finish, so the next round finds the main panel with its Settings button.
    StepRealSeconds(0.2);
    EXPECT_TRUE(scene.mainPanel->activeSelf());
  }
}

TEST_F(MenuTest, ALockedMapShowsAnAdvertisementAndStaysThenTheNextPressStartsIt) {
  scene.play->onClick.Emit();
  Step(20);
  // The three locked maps. Keys count from 1 and indices from 0, so index 7 is stored as map8 and
  // index 9 as map10.
  for (int index : {7, 8, 9}) {
    std::string key = MenuPanelInteract::UnlockKey(index);
    Transform* lockAt = scene.mapButtons[size_t(index)]->gameObject().transform().Find("Lock");
    ASSERT_NE(lockAt, nullptr);
    // The object is held by pointer across the press; the menu is not reloaded in this loop, so it
    // stays valid.
    GameObject* lock = &lockAt->gameObject();
    EXPECT_TRUE(lock->activeSelf());
    int loads = gameLoads;
    scene.mapButtons[size_t(index)]->onClick.Emit();
    Step(3);
    EXPECT_EQ(gameLoads, loads) << "the map does not start on the advertisement";
    EXPECT_EQ(world->CurrentSceneIndex(), 0);
    ASSERT_TRUE(world->prefs().HasKey(key)) << key;
    // The stored value is 0, so the default of -1 is what tells a stored key from a missing one.
    EXPECT_EQ(world->prefs().GetInt(key, -1), 0);
    // MapIndex is written when a map starts, so its absence shows that the press did no more than
    // unlock.
    EXPECT_FALSE(world->prefs().HasKey("MapIndex"));
    EXPECT_FALSE(lock->activeSelf()) << "the lock picture is gone once unlocked";
  }
  // The same button as in the loop, whose key is now stored, so this press goes straight to the
  // map.
  scene.mapButtons[8]->onClick.Emit();
  Step();
  EXPECT_EQ(gameLoads, 1);
  EXPECT_EQ(world->CurrentSceneIndex(), 1);
  EXPECT_EQ(world->prefs().GetInt("MapIndex", -1), 8);
  EXPECT_TRUE(log.Contains("MapIndex: 8"));
}

// Earned by a watched advertisement, the unlock is handed to the save writer at once: a game cut
// short a moment later (well before the delayed save's half second) keeps the map.
TEST_F(MenuTest, AMapUnlockIsOnDiskWithinOneWriteOfTheAdvertisementsEnd) {
  scene.mapButtons[8]->onClick.Emit();
  Step(3);  // 0.05 s: the delayed save is not due
  ASSERT_TRUE(world->prefs().HasKey("map9"));
  // Waits for writes already handed to the writer and starts none itself, so a key still waiting
  // for the delayed save would be missing from the file.
  world->saves().Wait();  // only what was handed over: no flush here
  // A second Preferences object reads the file, so the value held in the world's memory cannot
  // satisfy the check.
  EXPECT_TRUE(eng::Preferences(dir.path() / "prefs.json").HasKey("map9"));
}

TEST_F(MenuTest, ClosingTheAdvertisementEarlyKeepsTheMapLockedAndTheNextPressAsksAgain) {
  game::AdsSdk::SetMode(game::AdsMode::Close);
  // The second round shows that a closed advertisement leaves nothing behind that would let the
  // next press through.
  for (int attempt = 0; attempt < 2; ++attempt) {
    scene.mapButtons[7]->onClick.Emit();
    Step(3);
    EXPECT_FALSE(world->prefs().HasKey("map8"));
    EXPECT_EQ(gameLoads, 0);
    EXPECT_EQ(world->CurrentSceneIndex(), 0);
  }
  EXPECT_TRUE(Menu().IsLocked(7));
}

TEST_F(MenuTest, MapsUpToSixStartAtOnceWithoutAnyKey) {
  for (int index = 0; index <= 6; ++index) {
    // An empty key marks a map that needs no unlocking, so IsLocked is false without anything
    // being stored.
    EXPECT_TRUE(MenuPanelInteract::UnlockKey(index).empty());
    EXPECT_FALSE(Menu().IsLocked(index));
    int loads = gameLoads;
    scene.mapButtons[size_t(index)]->onClick.Emit();
    Step();
    EXPECT_EQ(gameLoads, loads + 1) << index;
    EXPECT_EQ(world->prefs().GetInt("MapIndex", -1), index);
    world->LoadSceneNow(0);
    Step();
  }
  EXPECT_FALSE(world->prefs().HasKey("map8"));
}

TEST_F(MenuTest, AnUnlockKeptFromAnEarlierRunStartsTheMapAtOnceWithoutItsLock) {
  world->prefs().SetInt("map10", 0);
  // The fixture built its menu before the key was set, so the menu is loaded again to build the
  // card with the unlock in place.
  world->LoadSceneNow(0);
  Step();
  GameObject& card = scene.mapButtons[9]->gameObject();
  ASSERT_NE(card.transform().Find("Lock"), nullptr);
  EXPECT_FALSE(card.transform().Find("Lock")->gameObject().activeSelf());
  scene.mapButtons[9]->onClick.Emit();
  Step();
  EXPECT_EQ(gameLoads, 1);
  EXPECT_EQ(world->prefs().GetInt("MapIndex", -1), 9);
}

TEST_F(MenuTest, TheMapCardsFitTheScreenUprightAndSideways) {
  scene.play->onClick.Emit();
  // Waits until the panel has grown to full scale, since its screen rectangle is compared below.
  Step(30);
  struct Case {
    glm::ivec2 screen;
    // Columns follow the shape of the screen and not its pixel count: 1280x592 and 2400x1080 both
    // give 5, their upright forms both 2.
    int columns;
  } cases[] = {{{1280, 592}, 5}, {{592, 1280}, 2}, {{2400, 1080}, 5}, {{1080, 2400}, 2}};
  for (const Case& c : cases) {
    Screen::SetSize(*world, glm::vec2(c.screen));
    // Gives the layout time to follow the new screen size before rectangles are read.
    Step(2);
    auto* grid = scene.mapButtons[0]->gameObject().transform().parent()->gameObject().GetComponent<content::CardGridLayout>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columns(), c.columns) << c.screen.x << "x" << c.screen.y;
    Rect panel = scene.playPanel->gameObject().GetComponent<RectTransform>()->GetScreenRect();
    for (Button* b : scene.mapButtons) {
      Rect r = b->gameObject().GetComponent<RectTransform>()->GetScreenRect();
      // Half a pixel of tolerance for rounding in the layout.
      EXPECT_GE(r.x, panel.x - 0.5f);
      EXPECT_LE(r.x + r.width, panel.x + panel.width + 0.5f);
      EXPECT_GE(r.y, panel.y - 0.5f);
      EXPECT_LE(r.y + r.height, panel.y + panel.height + 0.5f);
      // Measured against the shorter side: a card must be wider than about 71 pixels at 592 and
      // about 130 at 1080.
      EXPECT_GT(r.width, 0.12f * float(std::min(c.screen.x, c.screen.y))) << "big enough for a finger";
    }
  }
}

TEST(SelectionPanel, TogglesAndTheShopOpensAgainAfterBack) {
  test::TempDir dir;
  WorldConfig cfg;
  cfg.dataFolder = dir.path();
  World world(cfg);
  GameObject* holder = world.CreateObject("Holder");
  auto* s = holder->AddComponent<game::SelectionPanelInteraction>();
  GameObject* selection = world.CreateObject("Selection");
  GameObject* shop = world.CreateObject("Shop");
  // Both panels start hidden, matching the component's state, so the first toggle shows the
  // selection.
  selection->SetActive(false);
  shop->SetActive(false);
  s->SelectionPanel = selection;
  s->ShopPanel = shop;
  for (bool expected : {true, false, true}) {
    s->BTNInteraction();
    EXPECT_EQ(selection->activeSelf(), expected);
  }
  s->OpenShopPanel();
  EXPECT_TRUE(shop->activeSelf());
  s->BackBTN();
  EXPECT_FALSE(shop->activeSelf());
  // OpenShopPanel is a toggle, so Back has to clear this flag along with the panel. Left true, it
  // would make the next press close a shop that is already closed.
  EXPECT_FALSE(s->isShopOpen);
  s->OpenShopPanel();
  EXPECT_TRUE(shop->activeSelf()) << "one press after Back opens the shop again";
  s->OpenShopPanel();
  EXPECT_FALSE(shop->activeSelf());
  int loads = 0;
  world.RegisterScene(0, "Menu", [&](World&) { ++loads; });
  s->LoadMenuScene();
  // Runs one frame for the scene change before the loads are counted.
  world.Frame(1.f / 60.f);
  EXPECT_EQ(loads, 1);
}

TEST(InterstitialPacing, AtMostOneEveryFewMinutesEachShownAtOnce) {
  game::AdsSdk::SetMode(game::AdsMode::Complete);
  test::TempDir dir;
  WorldConfig cfg;
  cfg.dataFolder = dir.path();
  LogCapture log;
  {
    // The inner block ends the world before the mode is put back, while the log, declared outside,
    // outlives both.
    World world(cfg);
    GameObject* ads = world.CreateObject("ADS");
    ads->AddComponent<game::AdsService>();
    auto* pacer = ads->AddComponent<game::InterstitialPacer>();
    pacer->minSeconds = 180;
    world.Frame(1.f / 60.f);
    // Counts the lines logged as an interstitial opens, so a Trigger that returns true without
    // showing one would be noticed.
    auto opened = [&log] {
      int n = 0;
      for (const LogEntry& e : log.Entries()) n += e.text.find("Ads: interstitial advertisement shown") != std::string::npos;
      return n;
    };
    // The first request passes at once; the wait of minSeconds applies only after an interstitial
    // has been shown.
    EXPECT_TRUE(pacer->Trigger());
    EXPECT_EQ(opened(), 1) << "at once, not two seconds later";
    auto stepSeconds = [&](double s) {
      // Turns seconds into whole frames, with 0.5 added so that a product just under a whole
      // number is not cut down: 60 s gives 3600 frames.
      for (int i = 0; i < int(s * 60 + 0.5); ++i) world.Frame(1.f / 60.f);
    };
    stepSeconds(60);
    EXPECT_FALSE(pacer->Trigger()) << "a minute later";
    // Requests come at 60, 179 and 181 s after the first interstitial, on both sides of the 180 s
    // limit. The refused ones do not restart the wait, or the one at 181 s would be refused too.
    stepSeconds(119);
    EXPECT_FALSE(pacer->Trigger());
    stepSeconds(2);
    EXPECT_TRUE(pacer->Trigger()) << "three minutes after the first";
    // No time has passed since the second interstitial, so the wait has begun again.
    EXPECT_FALSE(pacer->Trigger());
    EXPECT_EQ(opened(), 2);
  }
  game::AdsSdk::SetMode(game::AdsMode::Interactive);
}

TEST(DeleteComponent, ClearsEveryPreferenceBeforeItsFirstFrame) {
  test::TempDir dir;
  WorldConfig cfg;
  cfg.dataFolder = dir.path();
  World world(cfg);
  world.prefs().SetInt("currentCrystals", 40);
  world.prefs().SetInt("map8", 0);
  world.prefs().SetString("lastLang", "de");
  world.CreateObject("Delete")->AddComponent<game::Delete>();
  // A single frame is enough for the component to clear the store. Keys of different kinds are
  // checked, a string and two integers.
  world.Frame(1.f / 60.f);
  for (const char* key : {"currentCrystals", "map8", "lastLang"}) EXPECT_FALSE(world.prefs().HasKey(key)) << key;
}

TEST(CardPicturesTest, NoneOnTheFirstFrameThenOnePerFrameAndEveryCardGetsItsOwn) {
  test::TempDir dir;
  WorldConfig cfg;
  cfg.dataFolder = dir.path();
  World world(cfg);
  GameObject* holder = world.CreateObject("Canvas");
  auto* pictures = holder->AddComponent<content::CardPictures>();
  std::vector<int> painted;
  // Replaces the painting with a recorder. It returns no sprite, so the test sees only which card
  // is painted on which frame.
  pictures->paint = [&](int index) {
    painted.push_back(index);
    return std::shared_ptr<Sprite>();
  };
  std::vector<Image*> images;
  for (int i = 0; i < 4; ++i) {
    GameObject* card = CreateUIObject(world, "Card", holder);
    images.push_back(card->AddComponent<Image>());
    // A grey tint, so that the change to white made with the picture can be seen at the end.
    images.back()->color = Color(0.5f, 0.5f, 0.5f, 1.f);
    pictures->images.emplace_back(images.back());
  }
  images[2]->gameObject().Destroy();  // a card gone before its picture: skipped, not a crash
  world.Frame(1.f / 60.f);
  EXPECT_TRUE(painted.empty()) << "the first frame shows the menu at once";
  // The destroyed card does not use up a frame: the three frames paint 0, 1 and 3, and index 2 is
  // passed over on the way.
  for (int frame = 1; frame <= 3; ++frame) {
    world.Frame(1.f / 60.f);
    EXPECT_EQ(int(painted.size()), frame) << "one picture a frame";
  }
  // One frame more than there are pictures, to show that nothing is painted twice.
  world.Frame(1.f / 60.f);
  EXPECT_EQ(painted, (std::vector<int>{0, 1, 3}));
  EXPECT_TRUE(pictures->done());
  EXPECT_EQ(images[0]->color.r, 1.f) << "a painted card shows its picture untinted";
}

TEST_F(MenuTest, TheVolumeSliderShowsTheLevelSetEarlierInTheRunWhenTheMenuOpensAgain) {
  ASSERT_NE(scene.volume, nullptr);
  scene.settings->onClick.Emit();
  Step();
  EXPECT_FLOAT_EQ(scene.volume->value(), 1.f) << "a run starts at full volume";
  scene.volume->SetValue(0.4f);
  // The slider scales a full level of 0.5, so 0.4 on the slider gives 0.5 * 0.4 = 0.2.
  EXPECT_FLOAT_EQ(game::AudioManager::Instance->BaseSoundValue, 0.2f);
  world->LoadSceneNow(1);
  // Builds new controls, so the slider read below is another object than the one that was set, and
  // its value must come from the kept level.
  world->LoadSceneNow(0);
  Step();
  scene.settings->onClick.Emit();
  Step();
  EXPECT_NEAR(scene.volume->value(), 0.4f, 1e-5f);
  // Giving the new slider its value must not scale the volume a second time, which would leave
  // 0.08 in place of 0.2.
  EXPECT_FLOAT_EQ(game::AudioManager::Instance->BaseSoundValue, 0.2f) << "showing it changes nothing";
}

// Leaving a map asks for the interstitial in the same frame, so it is on screen before the menu
// is: the player's first press in the menu after closing it opens what it is on.
TEST_F(MenuTest, TheInterstitialOnTheWayBackShowsAtOnceAndTheNextPressInTheMenuCounts) {
  // In this mode the card stays until it is closed, so the test decides when the player gets the
  // menu back.
  game::AdsSdk::SetMode(game::AdsMode::Interactive);
  Input& input = world->AddSystem<Input>();
  world->AddSystem<EventSystem>(*world);
  world->RegisterScene(1, "Game", content::BuildGameScene);
  scene.play->onClick.Emit();
  Step(20);
  scene.mapButtons[0]->onClick.Emit();
  Step(3);
  auto* back = world->FindObjectOfType<game::SelectionPanelInteraction>();
  ASSERT_NE(back, nullptr);
  back->BTNInteraction();
  Transform* go = back->SelectionPanel->transform().Find("Box/Go");
  ASSERT_NE(go, nullptr);
  go->gameObject().GetComponent<Button>()->onClick.Emit();
  // Checked before any frame is stepped, so a card opened by a later frame would fail here.
  EXPECT_TRUE(game::AdsHost::CardShowing(*world)) << "the card opens with the press that leaves the map";
  Step(2);
  ASSERT_NE(scene.menu, nullptr);
  EXPECT_TRUE(scene.mainPanel->activeSelf());
  // Past the set time the card is still up, as the next check shows: it does not go away by itself
  // and has to be closed.
  StepRealSeconds(game::AdsSdk::Config().interstitialSeconds + 0.1);
  ASSERT_TRUE(game::AdsHost::CardShowing(*world));
  game::AdsHost::Find(*world)->Close();
  Step();
  // The menu was built again on the way back, so the button comes from the refilled scene member.
  glm::vec2 at = RectTransform::Of(scene.play->gameObject()).GetScreenRect().center();
  input.QueueEvent(InputEvent::MouseMove(at));
  input.QueueEvent(InputEvent::MouseDown(at));
  input.QueueEvent(InputEvent::MouseUp(at));
  Step(2);
  EXPECT_TRUE(Shown(scene.playPanel)) << "the first press after the card opens Play";
  // Long enough for a delayed second card to appear, if one had been queued.
  StepRealSeconds(3.0);
  EXPECT_FALSE(game::AdsHost::CardShowing(*world)) << "and no card comes up later over the menu";
  EXPECT_TRUE(Shown(scene.playPanel));
}

// Every value the Settings panel sets is there again after a restart: on its control, and in what
// it sets (the sound manager's volumes, the camera's zoom speed, the labels' language).
TEST_F(MenuTest, EverySettingsValueIsKeptAcrossARestart) {
  struct Case {
    const char* what;
    // Takes the menu as a parameter, as check does, because a restart replaces all the controls.
    std::function<void(content::MenuScene&)> set;
    // Checks the value; shown: the Settings panel is open (its controls read the store when it first opens).
    std::function<void(content::MenuScene&, const std::string&, bool shown)> check;
  };
  const Case cases[] = {
      {"volume", [](content::MenuScene& m) { m.volume->SetValue(0.35f); },
       [](content::MenuScene& m, const std::string& when, bool shown) {
         if (shown) EXPECT_NEAR(m.volume->value(), 0.35f, 1e-4f) << when;
         // Each sound class has its own full level: at 0.35 the three become 0.175, 0.105 and
         // 0.0875.
         EXPECT_NEAR(game::AudioManager::Instance->BaseSoundValue, 0.5f * 0.35f, 1e-4f) << when;
         EXPECT_NEAR(game::AudioManager::Instance->ShootingWeaponValuse, 0.3f * 0.35f, 1e-4f) << when;
         EXPECT_NEAR(game::AudioManager::Instance->CarSoundValue, 0.25f * 0.35f, 1e-4f) << when;
       }},
      {"zoom speed", [](content::MenuScene& m) { m.zoomSpeed->SetValue(7.f); },
       [this](content::MenuScene& m, const std::string& when, bool shown) {
         if (shown) EXPECT_FLOAT_EQ(m.zoomSpeed->value(), 7.f) << when;
         // The slider works in floats while the store holds an integer, so 7.0 is kept as 7.
         EXPECT_EQ(world->prefs().GetInt("ZoomCameraSet"), 7) << when;
       }},
      {"language", [](content::MenuScene& m) { m.languageButtons[3]->onClick.Emit(); },
       [](content::MenuScene& m, const std::string& when, bool) {
         // Checked whether or not the panel is open, since the language has to be in force before
         // Settings is first opened.
         EXPECT_EQ(game::GameLanguage::Instance->lang, "pt") << when;
         EXPECT_EQ(m.settingsPanel->transform().Find("Title")->gameObject().GetComponent<Text>()->text, "Configurações") << when;
       }},
  };
  // The cases run on one data folder, so a later case starts with the values that earlier ones
  // stored.
  for (const Case& c : cases) {
    scene.settings->onClick.Emit();
    Step(30);
    c.set(scene);
    c.check(scene, std::string(c.what) + ", set", true);
    StepSeconds(1.0);  // the store's own delayed write, then a quit
    Restart();
    // Run before Settings opens, so values that are restored only by opening the panel would fail
    // here.
    c.check(scene, std::string(c.what) + ", after the restart, before Settings opens", false);
    scene.settings->onClick.Emit();
    Step(30);
    c.check(scene, std::string(c.what) + ", after the restart", true);
    // Kept through one more restart in which the player changes nothing.
    Restart();
    scene.settings->onClick.Emit();
    Step(30);
    c.check(scene, std::string(c.what) + ", after a second restart", true);
    scene.backButtons[2]->onClick.Emit();
    // Lets the panel close, because a main button pressed during the close is ignored and the next
    // case begins with Settings.
    StepSeconds(0.2);
  }
}

// The settings moved here from the game scene: the zoom-speed slider stores its step and the next
// map's camera zooms that fast; the volume slider scales every class volume of the sound manager.
TEST_F(MenuTest, TheSettingsSlidersStoreTheZoomSpeedForTheMapAndScaleEverySoundClass) {
  scene.settings->onClick.Emit();
  Step(30);
  ASSERT_TRUE(scene.zoomSpeed->gameObject().activeInHierarchy());
  const float top = scene.zoomSpeed->maxValue;
  scene.zoomSpeed->SetValue(top);
  EXPECT_EQ(world->prefs().GetInt("ZoomCameraSet"), int(top));

  auto* sound = game::AudioManager::Instance.Get();
  ASSERT_NE(sound, nullptr);
  // Read while the slider is still at full volume, so these are the full levels that the halves
  // below are measured against.
  const float base = sound->BaseSoundValue, shots = sound->ShootingWeaponValuse, car = sound->CarSoundValue;
  scene.volume->SetValue(0.5f);
  EXPECT_NEAR(sound->BaseSoundValue, base * 0.5f, 1e-4f);
  EXPECT_NEAR(sound->ShootingWeaponValuse, shots * 0.5f, 1e-4f);
  EXPECT_NEAR(sound->CarSoundValue, car * 0.5f, 1e-4f);
  EXPECT_TRUE(Shown(scene.settingsPanel)) << "moving a slider keeps the settings open";

  world->RegisterScene(1, "Game", content::BuildGameScene);
  // Emitting onClick reaches the card even though the Play panel is not open.
  scene.mapButtons[0]->onClick.Emit();
  Step(3);
  auto* camera = world->FindObjectOfType<game::CameraController>();
  ASSERT_NE(camera, nullptr);
  // The camera's speed is the stored step times 1.5, so a change to that factor has to be made
  // here as well.
  EXPECT_FLOAT_EQ(camera->zoomSpeed, top * 1.5f) << "the map's camera zooms at the stored speed";
}
