// The catalogue's pages and the clean-up buttons on small scenes: page set-up, a click per page
// button, indexes that name no page, the button sound, and which items each clean-up removes.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/AudioManager.h"
#include "game/shop/AnotherTag.h"
#include "game/shop/DestroyButtons.h"
#include "game/shop/MobTag.h"
#include "game/shop/PageController.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using game::PageController;

namespace {

// Shared scene for the page tests. Make only builds objects and fills the controller's lists; the
// controller does its set-up in the first Step after that, so a test can still alter the lists in
// between.
class PageControllerTest : public test::WorldFixture {
 protected:
  // The audio system is headless but still records what is played, and the clip's name "click" is
  // what Clicks() looks for in that record. The sound manager has to exist before a controller
  // starts, because starting already plays the button sound.
  void SetUp() override {
    audio = &world->AddSystem<AudioSystem>(AudioMode::Headless);
    GameObject* sound = world->CreateObject("Sound");
    sound->AddComponent<AudioSource>();
    sound->AddComponent<game::AudioManager>()->btnSound = AudioClip::FromSamples("click", std::vector<float>(441, 0.1f));
    canvas = CreateUIObject(*world, "Canvas", nullptr);
    canvas->AddComponent<Canvas>();
  }

  // n pages and n buttons, every page showing as a scene may leave them, and the controller.
  PageController* Make(int pages, int buttons) {
    // Buttons are placed under the controller's own object, pages directly under the canvas.
    // Destroying the controller's object therefore takes its buttons along and leaves the pages.
    GameObject* go = CreateUIObject(*world, "Pages", canvas);
    auto* pc = go->AddComponent<PageController>();
    for (int i = 0; i < pages; ++i) pc->_pages.push_back(CreateUIObject(*world, "Page " + std::to_string(i), canvas));
    for (int i = 0; i < buttons; ++i) {
      GameObject* b = CreateUIObject(*world, "Button " + std::to_string(i), go);
      b->AddComponent<Image>();
      pc->_pageButtons.push_back(b->AddComponent<Button>());
    }
    return pc;
  }
  // Indexes of the pages whose own active flag is set, in ascending order; destroyed pages are
  // passed over. Comparing the result with {i} checks two things at once: page i is showing and no
  // other page is.
  std::vector<int> Showing(const PageController& pc) const {
    std::vector<int> out;
    for (size_t i = 0; i < pc._pages.size(); ++i)
      if (pc._pages[i] && pc._pages[i]->activeSelf()) out.push_back(int(i));
    return out;
  }
  // Counts from the start of the recording or the last ClearPlays, so tests compare it with an
  // earlier value instead of expecting one play per action.
  size_t Clicks() const {
    size_t n = 0;
    for (const AudioPlay& p : audio->Plays()) n += p.clip == "click";
    return n;
  }

  AudioSystem* audio = nullptr;
  GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(PageControllerTest, StartOpensTheFirstPageOnlyWithOneButtonSound) {
  PageController* pc = Make(4, 4);
  ASSERT_EQ(Showing(*pc).size(), 4u) << "the scene left every page showing";
  Step();
  EXPECT_EQ(Showing(*pc), std::vector<int>{0});
  EXPECT_EQ(pc->OpenPageIndex(), 0);
  EXPECT_EQ(Clicks(), 1u);
  Step(3);
  EXPECT_EQ(Clicks(), 1u) << "once at start, not every frame";
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(PageControllerTest, EachButtonOpensItsPageAloneWithTheSoundAlsoWhenItIsAlreadyOpen) {
  PageController* pc = Make(4, 4);
  Step();
  size_t sounds = Clicks();
  // The repeated 2 and 1 click the button of a page that is already open, which must keep it open
  // and still play the sound. The start has played once, so the expected total runs from 2 to 7.
  for (int i : {2, 2, 0, 3, 1, 1}) {
    pc->_pageButtons[size_t(i)]->onClick.Emit();
    EXPECT_EQ(Showing(*pc), std::vector<int>{i}) << "after the click on button " << i;
    EXPECT_EQ(Clicks(), ++sounds) << "button " << i;
  }
}

TEST_F(PageControllerTest, AnIndexThatNamesNoPageIsLoggedAndLeavesTheOpenPageAndIsSilent) {
  PageController* pc = Make(3, 3);
  Step();
  // Page 1 is opened first so that keeping the open page can be told apart from falling back to
  // page 0.
  pc->OpenPage(1);
  size_t sounds = Clicks();
  // With three pages the valid indexes are 0 to 2: -1 and 3 lie just outside, and the int limits
  // catch a range check that overflows. Clearing the log each time ties the warning to the current
  // index.
  for (int bad : {-1, 3, 4, 1000, INT_MIN, INT_MAX}) {
    log.Clear();
    pc->OpenPage(bad);
    EXPECT_EQ(Showing(*pc), std::vector<int>{1}) << bad;
    EXPECT_TRUE(log.Contains("there is no page " + std::to_string(bad) + " (it has 3); the open page stays", LogLevel::Warning)) << bad;
    EXPECT_EQ(Clicks(), sounds) << bad;
  }
}

TEST_F(PageControllerTest, APageThatIsGoneIsSkippedAndOpeningItKeepsTheOpenPage) {
  PageController* pc = Make(3, 3);
  Step();
  pc->OpenPage(2);
  // The object goes during the next Step, after which its reference tests false. The list keeps
  // its three entries, so pages 0 and 2 keep their numbers and their buttons.
  pc->_pages[1]->Destroy();
  Step();
  ASSERT_FALSE(pc->_pages[1]);
  pc->_pageButtons[1]->onClick.Emit();
  EXPECT_EQ(Showing(*pc), std::vector<int>{2});
  EXPECT_TRUE(log.Contains("there is no page 1", LogLevel::Warning));
  pc->_pageButtons[0]->onClick.Emit();
  EXPECT_EQ(Showing(*pc), std::vector<int>{0});
}

TEST_F(PageControllerTest, ListsOfDifferentLengthsWireNothingAndLeaveThePagesAsTheSceneDid) {
  struct Case {
    int pages, buttons;
  } cases[] = {{3, 2}, {2, 3}, {0, 1}};
  for (const Case& c : cases) {
    log.Clear();
    audio->ClearPlays();
    PageController* pc = Make(c.pages, c.buttons);
    Step();
    // The text is matched as written, at Info level, so rewording the controller's message breaks
    // this test.
    EXPECT_TRUE(log.Contains("Ошибка. Длины масивов не равны(PageController)", LogLevel::Info)) << c.pages << "/" << c.buttons;
    EXPECT_EQ(int(Showing(*pc).size()), c.pages) << "no page was hidden";
    for (auto& b : pc->_pageButtons) {
      EXPECT_EQ(b->onClick.ListenerCount(), 0u);
      b->onClick.Emit();
    }
    EXPECT_EQ(int(Showing(*pc).size()), c.pages);
    EXPECT_EQ(Clicks(), 0u);
    // Removes this round's controller and buttons before the next round. Its pages stay on the
    // canvas, but Showing reads only the list of the controller it is given.
    pc->gameObject().Destroy();
    Step();
  }
}

TEST_F(PageControllerTest, NoPagesAtAllStartsQuietly) {
  PageController* pc = Make(0, 0);
  Step();
  // -1 stands for no open page.
  EXPECT_EQ(pc->OpenPageIndex(), -1);
  EXPECT_EQ(Clicks(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(PageControllerTest, AMissingButtonIsLoggedAndTheOthersStillWork) {
  PageController* pc = Make(3, 3);
  // Must happen before the first Step, when the buttons get their listeners. The list still has
  // three entries, so the length check passes and only this button is left out.
  pc->_pageButtons[1] = nullptr;  // left empty by the scene
  Step();
  EXPECT_TRUE(log.Contains("page button 1 is missing", LogLevel::Warning));
  EXPECT_EQ(Showing(*pc), std::vector<int>{0});
  pc->_pageButtons[2]->onClick.Emit();
  EXPECT_EQ(Showing(*pc), std::vector<int>{2});
  pc->OpenPage(1);
  EXPECT_EQ(Showing(*pc), std::vector<int>{1}) << "its page still opens from code";
}

TEST_F(PageControllerTest, AButtonThatOutlivesItsControllerCallsNothing) {
  PageController* pc = Make(2, 2);
  Step();
  // References are copied out first because the controller's lists go away with it. Only the
  // component is destroyed, so its object and the buttons below live on.
  Ref<Button> button = pc->_pageButtons[1];
  std::vector<Ref<GameObject>> pages(pc->_pages.begin(), pc->_pages.end());
  world->Destroy(pc);
  Step();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->onClick.ListenerCount(), 0u);
  button->onClick.Emit();
  EXPECT_TRUE(pages[0]->activeSelf());
  EXPECT_FALSE(pages[1]->activeSelf());
}

TEST_F(PageControllerTest, WithoutASoundManagerThePagesStillSwitchAndItIsSaidOnce) {
  // The Step lets the removal take effect, so the controller made next starts with no manager at
  // all.
  world->Find("Sound")->Destroy();
  Step();
  ASSERT_FALSE(game::AudioManager::Instance);
  PageController* pc = Make(2, 2);
  Step();
  pc->_pageButtons[1]->onClick.Emit();
  pc->_pageButtons[0]->onClick.Emit();
  EXPECT_EQ(Showing(*pc), std::vector<int>{0});
  // The start and the two clicks each want the sound, three occasions in all, yet the message may
  // appear once.
  int said = 0;
  for (const LogEntry& e : log.Entries()) said += e.text.find("there is no sound manager") != std::string::npos;
  EXPECT_EQ(said, 1);
}

namespace {

// Items as the catalogue leaves them (markers on their root objects), a body part below each,
// and things that came from elsewhere.
class DestroyButtonsTest : public test::WorldFixture {
 protected:
  // The markers sit on the root only, so the part below can disappear only along with its parent.
  // A ragdoll carries both markers, any other item just AnotherTag, which is how the two clean-ups
  // tell them apart.
  GameObject* Item(const std::string& name, bool ragdoll) {
    GameObject* go = world->CreateObject(name);
    world->CreateObject(name + " part", go);
    if (ragdoll) go->AddComponent<game::MobTag>();
    go->AddComponent<game::AnotherTag>();
    return go;
  }
  // The references turn false once their objects are destroyed, which is what Alive counts.
  struct Scene {
    std::vector<Ref<GameObject>> ragdolls, items, keep, parts;
  };
  Scene Build() {
    Scene s;
    for (int i = 0; i < 3; ++i) s.ragdolls.push_back(Item("Ragdoll " + std::to_string(i), true));
    for (int i = 0; i < 2; ++i) s.items.push_back(Item("Gun " + std::to_string(i), false));
    for (auto& r : s.ragdolls) s.parts.push_back(&r->transform().GetChild(0)->gameObject());
    s.keep.push_back(world->CreateObject("Map piece"));
    // Placed in the scene as ragdolls without a catalogue button: no markers.
    s.keep.push_back(world->CreateObject("Placed ragdoll"));
    // Markers that are not active: a hidden ragdoll and a switched-off marker.
    GameObject* hidden = Item("Hidden ragdoll", true);
    // This becomes keep[2], an index a later test relies on; adding entries before it would shift
    // that.
    hidden->SetActive(false);
    s.keep.push_back(hidden);
    GameObject* off = Item("Marker off", true);
    off->GetComponent<game::MobTag>()->SetEnabled(false);
    off->GetComponent<game::AnotherTag>()->SetEnabled(false);
    s.keep.push_back(off);
    return s;
  }
  static int Alive(const std::vector<Ref<GameObject>>& v) {
    int n = 0;
    for (auto& r : v) n += bool(r);
    return n;
  }
  // Initialized before SetUp runs, so the base fixture's constructor must already have created the
  // world.
  game::DestroyButtons* buttons = world->CreateObject("Clean-up")->AddComponent<game::DestroyButtons>();
};

}  // namespace

TEST_F(DestroyButtonsTest, DestroyMobsRemovesTheSpawnedRagdollsOnlyAtTheEndOfTheFrame) {
  Scene s = Build();
  buttons->DestroyMobs();
  EXPECT_EQ(Alive(s.ragdolls), 3) << "still there until the frame ends";
  Step();
  EXPECT_EQ(Alive(s.ragdolls), 0);
  EXPECT_EQ(Alive(s.parts), 0) << "with everything below them";
  EXPECT_EQ(Alive(s.items), 2) << "the other items stay";
  EXPECT_EQ(Alive(s.keep), 4);
  EXPECT_TRUE(log.Contains("Clean-up: 3 ragdolls removed", LogLevel::Info));
}

TEST_F(DestroyButtonsTest, DestroyAllRemovesEverySpawnedItemRagdollsIncluded) {
  Scene s = Build();
  buttons->DestroyAll();
  Step();
  EXPECT_EQ(Alive(s.ragdolls) + Alive(s.items) + Alive(s.parts), 0);
  EXPECT_EQ(Alive(s.keep), 4) << "placed things and inactive markers stay";
  EXPECT_TRUE(log.Contains("Clean-up: 5 spawned items removed", LogLevel::Info));
  EXPECT_TRUE(buttons) << "the clean-up buttons themselves stay";
}

TEST_F(DestroyButtonsTest, AHiddenItemShownAgainIsRemovedByTheNextCleanUp) {
  Scene s = Build();
  buttons->DestroyAll();
  Step();
  // keep[2] is the hidden ragdoll that DestroyAll passed over. Once active, its MobTag counts
  // again and the kept objects drop from 4 to 3.
  s.keep[2]->SetActive(true);
  buttons->DestroyMobs();
  Step();
  EXPECT_FALSE(s.keep[2]);
  EXPECT_EQ(Alive(s.keep), 3);
}

TEST_F(DestroyButtonsTest, WithNothingSpawnedOrPressedTwiceInAFrameNothingElseHappens) {
  world->CreateObject("Map piece");
  size_t objects = world->ObjectCount();
  buttons->DestroyAll();
  buttons->DestroyMobs();
  Step();
  EXPECT_EQ(world->ObjectCount(), objects);
  EXPECT_TRUE(log.Contains("Clean-up: 0 spawned items removed", LogLevel::Info));

  // Without this, the "0 spawned items" line from the first half would satisfy the last log check
  // below.
  log.Clear();
  Scene s = Build();
  // All three calls fall in one frame, while the objects still exist. Of the 5 spawned items,
  // DestroyMobs claims the 3 ragdolls, the first DestroyAll counts the remaining 2 and the second
  // finds 0, so nothing is counted twice.
  buttons->DestroyMobs();
  buttons->DestroyAll();
  buttons->DestroyAll();
  EXPECT_TRUE(log.Contains("Clean-up: 2 spawned items removed", LogLevel::Info)) << "the ragdolls already go";
  EXPECT_TRUE(log.Contains("Clean-up: 0 spawned items removed", LogLevel::Info));
  Step();
  EXPECT_EQ(Alive(s.ragdolls) + Alive(s.items), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}
