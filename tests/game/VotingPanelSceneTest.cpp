// The voting panel in the menu scene: reached from the main menu's Vote button, opened and closed
// like the other panels, fitting every screen shape, and a vote that stays when the menu comes back
// or when the player has left for a map before the advertisement ended.
#include <gtest/gtest.h>

#include <set>

#include "content/art/VoteArt.h"
#include "content/catalogue/CatalogueTable.h"
#include "content/maps/MapTable.h"
#include "content/locale/GameTexts.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/VotingPanel.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsService.h"
#include "game/ads/sdk/AdsManager.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/locolize/GameLanguage.h"
#include "game/locolize/Phrasebook.h"
#include "game/menu/MenuPanelInteract.h"
#include "game/vote/VotingSystem.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using game::VotingSystem;

namespace {

// Loads the real menu scene before each test and drives the voting panel through its buttons, so
// the menu's own panel rules take part. The builder registered for scene 0 stores its result in
// the scene member whenever that scene is loaded, which means widgets looked up before a
// LoadSceneNow belong to the old menu and have to be fetched again through scene, Voting or Fill.
// Preferences live in the world rather than in the scene, so votes and the start count outlast a
// scene change.
class VotingPanelSceneTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    // In this mode a pressed vote is recorded within a few frames with no player input. The mode
    // is set statically and not on the world, so TearDown has to put Interactive back for later
    // tests.
    game::AdsSdk::SetMode(game::AdsMode::Complete);
    world->AddSystem<AudioSystem>(AudioMode::Headless);
    world->AddSystem<PhysicsWorld>();
    Screen::SetSize(*world, {1280, 592});
    content::RegisterTemplates(*world);
    world->RegisterScene(0, "Menu", [this](World& w) { scene = content::BuildMenu(w); });
    // An empty scene is enough here: loading it takes the menu away, which is all that leaving for
    // a map means to these tests.
    world->RegisterScene(1, "Game stand-in", [](World&) {});
    world->LoadSceneNow(0);
    Step();
  }
  void TearDown() override {
    game::AdsSdk::SetMode(game::AdsMode::Interactive);
    WorldFixture::TearDown();
  }
  bool PanelShown() const { return scene.votePanel->gameObject().activeSelf(); }
  VotingSystem& Voting() { return *scene.voting; }
  // Follows the path from the option's slider to the image that carries the bar's colour. The
  // option is an unchecked index, so it must be 0 to 2, and the result is null when the child or
  // its image is missing.
  Image* Fill(int option) {
    Transform* fill = Voting().sliders[size_t(option)].Get()->transform().Find("Fill Area/Fill");
    return fill ? fill->gameObject().GetComponent<Image>() : nullptr;
  }
  // Goes through the menu's button instead of activating the panel directly, so a press the menu
  // refuses leaves the panel shut. Thirty frames let the opening animation reach its Open state
  // before sizes are read.
  void OpenVoting() {
    scene.vote->onClick.Emit();
    Step(30);
  }
  static Rect ScreenRect(const GameObject& go) { return go.GetComponent<RectTransform>()->GetScreenRect(); }
  static Rect ScreenRect(const Component* c) { return ScreenRect(c->gameObject()); }
  // Half a pixel of slack on each side absorbs layout rounding: an edge at 1280.4 still counts as
  // inside a screen 1280 wide.
  static bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
  }
  // Two rectangles meet when they share more than half a pixel on both axes. If one ends at x =
  // 100 and the other starts at 99.6, then 99.6 < 99.5 is false and they count as apart.
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f && b.y < a.y + a.height - 0.5f;
  }

  content::MenuScene scene;
};

}  // namespace

TEST_F(VotingPanelSceneTest, TheVoteButtonOpensThePanelWhichStartsThenAndItsBackButtonClosesItAfterTheAnimation) {
  ASSERT_NE(scene.voting, nullptr);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(world->prefs().HasKey("LaunchCount")) << "a panel nobody opened has not started";
  OpenVoting();
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(scene.votePanel->IsInState("Open"));
  EXPECT_FALSE(scene.mainPanel->activeSelf());
  EXPECT_TRUE(scene.menu->isPanelOpen);
  // The default of -1 tells a missing key from a stored number.
  EXPECT_EQ(world->prefs().GetInt("LaunchCount", -1), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Fill(i)->color, content::kVoteBarColour);

  // The button is emitted directly, so the panel being drawn over it does not matter: what refuses
  // the press is the menu's open-panel state.
  scene.play->onClick.Emit();
  EXPECT_FALSE(scene.playPanel->gameObject().activeSelf()) << "no other panel opens over it";
  Transform* back = scene.votePanel->transform().Find("Back");
  ASSERT_NE(back, nullptr);
  back->gameObject().GetComponent<Button>()->onClick.Emit();
  world->time().timeScale = 0.f;  // the close runs on real time
  // One short step lands in the middle of the closing animation, the state in which the next press
  // must have no effect.
  StepRealSeconds(1.0 / 30.0);
  EXPECT_TRUE(PanelShown()) << "still shrinking";
  // A press during the close must neither keep the panel up nor leave the menu believing that one
  // is open, which is what the checks after the wait look at.
  scene.vote->onClick.Emit();
  StepRealSeconds(0.15);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(scene.mainPanel->activeSelf());
  EXPECT_FALSE(scene.menu->isPanelOpen);
  // The flag that started the close has to be down again, because the second opening below begins
  // from this state.
  EXPECT_FALSE(scene.votePanel->GetBool("closePlayPanel"));
  world->time().timeScale = 1.f;

  OpenVoting();
  EXPECT_TRUE(PanelShown()) << "opens again";
  EXPECT_EQ(world->prefs().GetInt("LaunchCount", -1), 1) << "one start per menu";
  // Loading scene 0 again builds a new panel that has not started yet, while the stored count of 1
  // stays, so the next opening makes it 2.
  world->LoadSceneNow(0);
  Step();
  OpenVoting();
  EXPECT_EQ(world->prefs().GetInt("LaunchCount", -1), 2) << "the menu's next visit is the panel's next start";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().text);
}

// Opens the settings first and then presses Vote: the second press must be dropped, not queued,
// and must not replace the panel already showing.
TEST_F(VotingPanelSceneTest, WhileAnotherPanelIsOpenTheVotingPanelStaysShut) {
  scene.settings->onClick.Emit();
  Step(5);
  scene.vote->onClick.Emit();
  Step(5);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(scene.settingsPanel->gameObject().activeSelf());
}

TEST_F(VotingPanelSceneTest, AVoteTurnsItsBarGreenAndItIsStillGreenWhenTheMenuComesBack) {
  OpenVoting();
  Voting().voteButtons[2].Get()->onClick.Emit();
  Step(2);
  EXPECT_EQ(Fill(2)->color, VotingSystem::kVotedColor);
  EXPECT_EQ(Fill(0)->color, content::kVoteBarColour);
  EXPECT_TRUE(log.Contains("Slider2"));
  // The round trip through the other scene discards the green bar. The rebuilt bars begin in their
  // ordinary colour, so green afterwards can come only from the stored vote.
  world->LoadSceneNow(1);
  Step();
  world->LoadSceneNow(0);
  Step();
  OpenVoting();
  EXPECT_EQ(Fill(2)->color, VotingSystem::kVotedColor);
  EXPECT_EQ(Fill(1)->color, content::kVoteBarColour);
}

TEST_F(VotingPanelSceneTest, AnAdvertisementThatEndsAfterThePlayerLeftForAMapStillCountsTheVote) {
  // Interactive mode leaves the advertisement pending after the press, which gives the test time
  // to change scenes before it reports the end itself.
  game::AdsSdk::SetMode(game::AdsMode::Interactive);
  OpenVoting();
  Voting().voteButtons[0].Get()->onClick.Emit();
  Step();
  world->LoadSceneNow(1);  // the whole menu, panel and bars included, is gone
  Step(2);
  // The report is raised on the manager held by the ads service, not on anything in the menu, so
  // it still arrives after the panel is gone.
  game::AdsService::_manager->RewardedCompleted.Emit();
  Step();
  EXPECT_EQ(world->prefs().GetInt("VotedForSlider0", -1), 1);
  EXPECT_TRUE(log.Contains("Slider0"));
  world->LoadSceneNow(0);
  Step();
  OpenVoting();
  EXPECT_EQ(Fill(0)->color, VotingSystem::kVotedColor);
}

TEST_F(VotingPanelSceneTest, TheVoteButtonAndTheOptionsFitEveryScreenShapeWithoutMeetingAnything) {
  struct Case {
    glm::ivec2 screen;
    // The number of card columns expected. Just the two narrow upright shapes stack the cards in
    // one column; 768x1024 is upright too but still wide enough for three.
    int columns;
  } cases[] = {{{1280, 592}, 3}, {{592, 1280}, 1}, {{2400, 1080}, 3}, {{1080, 2400}, 1}, {{1024, 768}, 3}, {{768, 1024}, 3}, {{800, 800}, 3}};
  for (const Case& c : cases) {
    Screen::SetSize(*world, glm::vec2(c.screen));
    // The layout needs frames to follow the new size; rectangles read before that would describe
    // the previous shape.
    Step(2);
    Rect screen{0.f, 0.f, float(c.screen.x), float(c.screen.y)};
    // As big for a finger as the menu's own buttons, and never tiny on the screen.
    float finger = 0.06f * float(std::min(c.screen.x, c.screen.y));
    std::string shape = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);

    Rect vote = ScreenRect(scene.vote);
    EXPECT_TRUE(Inside(vote, screen)) << shape;
    EXPECT_GT(vote.height, finger) << shape;
    for (Button* other : {scene.play, scene.shop, scene.settings, scene.exit}) {
      if (!other) continue;  // phones have no quit button
      EXPECT_FALSE(Overlap(vote, ScreenRect(other))) << shape << " " << other->gameObject().name;
    }

    OpenVoting();
    Rect panel = ScreenRect(scene.votePanel);
    Rect back = ScreenRect(scene.votePanel->transform().Find("Back")->gameObject());
    Rect hint = ScreenRect(scene.votePanel->transform().Find("Body/Hint")->gameObject());
    std::vector<Rect> cards;
    // Collects the distinct left edges of the cards, rounded so that a fraction of a pixel does
    // not make a new column. Three stacked cards share one edge and give a size of 1; three side
    // by side give 3.
    std::set<float> columns;
    for (const auto& b : Voting().voteButtons) {
      // The button sits directly inside its card, so its parent is the rectangle that must not
      // meet the others.
      const Transform* card = b.Get()->transform().parent();
      Rect r = ScreenRect(card->gameObject());
      columns.insert(std::round(r.x));
      EXPECT_TRUE(Inside(r, panel)) << shape;
      EXPECT_FALSE(Overlap(r, back)) << shape;
      EXPECT_FALSE(Overlap(r, hint)) << shape;
      // Comparing with the cards already seen covers each pair once: 0, 1 and then 2 comparisons
      // for three cards.
      for (const Rect& earlier : cards) EXPECT_FALSE(Overlap(r, earlier)) << shape;
      cards.push_back(r);
      EXPECT_GT(ScreenRect(b.Get()).height, finger) << shape << ": the vote button is big enough for a finger";
      EXPECT_GT(ScreenRect(b.Get()).height, 0.8f * back.height) << shape;
    }
    EXPECT_EQ(int(columns.size()), c.columns) << shape;
    // The panel must be shut before the next shape, since the menu refuses to open a panel while
    // one is open and the vote button is measured in the main menu.
    scene.votePanel->transform().Find("Back")->gameObject().GetComponent<Button>()->onClick.Emit();
    StepRealSeconds(0.2);
  }
}

TEST_F(VotingPanelSceneTest, EveryOptionSpeaksTheChosenLanguage) {
  OpenVoting();
  // The language changes while the panel is already open, so the captions have to follow the
  // switch and not just be right when they are first filled in.
  game::GameLanguage::Instance.Get()->SwitchLang("de");
  Step();
  // Which posters are on show depends on the start count, so the expected keys are picked by the
  // same rule the panel uses.
  const auto& set = VotingSystem::ShowsClassTwo(Voting().launchCount()) ? content::VoteSetTwo() : content::VoteSetOne();
  for (size_t i = 0; i < 3; ++i) {
    const game::Phrase* phrase = game::Phrasebook::Find(set[i].key);
    ASSERT_NE(phrase, nullptr) << set[i].key;
    EXPECT_EQ(Voting().displayedCaptions[i].Get()->text, phrase->texts[game::LanguageIndex("de")]);
    EXPECT_EQ(Voting().voteButtons[i].Get()->transform().Find("Label")->gameObject().GetComponent<Text>()->text, "Abstimmen");
  }
}

TEST(VoteArt, SixDifferentPicturesInARoundedFrameEveryCaptionInTheTexts) {
  // No scene is built in this test, so the phrases have to be registered before Find can look them
  // up.
  content::RegisterTexts();
  std::vector<content::Picture> pictures;
  for (const auto* set : {&content::VoteSetOne(), &content::VoteSetTwo()}) {
    ASSERT_EQ(set->size(), 3u);
    for (const content::VotePoster& poster : *set) {
      EXPECT_NE(game::Phrasebook::Find(poster.key), nullptr) << poster.key;
      content::Picture p = content::PaintVotePoster(poster);
      EXPECT_EQ(p.width, content::kVotePictureWidth);
      EXPECT_EQ(p.height, content::kVotePictureHeight);
      EXPECT_EQ(p.At(0, 0).a, 0) << poster.key << ": the corners are rounded off";
      EXPECT_EQ(p.At(p.width - 1, p.height - 1).a, 0) << poster.key;
      EXPECT_EQ(p.At(p.width / 2, p.height / 2).a, 255) << poster.key;
      // Something is drawn over the sky: the middle column has more than the sky's two colours' blend.
      std::set<uint32_t> colours;
      // Packs red, green and blue into one number, so (1, 2, 3) becomes 66051. Alpha is left out,
      // so pixels that differ in transparency alone do not raise the count.
      for (const eng::Color32& c : p.pixels) colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
      EXPECT_GT(colours.size(), 200u) << poster.key;
      // The list runs on across both sets, so a picture of the second set may not repeat one of
      // the first either.
      for (const content::Picture& earlier : pictures) EXPECT_NE(earlier.pixels, p.pixels) << poster.key;
      // Painting the same poster again must give identical pixels; a painter that drew on changing
      // random numbers would fail here.
      EXPECT_EQ(content::PaintVotePoster(poster).pixels, p.pixels) << poster.key << ": the same every time";
      pictures.push_back(std::move(p));
    }
  }
}

// The vote asks what should come next: no option may be something the game has already, a map or
// a catalogue item, under its name in any of the five languages.
TEST(VoteArt, EveryOptionIsSomethingTheGameDoesNotHaveYet) {
  content::RegisterTexts();
  std::set<std::string> inTheGame;
  for (int map = 0; map < content::MapCount(); ++map)
    for (std::string_view name : content::MapNames(map)) inTheGame.insert(std::string(name));
  for (const content::CatalogueEntry& row : content::CatalogueTable())
    if (const game::Phrase* item = game::Phrasebook::Find(content::ItemNameKey(row)))
      for (std::string_view name : item->texts) inTheGame.insert(std::string(name));
  // Guards the test against passing for nothing: if the tables or phrases came back empty, no
  // option could clash with them.
  ASSERT_GT(inTheGame.size(), 100u);
  for (const auto* set : {&content::VoteSetOne(), &content::VoteSetTwo()})
    for (const content::VotePoster& poster : *set) {
      const game::Phrase* option = game::Phrasebook::Find(poster.key);
      ASSERT_NE(option, nullptr) << poster.key;
      // The comparison is on the exact text, so a name that differs in case or spelling counts as
      // a different one.
      for (std::string_view name : option->texts) EXPECT_EQ(inTheGame.count(std::string(name)), 0u) << poster.key << ": " << name;
    }
}
