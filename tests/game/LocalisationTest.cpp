// The five languages: device locales to codes, the language holder (first start, the stored
// choice, a second holder), localised labels (at once when active, on activation when not, the
// second-frame refresh, an empty text), the language buttons, and the table of texts that the
// font must be able to draw.
#include <set>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "content/catalogue/CatalogueTable.h"
#include "content/locale/GameTexts.h"
#include "content/maps/MapTable.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/locolize/GameLanguage.h"
#include "game/locolize/Phrasebook.h"
#include "game/locolize/SwitchLang.h"
#include "game/locolize/TextLocolize.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using game::GameLanguage;
using game::TextLocolize;

namespace {

// The fixture's helpers have an order: the holder is made before the labels, since a label looks
// for the holder when it gets its language and without one keeps its scene text. Each test picks
// its own moment for both, so nothing is made up front.
class LocalisationTest : public test::WorldFixture {
 protected:
  GameLanguage* MakeHolder(const char* name = "GameLanguage") {
    return world->CreateObject(name)->AddComponent<GameLanguage>();
  }
  // A label with its five texts: "ru-<tag>", "en-<tag>", ...
  TextLocolize* MakeLabel(const std::string& tag, GameObject* parent = nullptr) {
    // The Text is added before the TextLocolize because the localised label writes into the Text
    // on its own object. "scene text" is none of the five translations, so seeing it later proves
    // that no localisation took place.
    GameObject* go = CreateUIObject(*world, "Label " + tag, parent);
    auto* text = go->AddComponent<Text>();
    text->text = "scene text";
    auto* loc = go->AddComponent<TextLocolize>();
    // The order is that of the language codes: ru, en, tr, pt, de. With tag "x" and German chosen
    // the label reads "de-x".
    loc->SetTexts({"ru-" + tag, "en-" + tag, "tr-" + tag, "pt-" + tag, "de-" + tag});
    return loc;
  }
  static std::string Shown(TextLocolize* loc) { return loc->gameObject().GetComponent<Text>()->text; }
  // Makes the world again on the same data folder, as the next run of the game would.
  void Restart() {
    // The saves are flushed before the new world is made, as it can read back only what has
    // reached the data folder. Holders and labels have to be made anew afterwards.
    world->FlushSaves();
    MakeWorld();
  }
};

}  // namespace

TEST(Languages, LocalesMapToTheirCodeOrToNone) {
  struct Case {
    const char* locale;
    const char* code;
  } cases[] = {{"ru", "ru"},       {"ru_RU", "ru"}, {"en_US", "en"},       {"en-GB", "en"}, {"tr_TR.UTF-8", "tr"},
               {"pt_BR", "pt"},    {"pt-PT", "pt"}, {"de_AT@euro", "de"}, {"DE_de", "de"}, {"fr_FR", ""},
               {"es", ""},         {"", ""},        {"C", ""},            {"rus", ""},     {"Russian", ""}};
  // The language part has to match as a whole, in either case: "DE_de" gives "de" and "de_AT@euro"
  // loses its tail, but "rus" gives nothing although it begins with "ru".
  for (const Case& c : cases) EXPECT_EQ(game::LanguageOfLocale(c.locale), c.code) << c.locale;
}

TEST(Languages, FirstLanguageIsTheFirstOfOursAmongTheDevicesElseEnglish) {
  EXPECT_EQ(game::FirstLanguage({"de_DE"}), "de");
  // The device's order of preference decides: "fr_FR" is passed over, "pt_BR" matches, and "de"
  // behind it no longer counts.
  EXPECT_EQ(game::FirstLanguage({"fr_FR", "pt_BR", "de"}), "pt");
  EXPECT_EQ(game::FirstLanguage({"fr_FR", "ja"}), "en");
  EXPECT_EQ(game::FirstLanguage({}), "en");
}

TEST(Languages, AnyOtherCodeReadsAsEnglish) {
  // Codes are compared exactly, unlike locales: "DE" and "de " both fall back to English here,
  // while the locale "DE_de" is read as German.
  for (const char* code : {"", "fr", "English", "DE", "de ", "Russian"}) EXPECT_EQ(game::LanguageIndex(code), game::kEnglish) << code;
  for (size_t i = 0; i < game::kLanguageCodes.size(); ++i) EXPECT_EQ(game::LanguageIndex(game::kLanguageCodes[i]), int(i));
}

TEST(Languages, ArgsFillTheirPlacesAndLeaveTheRest) {
  EXPECT_EQ(game::FillArgs("Reward in {0} s", {"12"}), "Reward in 12 s");
  EXPECT_EQ(game::FillArgs("{1} of {0}", {"a", "b"}), "b of a");
  // With one argument, place 2 is past the end, "{x}" and "{}" hold no number and the last brace
  // is never closed. All four stay in the text as written.
  EXPECT_EQ(game::FillArgs("{2} {x} {} {", {"a"}), "{2} {x} {} {");
  EXPECT_EQ(game::FillArgs("no places", {"a"}), "no places");
}

TEST_F(LocalisationTest, AFirstStartSpeaksTheDevicesLanguageWhenItIsOneOfTheFiveElseEnglish) {
  struct Case {
    std::vector<std::string> locales;
    const char* lang;
    const char* shown;
  } cases[] = {{{"de_DE"}, "de", "de-x"}, {{"tr_TR"}, "tr", "tr-x"}, {{"ru_RU", "en_US"}, "ru", "ru-x"},
               {{"fr_FR"}, "en", "en-x"}, {{}, "en", "en-x"},         {{"ja_JP", "pt_BR"}, "pt", "pt-x"}};
  for (const Case& c : cases) {
    // A new world for each case keeps the holder and label of the case before out of the way. The
    // data folder may be shared because no case stores a language.
    MakeWorld();
    // The locales go in before the holder is made, since its language is asked for right after,
    // with no frame between.
    world->systemInfo().preferredLocales = c.locales;
    GameLanguage* holder = MakeHolder();
    EXPECT_EQ(holder->GetLang(), c.lang);
    EXPECT_EQ(Shown(MakeLabel("x")), c.shown);
    EXPECT_FALSE(world->prefs().HasKey("lastLang")) << "nothing is stored until the player chooses";
  }
}

TEST_F(LocalisationTest, ChoosingGermanShowsItOnActiveLabelsAtOnceAndOnInactiveOnesWhenTheyWake) {
  MakeHolder();
  TextLocolize* active = MakeLabel("a");
  GameObject* hiddenParent = world->CreateObject("Hidden Panel");
  TextLocolize* inactive = MakeLabel("b", hiddenParent);
  // Three frames take both labels past their second-frame refresh. From here on a changed text can
  // come only from the switch or from the activation.
  Step(3);
  hiddenParent->SetActive(false);
  EXPECT_EQ(Shown(active), "en-a");
  EXPECT_EQ(Shown(inactive), "en-b");

  // The button goes through the holder, which stores the code and tells the labels that are
  // listening.
  world->CreateObject("Button")->AddComponent<game::SwitchLang>()->Switch("de");
  EXPECT_EQ(Shown(active), "de-a") << "at once, without a frame";
  EXPECT_EQ(Shown(inactive), "en-b") << "an inactive label misses the switch";
  EXPECT_EQ(world->prefs().GetString("lastLang"), "de");
  hiddenParent->SetActive(true);
  EXPECT_EQ(Shown(inactive), "de-b") << "and catches up when it becomes active";
}

TEST_F(LocalisationTest, TheChoiceSurvivesARestartAndAStoredCodeOfNoneOfTheFiveShowsEnglish) {
  world->systemInfo().preferredLocales = {"ru_RU"};
  MakeHolder()->SwitchLang("de");
  Restart();
  // The device's locales belong to the world object and not to the saves, so they are set again
  // after the restart. Russian here makes sure that "de" can come only from the stored choice.
  world->systemInfo().preferredLocales = {"ru_RU"};
  EXPECT_EQ(MakeHolder()->GetLang(), "de") << "the stored choice wins over the device";
  EXPECT_EQ(Shown(MakeLabel("x")), "de-x");

  GameLanguage::Instance->SwitchLang("xx");  // not checked, stored as it is
  EXPECT_EQ(world->prefs().GetString("lastLang"), "xx");
  Restart();
  // The holder hands back the stored code unchanged. The fall back to English happens later, when
  // the code is turned into an index for picking the label's text.
  EXPECT_EQ(MakeHolder()->GetLang(), "xx");
  EXPECT_EQ(Shown(MakeLabel("y")), "en-y");
  EXPECT_GE(log.Count(LogLevel::Warning), 1) << "a stored value of none of the five is logged";
}

TEST_F(LocalisationTest, AChosenLanguageIsOnDiskWithinOneWrite) {
  MakeHolder()->SwitchLang("tr");
  world->saves().Wait();  // what was handed over, no flush
  EXPECT_EQ(eng::Preferences(dir.path() / "prefs.json").GetString("lastLang"), "tr");
}

TEST_F(LocalisationTest, AnEmptyTurkishTextEmptiesTheLabel) {
  MakeHolder()->SwitchLang("tr");
  TextLocolize* loc = MakeLabel("x");
  // Clearing the field directly bypasses SetTexts, so the label has to be refreshed by hand. An
  // empty translation counts as a text: the label goes blank and neither keeps "tr-x" nor borrows
  // the English one.
  loc->_textTr.clear();
  loc->Locolize();
  EXPECT_EQ(Shown(loc), "");
  GameLanguage::Instance->SwitchLang("pt");
  EXPECT_EQ(Shown(loc), "pt-x");
}

TEST_F(LocalisationTest, ASecondHolderDestroysItsObjectAndItsScenesLabelsUseTheFirst) {
  world->RegisterScene(0, "A", [](World& w) { w.CreateObject("GameLanguage")->AddComponent<GameLanguage>(); });
  // Scene B brings its own holder, as each scene that can be started directly would. Its label
  // must still end up with the holder that came over from scene A.
  world->RegisterScene(1, "B", [](World& w) {
    w.CreateObject("GameLanguage")->AddComponent<GameLanguage>();
    GameObject* go = CreateUIObject(w, "Label", nullptr);
    go->AddComponent<Text>();
    go->AddComponent<TextLocolize>()->SetTexts({"ru", "en", "tr", "pt", "de"});
  });
  world->LoadSceneNow(0);
  GameLanguage* first = GameLanguage::Instance.Get();
  ASSERT_NE(first, nullptr);
  // Russian differs from the English default, so the label's "ru" further down shows that it asked
  // the first holder and not a fresh one.
  first->SwitchLang("ru");
  world->LoadSceneNow(1);
  // The frame lets the second holder's object go before the holders are counted.
  Step();
  EXPECT_EQ(GameLanguage::Instance.Get(), first) << "the first holder survived the load";
  EXPECT_EQ(world->FindObjectsOfType<GameLanguage>().size(), 1u) << "the second one is gone";
  auto labels = world->FindObjectsOfType<TextLocolize>();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(Shown(labels[0]), "ru");
  first->SwitchLang("de");
  EXPECT_EQ(Shown(labels[0]), "de") << "the scene's label listens to the first holder";
}

TEST_F(LocalisationTest, TheSecondFrameRefreshCatchesATextSetAfterTheLabelStarted) {
  MakeHolder()->SwitchLang("pt");
  TextLocolize* loc = MakeLabel("x");
  // The first frame sets only _startLocolize, the second does the refresh and sets _wasLocolize. A
  // text written between the two is therefore replaced by "pt-x", and one written after both
  // stays.
  Step();
  EXPECT_TRUE(loc->_startLocolize);
  EXPECT_FALSE(loc->_wasLocolize);
  loc->gameObject().GetComponent<Text>()->text = "written by the scene";
  Step();
  EXPECT_TRUE(loc->_wasLocolize);
  EXPECT_EQ(Shown(loc), "pt-x");
  loc->gameObject().GetComponent<Text>()->text = "written later";
  Step(3);
  EXPECT_EQ(Shown(loc), "written later") << "later frames leave the label alone";
}

TEST_F(LocalisationTest, WithoutAHolderALabelKeepsItsTextAndAButtonChangesNothingBothLogged) {
  TextLocolize* loc = MakeLabel("x");
  EXPECT_EQ(Shown(loc), "scene text");
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  // The label may have logged more than one error by now, so the count is taken here and the
  // button is held to exactly one more.
  int errors = log.Count(LogLevel::Error);
  world->CreateObject("Button")->AddComponent<game::SwitchLang>()->Switch("de");
  EXPECT_EQ(log.Count(LogLevel::Error), errors + 1);
  EXPECT_FALSE(world->prefs().HasKey("lastLang"));
}

TEST_F(LocalisationTest, LocaliseTakesTheTablesRowAndArgs) {
  // The rows have to be registered before the first lookup by key.
  content::RegisterTexts();
  MakeHolder()->SwitchLang("de");
  GameObject* go = CreateUIObject(*world, "Label", nullptr);
  auto* text = go->AddComponent<Text>();
  game::Localise(*text, "menu.play");
  EXPECT_EQ(text->text, "Spielen");
  // The argument is kept with the label, not just filled in once: after the switch to Russian
  // below, the new text still shows the 7.
  game::Localise(*text, "ads.reward_in", {"7"});
  EXPECT_EQ(text->text, "Belohnung in 7 s");
  EXPECT_EQ(go->GetComponents<TextLocolize>().size(), 1u) << "a second call updates the same localised label";
  GameLanguage::Instance->SwitchLang("ru");
  EXPECT_EQ(text->text, "Награда через 7 с");
  EXPECT_EQ(game::Say("menu.settings"), "Настройки");
  int errors = log.Count(LogLevel::Error);
  // An unknown key is shown as it is and logged once, so a missing row is visible on screen.
  game::Localise(*text, "no.such.key");
  EXPECT_EQ(text->text, "no.such.key");
  EXPECT_EQ(log.Count(LogLevel::Error), errors + 1);
}

TEST(GameTexts, EveryRowHasFiveTextsAndAUniqueKeyAndEveryItemHasAName) {
  std::set<std::string_view> keys;
  for (const game::Phrase& p : content::GameTexts()) {
    EXPECT_TRUE(keys.insert(p.key).second) << "duplicate key " << p.key;
    // An empty cell would blank its label in that language, since an empty text is shown and not
    // replaced.
    for (size_t i = 0; i < p.texts.size(); ++i) EXPECT_FALSE(p.texts[i].empty()) << p.key << " in " << game::kLanguageCodes[i];
    // A text with a place has it in every language.
    bool place = p.texts[game::kEnglish].find("{0}") != std::string_view::npos;
    for (std::string_view t : p.texts) EXPECT_EQ(t.find("{0}") != std::string_view::npos, place) << p.key;
  }
  content::RegisterTexts();
  for (const content::CatalogueEntry& row : content::CatalogueTable()) {
    // The item's English text must equal its displayName, so that a name changed in one table and
    // not in the other is noticed.
    const game::Phrase* p = game::Phrasebook::Find(content::ItemNameKey(row));
    ASSERT_NE(p, nullptr) << row.displayName;
    EXPECT_EQ(p->texts[game::kEnglish], row.displayName);
  }
}

TEST(GameTexts, TheFontDrawsEveryLetterOfEveryText) {
  // This test has no world to start SDL_ttf for it and may run alone, so it starts the library
  // when nobody has. TTF_Init returns 0 on success.
  ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
  TTF_Font* font = FontCache::Get(kDefaultFontPath, 24);
  ASSERT_NE(font, nullptr);
  std::vector<std::string> all;
  for (const game::Phrase& p : content::GameTexts())
    for (std::string_view t : p.texts) all.emplace_back(t);
  for (int m = 0; m < content::MapCount(); ++m)
    for (std::string_view t : content::MapNames(m)) all.emplace_back(t);
  std::set<uint32_t> missing;
  for (const std::string& s : all) {
    // UTF-8 to code points.
    for (size_t i = 0; i < s.size();) {
      // Plain char may be signed, and a byte of 0x80 or more would then be negative and pass for
      // ASCII.
      unsigned char c = static_cast<unsigned char>(s[i]);
      // The lead byte tells the length and its low bits start the code point; each following byte
      // adds six bits. Ж is D0 96: length 2, 0xD0 & 0x1F is 0x10, and (0x10 << 6) | 0x16 gives
      // 0x416.
      int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
      for (int k = 1; k < len && i + size_t(k) < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
      i += size_t(len);
      if (!TTF_GlyphIsProvided32(font, cp)) missing.insert(cp);
    }
  }
  // The set is ordered, so the code point named in the failure is the lowest one missing.
  EXPECT_TRUE(missing.empty()) << "first missing code point U+" << std::hex << (missing.empty() ? 0 : *missing.begin());
  // The letters that set the five apart are among those checked.
  for (uint32_t cp : {0x0416u /* Ж */, 0x0131u /* ı */, 0x015Fu /* ş */, 0x00E3u /* ã */, 0x00DFu /* ß */})
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << std::hex << cp;
}
