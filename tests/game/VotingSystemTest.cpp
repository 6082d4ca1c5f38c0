// The voting panel's component: made-up shares that add up to one, the picture set chosen by the
// start count, votes bought with a rewarded advertisement and kept across runs, and what happens
// when the advertisement fails, reports twice, or comes back after the panel is gone.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <deque>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsService.h"
#include "game/ads/sdk/AdsManager.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/menu/ResultMessage.h"
#include "game/vote/VotingSystem.h"
#include "tests/support/WorldFixture.h"

using game::VotingSystem;

namespace {

// The colour the fills have until a vote recolours them. It has to differ from kVotedColor, or the
// checks for untouched bars would prove nothing.
const eng::Color kBefore{0.2f, 0.4f, 0.9f, 1.f};

// Makes a new sprite on each call. The tests compare the shared pointers, so sprites with the same
// single white pixel still count as different; the name is there to tell the textures apart.
std::shared_ptr<eng::Sprite> MakeSprite(const char* name) {
  auto tex = eng::Texture::FromPixels(1, 1, {eng::Color32(255, 255, 255, 255)});
  tex->name = name;
  return eng::Sprite::Create(tex);
}

// The panel as a scene sets it up: bars with a fill, texts, buttons and three images.
struct PanelParts {
  // Plain pointers into the world the panel was built in. After Restart or MakeWorld a test has to
  // use the parts of a new Build, because these belong to the previous world.
  VotingSystem* voting = nullptr;
  std::vector<eng::Slider*> bars;
  std::vector<eng::Image*> fills;
  std::vector<eng::Text*> texts;
  std::vector<eng::Button*> buttons;
  std::vector<eng::Image*> images;
};

// Builds the voting component by hand, without the menu, so that a test can script its random
// numbers, leave widgets out or hold back its start. The usual path is Build, an emitted button, a
// few steps for the advertisement to report, and then a look at the bars, the log and the
// preferences. Restart stands for a new run: the world is replaced while the data folder and this
// fixture's own members stay.
class VotingSystemTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    game::AdsSdk::SetMode(game::AdsMode::Complete);
    StartWorld();
  }
  void TearDown() override {
    game::AdsSdk::SetMode(game::AdsMode::Interactive);
    WorldFixture::TearDown();
  }

  // A run of the game: the ads service, then nothing else until a panel is built.
  void StartWorld() {
    // The service is created and stepped before there is a panel, so that it is ready when a vote
    // button is pressed.
    world->CreateObject("Ads")->AddComponent<game::AdsService>();
    Step();
  }
  // The next run of the game on the same data folder.
  void Restart() {
    // What the new world knows of the old one comes from the saved files. The script, asked and
    // sprite members are not reset, so leftover scripted numbers would reach the next panel.
    MakeWorld();
    StartWorld();
  }

  // Builds a panel; it starts on the next frame unless start is false. Shares come from the
  // scripted numbers while any are left, then from the world's generator.
  PanelParts Build(bool start = true, int options = 3) {
    // Each call adds another canvas and panel to the current world; panels from earlier calls stay
    // there until the world is replaced or they are destroyed.
    PanelParts p;
    eng::GameObject* canvas = eng::CreateUIObject(*world, "Canvas", nullptr);
    eng::GameObject* panel = eng::CreateUIObject(*world, "Vote Panel", canvas);
    p.voting = panel->AddComponent<VotingSystem>();
    for (int i = 0; i < options; ++i) {
      eng::GameObject* bar = eng::CreateUIObject(*world, "Bar", panel);
      // The names matter: Fill Area and Fill form the path by which a bar's image is found, just
      // as in the menu scene.
      eng::GameObject* area = eng::CreateUIObject(*world, "Fill Area", bar);
      eng::GameObject* fill = eng::CreateUIObject(*world, "Fill", area);
      auto* fillImage = fill->AddComponent<eng::Image>();
      fillImage->color = kBefore;
      p.fills.push_back(fillImage);
      p.bars.push_back(bar->AddComponent<eng::Slider>());
      p.texts.push_back(eng::CreateUIObject(*world, "Percent", panel)->AddComponent<eng::Text>());
      p.buttons.push_back(eng::CreateUIObject(*world, "Vote", panel)->AddComponent<eng::Button>());
      // The three lists run in parallel, so index i is the same option in each of them.
      p.voting->sliders.emplace_back(p.bars.back());
      p.voting->text.emplace_back(p.texts.back());
      p.voting->voteButtons.emplace_back(p.buttons.back());
    }
    // Three images are made whatever the number of options, so a panel with two bars still has a
    // full row of pictures.
    for (int i = 0; i < 3; ++i) {
      p.images.push_back(eng::CreateUIObject(*world, "Picture", panel)->AddComponent<eng::Image>());
      p.voting->displayedImages.emplace_back(p.images.back());
    }
    p.voting->classOneSprites = setOne;
    p.voting->classTwoSprites = setTwo;
    // Replaces the component's source of random numbers. It records the range asked for, then
    // hands out scripted numbers in order without checking them against that range, and falls back
    // to the world's seeded generator when the script is empty.
    p.voting->uniform = [this](float min, float max) {
      asked.push_back({min, max});
      if (script.empty()) return world->random().Range(min, max);
      float v = script.front();
      script.pop_front();
      return v;
    };
    // The panel's start, which counts the launch and draws the shares, runs in this frame. With
    // start false the caller can still change the lists or the number source first.
    if (start) Step();
    parts = p;
    return p;
  }

  // What the stored preferences are now, read back from disk as the next run would see them.
  eng::Preferences OnDisk() {
    // Saving may still be under way, so it is waited for; otherwise the file could hold an older
    // state. The result is a separate copy that does not see later changes in the world.
    world->saves().Wait();
    return eng::Preferences(dir.path() / "prefs.json");
  }
  int LogLines(std::string_view text) const {
    // Counts entries whose whole text matches, each comparison adding 0 or 1, so a longer line
    // that merely contains the text is not counted.
    int n = 0;
    for (const eng::LogEntry& e : log.Entries()) n += e.text == text;
    return n;
  }
  // The manager reports a watched rewarded advertisement (on its own, as the layer would).
  static void ReportCompleted() { game::AdsService::_manager->RewardedCompleted.Emit(); }

  // Made once per test and kept through Restart, so the same pointers can be compared after a new
  // run.
  std::vector<std::shared_ptr<eng::Sprite>> setOne = {MakeSprite("one-a"), MakeSprite("one-b"), MakeSprite("one-c")};
  std::vector<std::shared_ptr<eng::Sprite>> setTwo = {MakeSprite("two-a"), MakeSprite("two-b"), MakeSprite("two-c")};
  std::deque<float> script;
  std::vector<std::pair<float, float>> asked;
  PanelParts parts;
};

}  // namespace

// The eighths are exact in binary, so they are true ties: 12.5 goes down to 12 and 37.5 up to 38,
// each to the even neighbour.
TEST(VotingPercentText, RoundsToTheNearestWholeNumberWithHalvesToTheEvenNeighbour) {
  struct Case {
    float share;
    const char* text;
  } cases[] = {{0.5f, "50 %"},    {0.25f, "25 %"}, {0.125f, "12 %"}, {0.375f, "38 %"}, {0.625f, "62 %"},
               {0.875f, "88 %"},  {0.f, "0 %"},    {1.f, "100 %"},   {0.3333f, "33 %"}, {0.6667f, "67 %"}};
  for (const Case& c : cases) EXPECT_EQ(VotingSystem::PercentText(c.share), c.text) << c.share;
}

// From start 3 on, the set follows start / 3: odd shows the second set and even the first, so 9 /
// 3 = 3 is second and 12 / 3 = 4 is first. Starts 1 and 2 give 0 and are the exception that makes
// the opening run five long. The largest int is included to show that the rule holds at the end of
// the range.
TEST(VotingPictureSet, FirstFiveStartsShowTheSecondSetThenRunsOfThreeTakeTurns) {
  struct Case {
    int start;
    bool second;
  } cases[] = {{1, true},   {2, true},   {3, true},   {5, true},   {6, false},  {7, false}, {8, false},
               {9, true},   {11, true},  {12, false}, {14, false}, {15, true},  {17, true}, {18, false},
               {300, false}, {303, true}, {INT_MAX, INT_MAX / 3 % 2 == 1}};
  for (const Case& c : cases) EXPECT_EQ(VotingSystem::ShowsClassTwo(c.start), c.second) << "start " << c.start;
}

// Two numbers fix three shares, the last being what is left. The texts match rounding down and
// giving missing points to the largest fractions: 12.5, 37.5 and 50 become 12, 37 and 50, which is
// 99, and the point goes to the first of the equal fractions, so 13.
TEST_F(VotingSystemTest, InjectedNumbersGiveTheSharesAndTextsOfThreeBars) {
  struct Case {
    float r1, r2;
    float bars[3];
    const char* texts[3];
  } cases[] = {
      {0.5f, 0.25f, {0.5f, 0.25f, 0.25f}, {"50 %", "25 %", "25 %"}},
      {0.125f, 0.375f, {0.125f, 0.375f, 0.5f}, {"13 %", "37 %", "50 %"}},  // the earlier of two equal halves gets the point
      {0.f, 0.f, {0.f, 0.f, 1.f}, {"0 %", "0 %", "100 %"}},
      {1.f, 0.f, {1.f, 0.f, 0.f}, {"100 %", "0 %", "0 %"}},
      {0.335f, 0.335f, {0.335f, 0.335f, 0.33f}, {"34 %", "33 %", "33 %"}},  // rounding each alone would make 101
      {0.334f, 0.333f, {0.334f, 0.333f, 0.333f}, {"34 %", "33 %", "33 %"}},
      {0.005f, 0.005f, {0.005f, 0.005f, 0.99f}, {"1 %", "0 %", "99 %"}},  // alone: 0 + 0 + 99
      {0.25f, 0.75f, {0.25f, 0.75f, 0.f}, {"25 %", "75 %", "0 %"}},
  };
  for (const Case& c : cases) {
    script = {c.r1, c.r2};
    // The record grows over the whole test, so it is emptied to hold just this panel's requests.
    asked.clear();
    PanelParts p = Build();
    // Stops here if the count is wrong, because the checks below index both entries.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FLOAT_EQ(asked[0].first, 0.f);
    EXPECT_FLOAT_EQ(asked[0].second, 1.f);
    EXPECT_FLOAT_EQ(asked[1].first, 0.f);
    EXPECT_FLOAT_EQ(asked[1].second, 1.f - c.r1) << "the second share is drawn from what the first left";
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(p.bars[size_t(i)]->value(), c.bars[i], 1e-6) << c.r1 << " " << c.r2 << " bar " << i;
      EXPECT_EQ(p.texts[size_t(i)]->text, c.texts[i]) << c.r1 << " " << c.r2 << " bar " << i;
    }
  }
}

// Ten seeds with forty panels each make 400 draws. Panels of one seed share one generator, so the
// numbers move on from panel to panel.
TEST_F(VotingSystemTest, WorldRandomSharesAlwaysAddUpToOneAndTheirPercentsToOneHundred) {
  for (uint64_t seed : {1u, 2u, 3u, 7u, 42u, 1234u, 99999u, 5u, 11u, 2027u}) {
    MakeWorld(seed);
    StartWorld();
    for (int start = 0; start < 40; ++start) {
      PanelParts p = Build();
      // Build has already drawn shares through the test's function. Clearing it and drawing again
      // tests the path used when no function is set, and the new shares replace the first ones.
      p.voting->uniform = nullptr;  // the world's own generator
      p.voting->SetRandomVotes();
      float sum = 0.f;
      int percents = 0;
      for (int i = 0; i < 3; ++i) {
        float v = p.bars[size_t(i)]->value();
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, 1.f);
        sum += v;
        // stoi reads the leading digits and stops at the space, so "47 %" gives 47.
        int shown = std::stoi(p.texts[size_t(i)]->text);
        // Each number is its share rounded up or down, never further off.
        EXPECT_LE(std::abs(double(shown) - double(v) * 100.0), 1.0) << "seed " << seed;
        percents += shown;
      }
      EXPECT_NEAR(sum, 1.f, 1e-5) << "seed " << seed;
      EXPECT_EQ(percents, 100) << "seed " << seed << ", start " << start;
    }
  }
}

// A watched vote moves five points to its option from the others, in proportion to what they
// hold, so its bar and number visibly grow; the three numbers still add up to 100.
TEST_F(VotingSystemTest, AVoteGrowsItsBarAndNumberAndTheNumbersStillAddUpToOneHundred) {
  // In the first case 50, 25 and 25 get a vote for the middle option. The five points come from 50
  // and 25 in the ratio two to one, about 3.33 and 1.67, which leaves 46.67, 30 and 23.33, shown
  // as 47, 30 and 23. In the third case the bar at zero has nothing to give, so the first pays all
  // five.
  struct Case {
    float r1, r2;
    int option;
    const char* texts[3];
  } cases[] = {
      {0.5f, 0.25f, 1, {"47 %", "30 %", "23 %"}},
      {0.2f, 0.4f, 0, {"25 %", "37 %", "38 %"}},
      {0.97f, 0.f, 2, {"92 %", "0 %", "8 %"}},
      {0.f, 0.98f, 1, {"0 %", "100 %", "0 %"}},  // only two points were left to give
      {1.f, 0.f, 0, {"100 %", "0 %", "0 %"}},    // nothing left to give: the green bar shows the vote
  };
  for (const Case& c : cases) {
    script = {c.r1, c.r2};
    PanelParts p = Build();
    p.buttons[size_t(c.option)]->onClick.Emit();
    // The completion is not expected within the press itself; the frames let the advertisement
    // report before the result is read.
    Step(2);
    int sum = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(p.texts[size_t(i)]->text, c.texts[i]) << c.r1 << " " << c.r2 << " option " << i;
      // After a vote the bar takes the whole number and not the exact share: 0.47 where the share
      // was about 0.4667.
      EXPECT_NEAR(p.bars[size_t(i)]->value(), std::stoi(c.texts[i]) / 100.f, 1e-6) << "the bar shows its number";
      sum += std::stoi(p.texts[size_t(i)]->text);
    }
    EXPECT_EQ(sum, 100);
    EXPECT_EQ(p.fills[size_t(c.option)]->color, VotingSystem::kVotedColor);
    EXPECT_EQ(game::ResultMessage::ShownKey(), "msg.vote.counted");
  }
}

TEST_F(VotingSystemTest, TheSameSeedMakesTheSameSharesAndAnotherSeedOthers) {
  auto sharesOf = [this](uint64_t seed) {
    MakeWorld(seed);
    StartWorld();
    // The panel is held back so that its number function can be removed before the start draws
    // from it; the shares then come straight from the seeded generator.
    PanelParts p = Build(false);
    p.voting->uniform = nullptr;
    Step();
    return std::vector<float>{p.bars[0]->value(), p.bars[1]->value(), p.bars[2]->value()};
  };
  // Each call makes a new world, so equal results show that the shares depend on the seed and not
  // on what ran before.
  EXPECT_EQ(sharesOf(5), sharesOf(5));
  EXPECT_NE(sharesOf(5), sharesOf(6));
}

TEST_F(VotingSystemTest, EachStartCountsAndTheSetsTakeTurnsAcrossRuns) {
  // Starts 1 to 15: five of the second set, then three each in turn.
  const bool second[] = {true, true, true, true, true, false, false, false, true, true, true, false, false, false, true};
  for (int start = 1; start <= 15; ++start) {
    PanelParts p = Build();
    EXPECT_EQ(p.voting->launchCount(), start);
    // Read from disk straight after the start, so a count kept in memory until the game quits
    // would fail here.
    EXPECT_EQ(OnDisk().GetInt("LaunchCount", -1), start) << "saved at once";
    const auto& shown = second[start - 1] ? setTwo : setOne;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.images[size_t(i)]->sprite, shown[size_t(i)]) << "start " << start;
    // A new world makes the next panel read the count back from the saved file rather than from
    // memory.
    Restart();
  }
}

TEST_F(VotingSystemTest, APanelThatNeverBecomesActiveNeitherCountsNorMakesUpShares) {
  PanelParts p = Build(false);
  // Switched off before the first frame, so the start has not run yet; the five steps show that
  // waiting does not trigger it.
  p.voting->gameObject().SetActive(false);
  Step(5);
  EXPECT_FALSE(world->prefs().HasKey("LaunchCount"));
  EXPECT_TRUE(asked.empty());
  p.voting->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(world->prefs().GetInt("LaunchCount", -1), 1);
  // Exactly two requests means the start ran once after the panel was activated.
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(VotingSystemTest, AWatchedVoteStoresTheKeysLogsAndTurnsOnlyItsBarGreenNowAndAfterRestarts) {
  // These numbers are used up by the first panel. Panels after a restart draw others, which is why
  // the loop below checks colours and not texts.
  script = {0.5f, 0.25f};
  PanelParts p = Build();
  p.buttons[1]->onClick.Emit();
  Step(2);
  EXPECT_EQ(p.fills[1]->color, VotingSystem::kVotedColor);
  EXPECT_EQ(p.fills[0]->color, kBefore);
  EXPECT_EQ(p.fills[2]->color, kBefore);
  EXPECT_EQ(LogLines("Slider1"), 1);
  EXPECT_EQ(p.texts[1]->text, "30 %") << "the vote is added to the shares shown";
  eng::Preferences saved = OnDisk();
  EXPECT_EQ(saved.GetInt("VotedForSlider1", -1), 1) << "saved at once";
  EXPECT_EQ(saved.GetInt("firstVote", -1), 1);
  EXPECT_FALSE(saved.HasKey("VotedForSlider0"));
  // The other options get no key at all, not a stored zero.
  EXPECT_FALSE(saved.HasKey("VotedForSlider2"));

  for (int run = 0; run < 3; ++run) {
    Restart();
    // Build colours its fills with kBefore and nothing is pressed in this loop, so a green bar can
    // come only from the saved key.
    PanelParts next = Build();
    EXPECT_EQ(next.fills[1]->color, VotingSystem::kVotedColor) << "run " << run;
    EXPECT_EQ(next.fills[0]->color, kBefore);
    EXPECT_EQ(next.fills[2]->color, kBefore);
  }
}

TEST_F(VotingSystemTest, VotesForSeveralOptionsAreAllKeptAndVotingAgainChangesNothingElse) {
  PanelParts p = Build();
  p.buttons[2]->onClick.Emit();
  Step(2);
  p.buttons[0]->onClick.Emit();
  Step(2);
  // Voting again for an option already green is allowed: it logs a second line, while the stored
  // key stays 1 and does not become a count.
  p.buttons[2]->onClick.Emit();
  Step(2);
  EXPECT_EQ(LogLines("Slider2"), 2) << "each watched advertisement is a vote";
  EXPECT_EQ(LogLines("Slider0"), 1);
  Restart();
  PanelParts next = Build();
  EXPECT_EQ(next.fills[0]->color, VotingSystem::kVotedColor);
  EXPECT_EQ(next.fills[1]->color, kBefore);
  EXPECT_EQ(next.fills[2]->color, VotingSystem::kVotedColor);
  EXPECT_EQ(world->prefs().GetInt("VotedForSlider2", -1), 1);
  EXPECT_EQ(world->prefs().GetInt("firstVote", -1), 1);
}

TEST_F(VotingSystemTest, AnAdvertisementThatIsClosedEarlyOrNotReadyRecordsNothing) {
  for (game::AdsMode mode : {game::AdsMode::Close, game::AdsMode::NotReady}) {
    game::AdsSdk::SetMode(mode);
    PanelParts p = Build();
    auto before = OnDisk();
    p.buttons[1]->onClick.Emit();
    Step(3);
    EXPECT_EQ(p.fills[1]->color, kBefore) << game::AdsModeName(mode);
    EXPECT_FALSE(log.Contains("Slider1")) << game::AdsModeName(mode);
    eng::Preferences after = OnDisk();
    EXPECT_FALSE(after.HasKey("VotedForSlider1"));
    EXPECT_FALSE(after.HasKey("firstVote"));
    // The two defaults differ on purpose: if the key were missing from both copies, -1 and -2
    // would not match and the check would fail.
    EXPECT_EQ(after.GetInt("LaunchCount", -1), before.GetInt("LaunchCount", -2));
    // Gives the next mode a new world, so nothing pending from this one carries over.
    Restart();
  }
}

TEST_F(VotingSystemTest, AnAdvertisementReportedTwiceRecordsOneVote) {
  game::AdsSdk::SetMode(game::AdsMode::Interactive);
  PanelParts p = Build();
  p.buttons[0]->onClick.Emit();
  ReportCompleted();
  // Read without a step in between, so the vote has to be recorded inside the report itself.
  EXPECT_EQ(LogLines("Slider0"), 1);
  // The service keeps a completion subscribed after it ran; a second report must not vote again.
  world->prefs().DeleteKey("VotedForSlider0");
  // The key was deleted just before, so a completion that ran again would bring it back and be
  // caught.
  ReportCompleted();
  Step();
  EXPECT_EQ(LogLines("Slider0"), 1);
  EXPECT_FALSE(world->prefs().HasKey("VotedForSlider0"));
}

TEST_F(VotingSystemTest, TwoPressesBeforeTheAdvertisementEndsRecordOnlyTheLaterOption) {
  game::AdsSdk::SetMode(game::AdsMode::Interactive);
  PanelParts p = Build();
  p.buttons[0]->onClick.Emit();
  // The second press replaces the option waiting for the advertisement, so the single report that
  // follows counts for option 2 alone.
  p.buttons[2]->onClick.Emit();
  ReportCompleted();
  Step();
  EXPECT_FALSE(world->prefs().HasKey("VotedForSlider0"));
  EXPECT_EQ(world->prefs().GetInt("VotedForSlider2", -1), 1);
  EXPECT_EQ(p.fills[0]->color, kBefore);
  EXPECT_EQ(p.fills[2]->color, VotingSystem::kVotedColor);
}

TEST_F(VotingSystemTest, ACompletionAfterThePanelWasHiddenOrDestroyedStillStoresTheVote) {
  game::AdsSdk::SetMode(game::AdsMode::Interactive);
  // Hidden: the bar is there and turns green for the next time the panel shows.
  PanelParts hidden = Build();
  hidden.buttons[1]->onClick.Emit();
  // Hiding the panel must not cancel the pending vote; the report below still has to find the
  // option.
  hidden.voting->gameObject().SetActive(false);
  Step();
  ReportCompleted();
  EXPECT_EQ(world->prefs().GetInt("VotedForSlider1", -1), 1);
  // The fill can be inspected although its panel is inactive, and it has to be green before the
  // panel is shown again.
  EXPECT_EQ(hidden.fills[1]->color, VotingSystem::kVotedColor);

  // Destroyed with its bars: the vote is kept and nothing of the panel is touched.
  PanelParts gone = Build();
  gone.buttons[2]->onClick.Emit();
  // The panel's parent is the canvas, so destroying it takes the bars, texts and buttons along.
  // The steps that follow let the destruction finish before the report comes.
  world->Destroy(&gone.voting->gameObject().transform().parent()->gameObject());
  Step(2);
  ReportCompleted();
  Step();
  EXPECT_EQ(world->prefs().GetInt("VotedForSlider2", -1), 1);
  EXPECT_EQ(LogLines("Slider2"), 1);
  EXPECT_EQ(OnDisk().GetInt("VotedForSlider2", -1), 1);
}

// Each case writes a value, flushes it and restarts, so the panel reads it from disk as a real run
// would. A start count that is text or negative begins again at 1 with a warning, while a vote key
// other than the number 1 is silently no vote, and that includes the text "1". At INT_MAX the
// count stays put, because adding one would overflow.
TEST_F(VotingSystemTest, GarbageInTheStoredKeysIsReadAsNoVoteAndCountsTheStartsAfresh) {
  struct Case {
    const char* name;
    std::function<void(eng::Preferences&)> store;
    int launchCount;
    bool greenZero;
    bool warns;
  } cases[] = {
      {"text start count", [](eng::Preferences& s) { s.SetString("LaunchCount", "lots"); }, 1, false, true},
      {"negative start count", [](eng::Preferences& s) { s.SetInt("LaunchCount", -40); }, 1, false, true},
      {"highest start count", [](eng::Preferences& s) { s.SetInt("LaunchCount", INT_MAX); }, INT_MAX, false, false},
      {"text vote", [](eng::Preferences& s) { s.SetString("VotedForSlider0", "1"); }, 1, false, false},
      {"other number vote", [](eng::Preferences& s) { s.SetInt("VotedForSlider0", 2); }, 1, false, false},
      {"negative vote", [](eng::Preferences& s) { s.SetInt("VotedForSlider0", -1); }, 1, false, false},
      {"real vote", [](eng::Preferences& s) { s.SetInt("VotedForSlider0", 1); }, 1, true, false},
  };
  for (const Case& c : cases) {
    // Clears what the previous case and its panel stored, so each case starts from its own value
    // alone.
    world->prefs().DeleteAll();
    c.store(world->prefs());
    world->prefs().Flush();
    Restart();
    // Emptied after the restart, so the warnings counted below come from building and starting the
    // panel.
    log.Clear();
    PanelParts p = Build();
    EXPECT_EQ(p.voting->launchCount(), c.launchCount) << c.name;
    EXPECT_EQ(world->prefs().GetInt("LaunchCount", -1), c.launchCount) << c.name;
    EXPECT_EQ(p.fills[0]->color == VotingSystem::kVotedColor, c.greenZero) << c.name;
    EXPECT_EQ(log.Count(eng::LogLevel::Warning) > 0, c.warns) << c.name;
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << c.name;
  }
}

// The flag is set to 1 when it reads as zero, and text reads as zero here. A 7 is left as it is,
// so the flag is not a counter and is not forced to 1 either.
TEST_F(VotingSystemTest, AFirstVoteFlagThatIsNotZeroIsLeftAndOneThatIsGarbageBecomesOne) {
  struct Case {
    std::function<void(eng::Preferences&)> store;
    int after;
  } cases[] = {{[](eng::Preferences& s) { s.SetInt("firstVote", 7); }, 7},
               {[](eng::Preferences& s) { s.SetString("firstVote", "yes"); }, 1},
               {[](eng::Preferences& s) { s.SetInt("firstVote", 0); }, 1}};
  for (const Case& c : cases) {
    PanelParts p = Build();
    // Stored after the panel has started, so the flag has to be read when the vote is recorded and
    // not remembered from the start.
    c.store(world->prefs());
    p.buttons[0]->onClick.Emit();
    Step(2);
    EXPECT_EQ(world->prefs().GetInt("firstVote", -1), c.after);
  }
}

TEST_F(VotingSystemTest, BarsWithoutAFillImageAndMissingWidgetsAreLeftAloneWithoutACrash) {
  // Held back so that the lists can be cut short before the start goes through them.
  PanelParts p = Build(false, 2);  // a scene with one bar too few
  eng::GameObject* bare = eng::CreateUIObject(*world, "Bare Bar", nullptr);
  auto* bareBar = bare->AddComponent<eng::Slider>();
  eng::GameObject* noImage = eng::CreateUIObject(*world, "No Image Bar", nullptr);
  // This bar has the full path to a fill but no image on it, while the bare bar lacks the path
  // itself; the two fail at different steps of the lookup.
  eng::CreateUIObject(*world, "Fill", eng::CreateUIObject(*world, "Fill Area", noImage));
  auto* noImageBar = noImage->AddComponent<eng::Slider>();
  VotingSystem::SetHandleColor(bareBar, VotingSystem::kVotedColor);
  VotingSystem::SetHandleColor(noImageBar, VotingSystem::kVotedColor);
  VotingSystem::SetHandleColor(nullptr, VotingSystem::kVotedColor);
  // Colouring must not add an image where there was none.
  EXPECT_EQ(bare->GetComponent<eng::Image>(), nullptr);
  // The lists now differ in length: two bars, no texts and one button. The start has to check each
  // list on its own instead of trusting the number of bars.
  p.voting->text.clear();
  p.voting->voteButtons.resize(1);
  // Option 1 has a stored vote but no button or text any more; its bar must still turn green.
  world->prefs().SetInt("VotedForSlider1", 1);
  Step();
  EXPECT_EQ(p.fills[1]->color, VotingSystem::kVotedColor);
  EXPECT_TRUE(log.Contains("2 bars are set, three are needed"));
  // No button exists for these numbers, so Vote is called directly. Both ends of the range are
  // tried, and neither may store a key.
  p.voting->Vote(5);
  p.voting->Vote(-1);
  Step(2);
  EXPECT_FALSE(world->prefs().HasKey("VotedForSlider5"));
  EXPECT_FALSE(world->prefs().HasKey("VotedForSlider-1"));
  EXPECT_TRUE(log.Contains("there is no option 5 to vote for"));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(VotingSystemTest, ASetShorterThanTheImagesLeavesTheRestAsTheyWere) {
  // Not started, so the panel does not put its own set on the images over the sprites placed here.
  PanelParts p = Build(false);
  auto keep = MakeSprite("kept");
  p.images[2]->sprite = keep;
  p.voting->SetDisplayedSprites({setOne[0], setOne[1]});
  EXPECT_EQ(p.images[0]->sprite, setOne[0]);
  EXPECT_EQ(p.images[1]->sprite, setOne[1]);
  EXPECT_EQ(p.images[2]->sprite, keep);
  // An empty set changes nothing; it does not clear the images.
  p.voting->SetDisplayedSprites({});
  EXPECT_EQ(p.images[0]->sprite, setOne[0]);
}

TEST_F(VotingSystemTest, WithoutAnAdsServiceAVoteIsRefusedWithAnError) {
  // A new world without StartWorld has no ads service. The mode is still Complete from SetUp, so
  // with a service the same press would have recorded a vote.
  MakeWorld();
  PanelParts p = Build();
  p.buttons[0]->onClick.Emit();
  Step(2);
  EXPECT_TRUE(log.Contains("there is no ads service", eng::LogLevel::Error));
  EXPECT_FALSE(world->prefs().HasKey("VotedForSlider0"));
}
