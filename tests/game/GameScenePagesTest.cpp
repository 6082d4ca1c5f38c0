// The catalogue's pages and clean-up buttons in the game scene as a player meets them, upright and
// sideways: each page button shows its page alone with the button sound, every page holds a card
// for each catalogue row of its kind and lays out on the screen (scrolling when its cards do not
// fit), and the clean-up buttons clear what came out of the catalogue, also while a finger is
// still dragging an item out. Each page is kept as CataloguePage_<kind>_<size>.png in the build folder.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueTable.h"
#include "content/ui/PageTabLook.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/ads/sdk/AdsOverlayView.h"
#include "game/camera/CameraController.h"
#include "game/catalogue/BlockHolder.h"
#include "game/crystals/CrystalTextController.h"
#include "game/health/PlayerHP.h"
#include "game/shop/AnotherTag.h"
#include "game/shop/CreateItem.h"
#include "game/shop/MobTag.h"
#include "game/shop/PageController.h"
#include "game/tutorial/TutoController.h"
#include "tests/support/TempDir.h"

using namespace eng;
using content::ItemKind;

namespace {

const ItemKind kPageKinds[] = {ItemKind::Ragdoll, ItemKind::Gun, ItemKind::Blade, ItemKind::Explosive, ItemKind::Car, ItemKind::Block};
const char* const kPageNames[] = {"ragdolls", "guns", "blades", "explosives", "cars", "blocks"};

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f && b.y < a.y + a.height - 0.5f;
}

Rect ScreenRect(const Component& c) { return c.gameObject().GetComponent<RectTransform>()->GetScreenRect(); }

class GameScenePages : public ::testing::Test {
 protected:
  void Open(glm::ivec2 size, bool phone = false) {
    AppConfig c;
    c.headless = true;
    c.frames = 1'000'000;  // the test steps the frames itself
    c.size = size;
    c.dataDir = dir.path();
    c.startScene = 1;  // the game scene, not the menu
    app = std::make_unique<App>(c);
    ASSERT_TRUE(app->Init(RegisterGame));
    app->input().SetMobilePlatformOverride(phone);
    Steps(3);
    world = &app->world();
    pages = world->FindObjectOfType<game::PageController>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->_pages.size(), std::size(kPageKinds));
    audio = world->GetSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    log.Clear();  // a first start says it found no saved catalogue
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) app->Step();
  }
  // Plays the events, each at its frame counted from the next one, then lets a few frames run.
  void Play(const std::vector<std::pair<int, InputEvent>>& events, int after = 4) {
    long next = world ? world->time().frameCount + 1 : 1;
    InputScript s;
    int last = 0;
    for (auto& [frame, e] : events) {
      s.events.push_back({next + frame, e});
      last = std::max(last, frame);
    }
    app->InjectScript(s);
    Steps(last + 1 + after);
  }
  void Tap(glm::vec2 at) { Play({{0, InputEvent::MouseMove(at)}, {1, InputEvent::MouseDown(at)}, {2, InputEvent::MouseUp(at)}}); }
  void TapTab(size_t i) { Tap(ScreenRect(*pages->_pageButtons[i]).center()); }
  GameObject& Named(const std::string& name) {
    GameObject* go = world->Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go;
  }
  // Errors other than the cards of items whose templates come later, which say so once each.
  int OtherErrors() const {
    int n = 0;
    for (const LogEntry& e : log.Entries()) n += e.level == LogLevel::Error && e.text.find("no template is registered") == std::string::npos;
    return n;
  }
  size_t ButtonSounds() const {
    size_t n = 0;
    for (const AudioPlay& p : audio->Plays()) n += p.clip == "button_click";
    return n;
  }
  std::vector<int> Showing() const {
    std::vector<int> out;
    for (size_t i = 0; i < pages->_pages.size(); ++i)
      if (pages->_pages[i]->activeSelf()) out.push_back(int(i));
    return out;
  }
  game::CreateItem* Card(game::BlocksNames name) {
    for (auto* card : world->FindObjectsOfType<game::CreateItem>())
      if (card->_blockName == name) return card;
    return nullptr;
  }
  // Presses the card and drags straight up out of the row with the mouse; the item is let go.
  void DragOut(game::CreateItem* card, float up = 300.f) {
    glm::vec2 from = ScreenRect(*card).center();
    std::vector<std::pair<int, InputEvent>> e{{0, InputEvent::MouseMove(from)}, {1, InputEvent::MouseDown(from)}};
    for (int i = 1; i <= 8; ++i) e.push_back({1 + i, InputEvent::MouseMove(from + glm::vec2(0.f, up * float(i) / 8.f))});
    e.push_back({10, InputEvent::MouseUp(from + glm::vec2(0.f, up))});
    Play(e, 10);
  }

  test::TempDir dir;
  LogCapture log;
  std::unique_ptr<App> app;
  World* world = nullptr;
  game::PageController* pages = nullptr;
  AudioSystem* audio = nullptr;
};

struct PageScreen {
  glm::ivec2 size;
  bool phone;
};

void PrintTo(const PageScreen& s, std::ostream* os) { *os << s.size.x << "x" << s.size.y << (s.phone ? " phone" : ""); }

class GameScenePagesOnScreens : public GameScenePages, public ::testing::WithParamInterface<PageScreen> {};

}  // namespace

TEST_P(GameScenePagesOnScreens, EachPageButtonShowsItsKindAloneWithTheSoundAndThePageLaysOutOnTheScreen) {
  const PageScreen& param = GetParam();
  Open(param.size, param.phone);
  const std::string size = std::to_string(param.size.x) + "x" + std::to_string(param.size.y);
  EXPECT_EQ(Showing(), std::vector<int>{0}) << "the ragdolls first";
  EXPECT_EQ(ButtonSounds(), 1u) << "the opening of the first page is heard once";
  auto* look = world->FindObjectOfType<content::PageTabLook>();
  ASSERT_NE(look, nullptr);
  Rect screen(0, 0, float(param.size.x), float(param.size.y));

  // What else is on the screen, which the page row must neither cover nor be covered by.
  std::vector<std::pair<std::string, Rect>> others;
  if (auto* ads = world->FindObjectOfType<game::AdsOverlayView>())
    for (const Rect& r : ads->BannerScreenRects()) others.push_back({"banner", r});
  if (auto* label = world->FindObjectOfType<game::CrystalTextController>())
    others.push_back({"crystal label", ScreenRect(*label->transform().parent()->gameObject().GetComponent<RectTransform>())});
  if (auto* zoom = world->FindObjectOfType<Slider>(); zoom && zoom->gameObject().activeInHierarchy())
    others.push_back({"zoom slider", ScreenRect(*zoom)});
  ASSERT_GE(others.size(), 2u);

  int missingTemplates = 0;
  std::set<size_t> visited{0};
  int scrolled = 0;  // page showings whose row was too long for the screen
  // Every page in turn, then once more from the last back to the first.
  const size_t order[] = {1, 2, 3, 4, 5, 0, 5, 4, 3, 2, 1, 0};
  for (size_t i : order) {
    SCOPED_TRACE(kPageNames[i]);
    size_t sounds = ButtonSounds();
    TapTab(i);
    EXPECT_EQ(Showing(), std::vector<int>{int(i)});
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    for (size_t t = 0; t < look->plates.size(); ++t)
      EXPECT_EQ(look->plates[t]->sprite, t == i ? look->lit : look->plain) << "tab " << t;

    // The cards that take part are this page's: one per row of its kind, in the table's order.
    std::vector<game::BlocksNames> want, got;
    for (const content::CatalogueEntry& row : content::CatalogueTable())
      if (row.kind == kPageKinds[i]) want.push_back(row.name);
    std::vector<game::CreateItem*> cards = world->FindObjectsOfType<game::CreateItem>();
    for (auto* card : cards) got.push_back(card->_blockName);
    EXPECT_EQ(got, want);
    if (visited.insert(i).second)
      for (auto* card : cards) missingTemplates += !world->resources().HasTemplate(card->_path);

    // The page row and the page, whole on the screen and clear of the rest; every card can be
    // brought into view, and the page scrolls exactly when some card does not fit.
    Rect row = pages->gameObject().GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_TRUE(Inside(row, screen));
    for (auto& [name, r] : others) EXPECT_FALSE(Overlap(row, r)) << "the page buttons cover the " << name;
    auto* scroll = pages->_pages[i]->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The part of the strip the cards scroll in: the buttons may stand in the rest of it.
    RectTransform* viewport = scroll->viewport.Get();
    Rect strip = viewport ? viewport->GetScreenRect() : ScreenRect(*scroll);
    EXPECT_TRUE(Inside(strip, screen));
    EXPECT_FALSE(Overlap(row, strip));
    for (const auto& tab : pages->_pageButtons) EXPECT_GT(ScreenRect(*tab).width, 24.f) << "big enough to press";
    bool allFit = true;
    for (auto* card : cards) allFit = allFit && Inside(ScreenRect(*card), strip);
    EXPECT_EQ(scroll->Scrollable(0), !allFit);
    for (float end : {0.f, 1.f}) {
      scroll->SetNormalizedPosition({end, 0.f});
      EXPECT_TRUE(Inside(ScreenRect(*(end == 0.f ? cards.front() : cards.back())), strip));
    }
    scroll->SetNormalizedPosition({0.f, 0.f});
    Steps(1);
    if (scroll->Scrollable(0)) {
      ++scrolled;
      // A sideways drag from a card moves the row under the finger and spawns nothing.
      scroll->SetNormalizedPosition({1.f, 0.f});
      float range = ScreenRect(*cards.front()).x;
      scroll->SetNormalizedPosition({0.f, 0.f});
      Rect before = ScreenRect(*cards.front());
      range = before.x - range;  // how far the row can move at all
      float room = std::min(60.f, range - 1.f);
      glm::vec2 from = before.center();
      std::vector<std::pair<int, InputEvent>> e{{0, InputEvent::MouseMove(from)}, {1, InputEvent::MouseDown(from)}};
      for (int k = 1; k <= 6; ++k) e.push_back({1 + k, InputEvent::MouseMove(from + glm::vec2(-room * float(k) / 6.f, 4.f))});
      e.push_back({8, InputEvent::MouseUp(from + glm::vec2(-room, 4.f))});
      Play(e, 0);
      EXPECT_NEAR(ScreenRect(*cards.front()).x - before.x, -room, 1.5f) << "the row follows a sideways drag";
      EXPECT_TRUE(world->FindObjectsOfType<game::AnotherTag>().empty());
      scroll->StopMovement();
      scroll->SetNormalizedPosition({0.f, 0.f});
      Steps(1);
    }
    // On the screen: the open page's plate is the light one (seen at the top of each plate, above its picture).
    for (size_t t = 0; t < pages->_pageButtons.size(); ++t) {
      Rect tab = ScreenRect(*pages->_pageButtons[t]);
      Color32 c = app->renderer().ReadPixel(int(tab.center().x), int(tab.y + tab.height * 0.94f));
      int brightness = c.r + c.g + c.b;
      if (t == i) {
        EXPECT_GT(brightness, 600) << "tab " << t;
      } else {
        EXPECT_LT(brightness, 400) << "tab " << t;
      }
    }
    app->renderer().SaveScreenshot("CataloguePage_" + std::string(kPageNames[i]) + "_" + size + ".png");
  }
  if (param.size.x < param.size.y) {
    EXPECT_GE(scrolled, 4) << "upright, the longer pages scroll";
  }
  // A card whose item has no template yet says so once, not at every opening of its page.
  EXPECT_EQ(log.Count(LogLevel::Error), missingTemplates);
  for (const LogEntry& e : log.Entries()) {
    if (e.level == LogLevel::Error) {
      EXPECT_NE(e.text.find("no template is registered"), std::string::npos) << e.text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GameScenePagesOnScreens,
                         ::testing::Values(PageScreen{{1280, 592}, false}, PageScreen{{400, 800}, false}, PageScreen{{2400, 1080}, true},
                                           PageScreen{{360, 640}, true}, PageScreen{{300, 1200}, false}),
                         [](const auto& info) {
                           return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y) +
                                  (info.param.phone ? "_phone" : "");
                         });

TEST_F(GameScenePages, AReopenedPageReadsItsRecordsAgainAndAPressOnACardWithoutTemplateSpawnsNothing) {
  Open({1280, 592});
  game::CreateItem* screenHead = Card(game::BlocksNames::TVhead);
  ASSERT_NE(screenHead, nullptr);
  ASSERT_TRUE(screenHead->_isLock);
  // A gun whose template is missing from the resource store.
  world->resources().RegisterTemplate("Items/Guns/SCAR", nullptr);
  TapTab(1);
  EXPECT_FALSE(screenHead->gameObject().activeInHierarchy()) << "a hidden page's cards take no part";
  game::BlockHolder::Instance->OpenBlock(game::BlocksNames::TVhead);  // a prize won elsewhere
  EXPECT_TRUE(screenHead->_isLock);

  // The gun without its template: the press and drag log why, and nothing comes out.
  game::CreateItem* rifle = Card(game::BlocksNames::SCAR);
  ASSERT_NE(rifle, nullptr);
  ASSERT_FALSE(world->resources().LoadTemplate(rifle->_path));
  size_t objects = world->ObjectCount();
  log.Clear();
  DragOut(rifle);
  EXPECT_TRUE(log.Contains("Cannot spawn SCAR", LogLevel::Error));
  EXPECT_EQ(world->ObjectCount(), objects);
  EXPECT_TRUE(world->FindObjectsOfType<game::AnotherTag>().empty());
  EXPECT_TRUE(world->FindObjectOfType<game::CameraController>()) << "the camera is handed back";

  TapTab(0);
  EXPECT_FALSE(screenHead->_isLock) << "shown again, the card read the unlock";
  EXPECT_FALSE(world->Find("Item TVhead")->transform().Find("Lock")->gameObject().activeSelf());
}

TEST_F(GameScenePages, TheCleanUpButtonsRemoveTheRagdollsOrEverythingThatCameOutOfTheCatalogue) {
  Open({1280, 592});
  // A stand-in rifle where the catalogue looks for its template.
  world->resources().RegisterTemplate("Items/Guns/SCAR", MakeTemplate("Rifle", [](GameObject&) {}));
  Ref<GameObject> placed = world->CreateObject("Placed crate");  // not from the catalogue
  auto* physics = world->GetSystem<PhysicsWorld>();
  ASSERT_NE(physics, nullptr);
  const int bodies = physics->bodyCount(), joints = physics->jointCount();
  DragOut(Card(game::BlocksNames::Scientist), 260.f);
  DragOut(Card(game::BlocksNames::Stive), 320.f);
  TapTab(1);
  DragOut(Card(game::BlocksNames::SCAR), 280.f);
  ASSERT_EQ(world->FindObjectsOfType<game::MobTag>().size(), 2u);
  ASSERT_EQ(world->FindObjectsOfType<game::AnotherTag>().size(), 3u);
  Ref<GameObject> rifle = &world->FindObjectsOfType<game::AnotherTag>().back()->gameObject();
  ASSERT_EQ(rifle->name, "Rifle");
  ASSERT_GT(physics->bodyCount(), bodies + 10) << "the ragdolls' parts are in the physics";

  // One ragdoll hurt: its head torn loose, with its removal due two seconds later and its blood
  // still running when the clean-up comes.
  GameObject& scientist = world->FindObjectsOfType<game::MobTag>().front()->gameObject();
  auto* head = scientist.transform().Find("Head") ? scientist.transform().Find("Head")->gameObject().GetComponent<game::PlayerHP>() : nullptr;
  ASSERT_NE(head, nullptr);
  head->UpdateHP(-1000.f);
  Steps(2);

  size_t sounds = ButtonSounds();
  Tap(ScreenRect(*Named("Remove Ragdolls").GetComponent<Button>()).center());
  EXPECT_EQ(ButtonSounds(), sounds + 1);
  EXPECT_TRUE(world->FindObjectsOfType<game::MobTag>().empty());
  EXPECT_TRUE(rifle) << "the ragdolls' clean-up leaves the other items";
  EXPECT_EQ(Showing(), std::vector<int>{1}) << "the open page stays";

  Tap(ScreenRect(*Named("Remove Everything").GetComponent<Button>()).center());
  EXPECT_EQ(ButtonSounds(), sounds + 2);
  EXPECT_FALSE(rifle);
  EXPECT_TRUE(world->FindObjectsOfType<game::AnotherTag>().empty());
  EXPECT_TRUE(placed) << "what the catalogue did not spawn stays";
  EXPECT_EQ(physics->bodyCount(), bodies) << "no body of the removed items is left in the physics";
  EXPECT_EQ(physics->jointCount(), joints);
  Steps(180);  // past the torn head's removal time: nothing of it is left to fire
  EXPECT_EQ(physics->bodyCount(), bodies);
  EXPECT_EQ(OtherErrors(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// A second finger presses a clean-up button (or another page) while the first still drags a
// ragdoll out of the catalogue: the ragdoll goes, the first finger's gesture ends cleanly at its
// release, the camera and the row answer again, and the next drag spawns as before.
class GameScenePagesMidDrag : public GameScenePages, public ::testing::WithParamInterface<const char*> {};

TEST_P(GameScenePagesMidDrag, ASecondFingerPressWhileTheFirstDragsAnItemOutEndsEverythingOfTheItem) {
  const std::string button = GetParam();
  Open({400, 800}, true);
  game::CreateItem* builder = Card(game::BlocksNames::Stive);
  ASSERT_NE(builder, nullptr);
  auto* camera = world->FindObjectOfType<game::CameraController>();
  ASSERT_NE(camera, nullptr);
  ScrollRect* row = builder->_scrollRect.Get();
  ASSERT_NE(row, nullptr);

  glm::vec2 from = ScreenRect(*builder).center();
  std::vector<std::pair<int, InputEvent>> out{{0, InputEvent::FingerDown(0, from)}};
  for (int i = 1; i <= 6; ++i) out.push_back({i, InputEvent::FingerMove(0, from + glm::vec2(0.f, 50.f * float(i)))});
  Play(out, 2);
  ASSERT_EQ(world->FindObjectsOfType<game::MobTag>().size(), 1u) << "the ragdoll follows the first finger";
  Ref<GameObject> ragdoll = &world->FindObjectOfType<game::MobTag>()->gameObject();
  ASSERT_TRUE(builder->isDragging);
  ASSERT_FALSE(camera->enabled());
  ASSERT_FALSE(row->enabled());

  glm::vec2 press = ScreenRect(*Named(button).GetComponent<Button>()).center();
  Play({{0, InputEvent::FingerDown(1, press)}, {1, InputEvent::FingerUp(1, press)}}, 2);
  const bool cleanUp = button != "Open Guns";
  EXPECT_EQ(bool(ragdoll), !cleanUp);
  EXPECT_EQ(Showing(), std::vector<int>{cleanUp ? 0 : 1});

  // The first finger goes on moving, then lifts.
  glm::vec2 at = from + glm::vec2(0.f, 300.f);
  Play({{0, InputEvent::FingerMove(0, at + glm::vec2(40.f, 20.f))}, {1, InputEvent::FingerMove(0, at + glm::vec2(80.f, 0.f))},
        {2, InputEvent::FingerUp(0, at + glm::vec2(80.f, 0.f))}},
       4);
  EXPECT_FALSE(builder->isDragging);
  EXPECT_TRUE(camera->enabled());
  EXPECT_TRUE(row->enabled());
  EXPECT_EQ(builder->spawnedObject.Get(), cleanUp ? nullptr : ragdoll.Get()) << "what was removed reads as empty";
  EXPECT_EQ(OtherErrors(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  if (!cleanUp) TapTab(0);
  Play({{0, InputEvent::FingerDown(0, from)}, {1, InputEvent::FingerMove(0, from + glm::vec2(0.f, 150.f))},
        {2, InputEvent::FingerMove(0, from + glm::vec2(0.f, 300.f))}, {3, InputEvent::FingerUp(0, from + glm::vec2(0.f, 300.f))}});
  EXPECT_EQ(world->FindObjectsOfType<game::MobTag>().size(), cleanUp ? 1u : 2u) << "the next drag spawns as before";
  EXPECT_TRUE(camera->enabled());
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameScenePagesMidDrag, ::testing::Values("Remove Ragdolls", "Remove Everything", "Open Guns"),
                         [](const auto& info) {
                           std::string n = info.param;
                           std::erase(n, ' ');
                           return n;
                         });

TEST_F(GameScenePages, TheTutorialHandShowsOnlyOnThePageOfTheCardItPointsAt) {
  Open({1280, 592});
  Steps(60);
  auto* tuto = world->FindObjectOfType<game::TutoController>();
  ASSERT_NE(tuto, nullptr);
  ASSERT_TRUE(tuto->IsPlayingAnimation()) << "a first run shows the hand";
  Image* hand = tuto->_arrowImg.Get();
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->isActiveAndEnabled());
  for (size_t page : {3u, 5u}) {
    TapTab(page);
    EXPECT_FALSE(hand->isActiveAndEnabled()) << "page " << page << " does not show the card";
    EXPECT_TRUE(tuto->IsPlayingAnimation()) << "only hidden: the tutorial is not done";
  }
  TapTab(0);
  EXPECT_TRUE(hand->isActiveAndEnabled());
}
