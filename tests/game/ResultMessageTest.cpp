// What a press came to shows as a short message in the player's language when nothing else on
// screen shows it: the wheel's empty sector, Spin with no spin left, a skipped or missing
// advertisement, a counted vote. One table over every such result and all five languages.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/GameScene.h"
#include "content/scenes/MenuScene.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/ads/sdk/AdsHost.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/locolize/GameLanguage.h"
#include "game/locolize/Languages.h"
#include "game/locolize/Phrasebook.h"
#include "game/menu/MenuPanelInteract.h"
#include "game/menu/ResultMessage.h"
#include "game/vote/VotingSystem.h"
#include "game/wheel/FortuneWheel.h"
#include "tests/support/WorldFixture.h"

namespace {

using game::ResultMessage;

// Runs the real menu scene headless, presses its buttons by emitting their click events, and reads
// which message key and text ResultMessage shows. SetUp builds the scene and keeps its handles in
// a member that the helpers and the case lambdas use. Open() and Back() move into and out of a
// panel and wait in real seconds for it to settle. The advertisement mode is shared by all users
// of AdsSdk, so tests set it before the press that asks for an advertisement, and TearDown puts it
// back.
class ResultMessageTest : public test::WorldFixture {
 protected:
  // The order matters: systems, screen size and templates are in place before the scene is built.
  // The scene member is filled by the registered builder when scene 0 loads, so its handles can be
  // used only after that.
  void SetUp() override {
    world->AddSystem<eng::AudioSystem>(eng::AudioMode::Headless);
    world->AddSystem<eng::PhysicsWorld>();
    eng::Screen::SetSize(*world, {1280, 592});
    content::RegisterTemplates(*world);
    world->RegisterScene(0, "Menu", [this](eng::World& w) { scene = content::BuildMenu(w); });
    world->LoadSceneNow(0);
    Step();
  }
  // The mode is static and outlives the world; left as it is, the next test would start with this
  // one's advertisement behaviour.
  void TearDown() override {
    game::AdsSdk::SetMode(game::AdsMode::Interactive);
    WorldFixture::TearDown();
  }
  void Open(eng::Button* button) {
    button->onClick.Emit();
    StepRealSeconds(0.5);
  }
  // The panel needs a direct child named "Back" that carries a Button.
  void Back(eng::Animator* panel) {
    panel->transform().Find("Back")->gameObject().GetComponent<eng::Button>()->onClick.Emit();
    StepRealSeconds(0.3);
  }
  game::FortuneWheel& Wheel() { return *scene.wheel.wheel; }

  content::MenuScene scene;
};

TEST_F(ResultMessageTest, EachResultShowsItsMessageInTheLanguageSetAndGoesAfterAFewSeconds) {
  struct Case {
    const char* what;
    const char* key;
    std::function<void()> act;
  };
  // Each act brings about one result from the closed menu. An ASSERT inside one ends only that
  // lambda, so the checks after the call still run and name the case.
  const Case cases[] = {
      {"the wheel stops on its empty sector", "msg.wheel.nothing",
       [this] {
         Open(scene.shop);
         Wheel()._spinsCount = 1;
         // With no spin speed the wheel stays at the angle set on the next line, which makes the
         // sector it stops on certain. It still takes its full spin duration to finish, hence the
         // wait.
         Wheel().maxSpinSpeed = 0.f;
         scene.wheel.picture->transform().SetLocalRotation(eng::QuatFromZ(290.f));  // sector 7
         scene.wheel.spin->onClick.Emit();
         StepRealSeconds(Wheel().spinDuration + 0.2);
         ASSERT_FALSE(scene.wheel.rewardPanel->activeSelf()) << "the empty sector opens no reward panel";
       }},
      {"Spin with no spin left", "msg.wheel.no_spins",
       [this] {
         Open(scene.shop);
         Wheel()._spinsCount = 0;
         scene.wheel.spin->onClick.Emit();
         Step();
       }},
      {"a rewarded advertisement closed before its end", "msg.ads.skipped",
       [this] {
         Open(scene.shop);
         scene.wheel.adSpin->onClick.Emit();
         Step();
         game::AdsHost* host = game::AdsHost::Find(*world);
         ASSERT_NE(host, nullptr);
         // In interactive mode the advertisement stays up until it is closed, so closing it one
         // frame after it opened counts as skipping it.
         ASSERT_TRUE(host->Close());
         Step();
       }},
      {"a rewarded advertisement the layer closes at once", "msg.ads.skipped",
       [this] {
         game::AdsSdk::SetMode(game::AdsMode::Close);
         Open(scene.shop);
         scene.wheel.adSpin->onClick.Emit();
         Step();
       }},
      {"no advertisement ready", "msg.ads.not_ready",
       [this] {
         game::AdsSdk::SetMode(game::AdsMode::NotReady);
         Open(scene.shop);
         scene.wheel.adSpin->onClick.Emit();
         Step();
       }},
      {"a vote", "msg.vote.counted",
       [this] {
         game::AdsSdk::SetMode(game::AdsMode::Complete);
         Open(scene.vote);
         scene.voting->voteButtons[1].Get()->onClick.Emit();
         Step(2);
       }},
  };
  // All 30 runs, five languages by six cases, share one world without a reload. Each therefore
  // sets the mode and language afresh, waits for its message to go and closes the panel it opened.
  for (std::string_view lang : game::kLanguageCodes) {
    for (const Case& c : cases) {
      game::AdsSdk::SetMode(game::AdsMode::Interactive);
      game::GameLanguage::Instance->SwitchLang(std::string(lang));
      c.act();
      const std::string when = std::string(c.what) + " in " + std::string(lang);
      EXPECT_EQ(ResultMessage::ShownKey(), c.key) << when;
      const game::Phrase* phrase = game::Phrasebook::Find(c.key);
      ASSERT_NE(phrase, nullptr) << c.key;
      // Compared with the phrasebook's own column for the language, so the test holds when a
      // wording is changed.
      EXPECT_EQ(ResultMessage::ShownText(), phrase->texts[size_t(game::LanguageIndex(lang))]) << when;
      StepRealSeconds(ResultMessage::kSeconds + 0.1);
      EXPECT_EQ(ResultMessage::ShownKey(), "") << when << ": gone after a few seconds";
      // Only the vote case opens the vote panel; the others leave the shop open.
      Back(scene.votePanel->gameObject().activeSelf() ? scene.votePanel : scene.shopPanel);
    }
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

// A vote is counted when the advertisement's countdown ends, while its card still covers the
// screen: the thanks wait under the card and stay their full time once the player closes it.
TEST_F(ResultMessageTest, AResultThatComesUnderAnAdvertisementStaysItsTimeAfterTheCardCloses) {
  Open(scene.vote);
  scene.voting->voteButtons[0].Get()->onClick.Emit();
  Step();
  game::AdsHost* host = game::AdsHost::Find(*world);
  ASSERT_NE(host, nullptr);
  // Lets the reward countdown run out without closing the card; the vote is counted at that point.
  StepRealSeconds(game::AdsSdk::Config().rewardedSeconds + 0.2);
  EXPECT_EQ(ResultMessage::ShownKey(), "msg.vote.counted");
  // Longer than a message normally stays, so it can still be there only if its time does not run
  // while the card is up.
  StepRealSeconds(ResultMessage::kSeconds + 1.0);  // the player looks at the card a while
  ASSERT_TRUE(game::AdsHost::CardShowing(*world));
  EXPECT_EQ(ResultMessage::ShownKey(), "msg.vote.counted") << "still waiting under the card";
  ASSERT_TRUE(host->Close());
  // Half a second before its time is up, counted from the closing of the card. The 0.7 seconds
  // that follow take it 0.2 past the end, when it must be gone.
  StepRealSeconds(ResultMessage::kSeconds - 0.5);
  EXPECT_EQ(ResultMessage::ShownKey(), "msg.vote.counted") << "seen after the card";
  StepRealSeconds(0.7);
  EXPECT_EQ(ResultMessage::ShownKey(), "");
}

// Nothing shows when there is nothing to say: a prize opens its reward panel, a watched
// advertisement grants its spin.
TEST_F(ResultMessageTest, APrizeOrAWatchedAdvertisementShowsNoMessage) {
  game::AdsSdk::SetMode(game::AdsMode::Complete);
  Open(scene.shop);
  scene.wheel.adSpin->onClick.Emit();
  Step(2);
  EXPECT_EQ(Wheel()._spinsCount, 2);
  // The wheel is held at the chosen angle again, this time on a sector with a prize, so that the
  // reward panel is the only answer shown.
  Wheel().maxSpinSpeed = 0.f;
  scene.wheel.picture->transform().SetLocalRotation(eng::QuatFromZ(350.f));  // sector 8: crystals
  scene.wheel.spin->onClick.Emit();
  StepRealSeconds(Wheel().spinDuration + 0.2);
  EXPECT_TRUE(scene.wheel.rewardPanel->activeSelf());
  EXPECT_EQ(ResultMessage::ShownKey(), "");
}

}  // namespace
