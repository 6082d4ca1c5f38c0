// Popup offers in the game scene as a player meets them: nothing in the first minute, then the
// first offer (a locked character, its card's picture), a tap on it that plays an advertisement,
// and the item unlocked for good: saved in blocks.json and shown unlocked on its catalogue card.
#include <string>
#include <vector>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "content/locale/GameTexts.h"
#include "content/scenes/OfferPopup.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/platform/App.h"
#include "engine/platform/GameEntry.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/catalogue/Block.h"
#include "game/catalogue/BlockHolder.h"
#include "game/locolize/Phrasebook.h"
#include "game/offers/PopupOfferSystem.h"
#include "game/shop/CreateItem.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {

// One run of the popup test: the screen size the app starts with, and which kind of input Tap
// sends.
struct OfferScreen {
  glm::ivec2 size;
  bool finger;  // a touch on a phone, else a mouse click
};

// Members are destroyed in reverse order, so the app goes first, while its log capture and data
// directory still exist.
class GameSceneOffers : public ::testing::TestWithParam<OfferScreen> {
 protected:
  // Starts the game scene directly, with a frame limit high enough that the test does the
  // stepping. The "complete" ad mode lets an advertisement finish without further input, and the
  // one step gives the scene its first frame.
  void SetUp() override {
    AppConfig c;
    c.headless = true;
    c.startScene = 1;
    c.frames = 1'000'000;
    c.size = GetParam().size;
    c.dataDir = dir.path();
    c.adsMode = "complete";
    app = std::make_unique<App>(c);
    ASSERT_TRUE(app->Init(RegisterGame));
    app->Step();
  }
  // The ad mode is static and would outlive this app, so it is set back for whatever test runs
  // next in the process.
  void TearDown() override { game::AdsSdk::SetMode(game::AdsMode::Interactive); }

  // Game seconds passed without drawing (the map is empty; only the clock matters here).
  void Play(double seconds) {
    World& w = app->world();
    // The small tolerance absorbs rounding in the summed frame times; without it a nearly finished
    // wait could run one frame more.
    double end = w.time().time + seconds;
    while (w.time().time + 1e-9 < end) w.Frame(1.f / 60.f);
  }
  // Returns null when no card found in the world has that name, so callers must check.
  game::CreateItem* Card(game::BlocksNames name) {
    for (auto* card : app->world().FindObjectsOfType<game::CreateItem>())
      if (card->_blockName == name) return card;
    return nullptr;
  }
  void Tap(glm::vec2 at) {
    // Events are stamped from the next frame on. With frameCount at 100, a finger goes down at 101
    // and up at 103; a mouse moves at 101, presses at 102 and releases at 104.
    long f = app->world().time().frameCount + 1;
    InputScript s;
    if (GetParam().finger) {
      s.events.push_back({f, InputEvent::FingerDown(1, at)});
      s.events.push_back({f + 2, InputEvent::FingerUp(1, at)});
    } else {
      s.events.push_back({f, InputEvent::MouseMove(at)});
      s.events.push_back({f + 1, InputEvent::MouseDown(at)});
      s.events.push_back({f + 3, InputEvent::MouseUp(at)});
    }
    app->InjectScript(s);
    // Eight steps run past the last event, at f + 3, and leave frames for the game to react.
    for (int i = 0; i < 8; ++i) app->Step();
  }

  test::TempDir dir;
  LogCapture log;
  std::unique_ptr<App> app;
};

TEST_P(GameSceneOffers, TheFirstOfferComesAfterAMinuteAndATapOnItUnlocksTheItemOnItsCardAndOnDisk) {
  World& world = app->world();
  auto* offers = world.FindObjectOfType<game::PopupOfferSystem>();
  ASSERT_NE(offers, nullptr);
  ASSERT_FALSE(offers->IsShown());
  ASSERT_EQ(offers->offers.size(), content::OfferCycle().size());

  Play(60);
  EXPECT_FALSE(offers->IsShown()) << "no offer in the first minute of play";
  // Together with the first 60 seconds this ends 0.1 s past the offer interval.
  Play(content::kOfferInterval - 60 + 0.1);
  ASSERT_TRUE(offers->IsShown());
  // Kept as a copy, because currentOffer holds another item by the end of the test.
  const game::BlocksNames offered = offers->currentOffer.block;
  EXPECT_EQ(offered, content::OfferCycle().front());
  game::CreateItem* card = Card(offered);
  ASSERT_NE(card, nullptr) << "the first offer is a character on the page that opens first";
  ASSERT_TRUE(card->_isLock);
  GameObject* lock = &card->transform().Find("Lock")->gameObject();
  ASSERT_TRUE(lock->activeSelf());
  EXPECT_EQ(offers->offerIconUI->sprite, card->transform().Find("Picture")->gameObject().GetComponent<Image>()->sprite)
      << "the popup shows the card's picture";
  app->Step();
  // The popup has already been up for a moment, yet the full duration is still expected.
  EXPECT_EQ(offers->timerText->text, std::to_string(int(content::kOfferDuration)) + " s.");

  // The advertisement has to finish and give its reward within the frames Tap runs, since the
  // checks follow at once.
  Tap(offers->popupUI->GetComponent<RectTransform>()->GetScreenRect().center());
  EXPECT_FALSE(offers->IsShown()) << "the watched advertisement hides the popup";
  EXPECT_FALSE(card->_isLock);
  EXPECT_FALSE(lock->activeSelf()) << "the card shows the item unlocked";
  EXPECT_FALSE(card->priceGo);
  EXPECT_FALSE(card->rewGo);
  // Pending saves must be written out before the file is read back.
  world.FlushSaves();
  auto text = Files::Read(dir.path() / "blocks.json");
  ASSERT_TRUE(text);
  game::BlockDataParse parsed = game::BlockDataFromJson(*text);
  ASSERT_TRUE(parsed.ok);
  // Stays false if the file has no entry for the item, so a missing record fails too.
  bool saved = false;
  for (const game::Block& b : parsed.data.blocks)
    if (b.BlockName == offered) saved = b.IsUnlock;
  EXPECT_TRUE(saved) << "the unlock is in blocks.json";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  // The next offer comes an interval after the end of this one's countdown.
  Play(content::kOfferDuration + content::kOfferInterval - 1);
  // The first offer appeared a fraction of a second before this wait began, so the total is still
  // short of countdown plus interval; the further 1.1 s crosses it.
  EXPECT_FALSE(offers->IsShown());
  Play(1.1);
  ASSERT_TRUE(offers->IsShown());
  EXPECT_EQ(offers->currentOffer.block, content::OfferCycle()[1]);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneOffers, ::testing::Values(OfferScreen{{1280, 592}, false}, OfferScreen{{360, 640}, true}),
                         [](const auto& info) {
                           // Gives names such as 1280x592_mouse and 360x640_finger, using only
                           // characters GoogleTest accepts.
                           return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y) +
                                  (info.param.finger ? "_finger" : "_mouse");
                         });

}  // namespace

namespace {

// The popup's lines do not wrap: each title and item name must fit its width in every language.
TEST(OfferPopupTexts, EveryTitleAndNameFitsOneLineInEveryLanguage) {
  // TTF_Init returns 0 on success and is skipped if the library is already running.
  ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
  // No App is started in this test, so the texts are registered by hand before the lookups.
  content::RegisterTexts();
  TTF_Font* title = FontCache::Get(kDefaultFontPath, content::kOfferTitleFontSize);
  TTF_Font* name = FontCache::Get(kDefaultFontPath, content::kOfferNameFontSize);
  ASSERT_TRUE(title && name);
  auto width = [](TTF_Font* font, std::string_view text) {
    int w = 0, h = 0;
    // Measures without drawing; the copy into a string supplies the terminating zero that a
    // string_view does not promise.
    TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
    return w;
  };
  // The labels serve only the failure messages; their order must match the order of the texts in
  // Phrasebook, as one index reads both.
  const char* const langs[] = {"ru", "en", "tr", "pt", "de"};
  for (int l = 0; l < 5; ++l) {
    std::string t = game::Phrasebook::Texts("offer.title")[size_t(l)];
    // An empty title would measure 0 and pass the width limit unnoticed.
    EXPECT_GT(width(title, t), 0);
    EXPECT_LE(width(title, t), content::kOfferTextWidth) << langs[l] << ": " << t;
    for (game::BlocksNames item : content::OfferCycle()) {
      std::string n = game::Phrasebook::Texts(content::ItemNameKey(item))[size_t(l)];
      EXPECT_FALSE(n.empty());
      EXPECT_LE(width(name, n), content::kOfferTextWidth) << langs[l] << ": " << n;
    }
  }
}

}  // namespace
