// The game scene's interface on screens of every shape, upright and sideways, and after the
// screen changes size: nothing covers anything else or leaves the screen (the control panels and
// the ragdoll panel open), the catalogue row
// scrolls when its cards do not fit, and a sideways drag from a card scrolls it while a drag up
// out of the row still spawns the item; at the start view of every map the ground, where dropped
// items come to rest, shows above the interface all along the screen.
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/core/Preferences.h"
#include "engine/physics/Physics.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ads/sdk/AdsOverlayView.h"
#include "game/camera/CameraController.h"
#include "game/crystals/CrystalTextController.h"
#include "game/offers/PopupOfferSystem.h"
#include "game/panels/OpenController.h"
#include "game/shop/CreateItem.h"
#include "game/shop/MobTag.h"
#include "game/shop/PageController.h"
#include "game/world/MapLoader.h"
#include "content/maps/MapTable.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {

AppConfig Headless(const std::filesystem::path& dataDir, glm::ivec2 size) {
  AppConfig c;
  c.headless = true;
  c.startScene = 1;  // the game scene, not the menu
  c.frames = 1'000'000;  // the test steps the frames itself
  c.size = size;
  c.dataDir = dataDir;
  return c;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f && b.y < a.y + a.height - 0.5f;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

std::string Show(const Rect& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.width)) + " x " +
         std::to_string(int(r.height)) + ")";
}

struct Hud {
  std::vector<std::pair<std::string, Rect>> parts;  // what must neither overlap nor leave the screen
  ScrollRect* row = nullptr;
  std::vector<game::CreateItem*> cards;
};

// Where the row's cards show and scroll: its viewport.
Rect RowRect(ScrollRect* row) {
  RectTransform* viewport = row->viewport.Get();
  return (viewport ? viewport : row->gameObject().GetComponent<RectTransform>())->GetScreenRect();
}

Hud Read(World& world) {
  Hud h;
  if (auto* ads = world.FindObjectOfType<game::AdsOverlayView>())
    for (const Rect& r : ads->BannerScreenRects()) h.parts.push_back({"banner", r});
  if (auto* label = world.FindObjectOfType<game::CrystalTextController>())
    h.parts.push_back({"crystal label", label->transform().parent()->gameObject().GetComponent<RectTransform>()->GetScreenRect()});
  if (GameObject* menu = world.Find("Menu Button")) h.parts.push_back({"menu button", menu->GetComponent<RectTransform>()->GetScreenRect()});
  h.row = world.FindObjectOfType<ScrollRect>();
  if (h.row) h.parts.push_back({"catalogue row", RowRect(h.row)});
  if (auto* pages = world.FindObjectOfType<game::PageController>())
    h.parts.push_back({"page buttons", pages->gameObject().GetComponent<RectTransform>()->GetScreenRect()});
  auto* camera = world.FindObjectOfType<game::CameraController>();
  if (Slider* zoom = camera ? camera->zoomSlider.Get() : nullptr; zoom && zoom->gameObject().activeInHierarchy())
    h.parts.push_back({"zoom slider", zoom->gameObject().GetComponent<RectTransform>()->GetScreenRect()});
  // The control panels' area.
  if (GameObject* panels = world.Find("Panel Area"))
    h.parts.push_back({"control panels", panels->GetComponent<RectTransform>()->GetScreenRect()});
  // The popup offer, while it shows.
  if (auto* offers = world.FindObjectOfType<game::PopupOfferSystem>(); offers && offers->IsShown())
    h.parts.push_back({"popup offer", offers->popupUI->GetComponent<RectTransform>()->GetScreenRect()});
  h.cards = world.FindObjectsOfType<game::CreateItem>();
  return h;
}

Rect CardRect(game::CreateItem* card) { return card->gameObject().GetComponent<RectTransform>()->GetScreenRect(); }

struct LayoutCase {
  glm::ivec2 screen;
  glm::ivec2 startedAt;  // the size the game opened at before the screen changed to `screen` (0: none)
  bool phone;            // a touch device, which shows the zoom slider
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.screen.x << "x" << c.screen.y << (c.startedAt.x > 0 ? " after " + std::to_string(c.startedAt.x) + "x" + std::to_string(c.startedAt.y) : "")
      << (c.phone ? " on a phone" : "");
}

class GameSceneLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GameSceneLayout, NothingOverlapsOrLeavesTheScreenAndEveryCardCanBeScrolledIntoView) {
  const LayoutCase& c = GetParam();
  test::TempDir dir;
  LogCapture log;
  App app(Headless(dir.path(), c.startedAt.x > 0 ? c.startedAt : c.screen));
  ASSERT_TRUE(app.Init(RegisterGame));
  app.input().SetMobilePlatformOverride(c.phone);
  app.Step();
  app.Step();
  if (c.startedAt.x > 0) {
    app.renderer().Resize(c.screen.x, c.screen.y);
    app.Step();
  }
  app.Step();
  World& world = app.world();
  ASSERT_EQ(Screen::Size(world), glm::vec2(c.screen));
  Rect screen(0, 0, float(c.screen.x), float(c.screen.y));

  // With the ragdoll panel open and a popup offer showing, as a player may have them.
  world.FindObjectOfType<game::OpenController>()->OpenPlayerCont();
  world.FindObjectOfType<game::PopupOfferSystem>()->ShowOffer();
  app.Step();
  Hud h = Read(world);
  ASSERT_GE(h.parts.size(), 7u) << "banner, crystal label, menu button, catalogue row, page buttons, control panels and popup offer";
  ASSERT_EQ(h.parts.size(), c.phone ? 8u : 7u);
  for (size_t i = 0; i < h.parts.size(); ++i) {
    EXPECT_TRUE(Inside(h.parts[i].second, screen)) << h.parts[i].first << " " << Show(h.parts[i].second) << " leaves the screen";
    for (size_t j = i + 1; j < h.parts.size(); ++j)
      EXPECT_FALSE(Overlap(h.parts[i].second, h.parts[j].second))
          << h.parts[i].first << " " << Show(h.parts[i].second) << " covers " << h.parts[j].first << " " << Show(h.parts[j].second);
  }

  ASSERT_NE(h.row, nullptr);
  ASSERT_EQ(h.cards.size(), 6u);
  Rect rowRect = RowRect(h.row);
  bool allFit = true;
  for (auto* card : h.cards) allFit = allFit && Inside(CardRect(card), rowRect);
  EXPECT_EQ(h.row->Scrollable(0), !allFit) << "the row scrolls exactly when some card does not fit";
  for (float end : {0.f, 1.f}) {
    h.row->SetNormalizedPosition({end, 0.f});
    game::CreateItem* card = end == 0.f ? h.cards.front() : h.cards.back();
    EXPECT_TRUE(Inside(CardRect(card), rowRect)) << "card " << card->gameObject().name << " " << Show(CardRect(card))
                                                 << " cannot be brought into the row " << Show(rowRect);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

const LayoutCase kScreens[] = {
    {{1280, 592}, {0, 0}, false}, {{400, 800}, {0, 0}, false},  {{800, 480}, {0, 0}, false},  {{2400, 1080}, {0, 0}, true},
    {{1080, 2400}, {0, 0}, true}, {{360, 640}, {0, 0}, true},   {{400, 800}, {1280, 592}, false}, {{1920, 1080}, {400, 800}, false},
};

std::string ScreenName(const LayoutCase& c) {
  std::string name = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
  if (c.startedAt.x > 0) name += "_after_" + std::to_string(c.startedAt.x) + "x" + std::to_string(c.startedAt.y);
  return name + (c.phone ? "_phone" : "");
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneLayout, ::testing::ValuesIn(kScreens), [](const auto& info) { return ScreenName(info.param); });

// The start view of a map on a screen: along every column of pixels, the first thing a falling
// item meets from the top of the view (the ground, a platform, a bridge or the water it floats
// on) shows on the screen and is covered by no interface element, nor is the room just above it
// where a ragdoll lies; and so it stays while the ragdoll's or the gun's control panel is open.
bool RestsOn(const std::vector<Collider2D*>& here) {
  // The map's fixed ground and platforms, and the water items float on; not its turning parts,
  // nor what hangs, swings or floats in it.
  for (Collider2D* c : here) {
    if (c->isTrigger()) {
      if (c->gameObject().tag == "Water") return true;
      continue;
    }
    if (!c->attachedRigidbody() || c->attachedRigidbody()->bodyType() == RigidbodyType2D::Static) return true;
  }
  return false;
}

class GameSceneGround : public ::testing::TestWithParam<std::tuple<LayoutCase, int>> {};

TEST_P(GameSceneGround, TheGroundShowsAboveTheInterfaceAllAlongTheStartView) {
  const auto& [c, map] = GetParam();
  test::TempDir dir;
  {
    Preferences prefs(dir.path() / "prefs.json");
    prefs.SetInt("MapIndex", map);
    for (const char* unlock : {"map8", "map9", "map10"}) prefs.SetInt(unlock, 0);  // maps 7 to 9 were unlocked
    ASSERT_TRUE(prefs.Flush());
  }
  LogCapture log;
  App app(Headless(dir.path(), c.startedAt.x > 0 ? c.startedAt : c.screen));
  ASSERT_TRUE(app.Init(RegisterGame));
  app.input().SetMobilePlatformOverride(c.phone);
  app.Step();
  app.Step();
  if (c.startedAt.x > 0) {
    app.renderer().Resize(c.screen.x, c.screen.y);
    app.Step();
  }
  app.Step();
  World& world = app.world();
  ASSERT_EQ(Screen::Size(world), glm::vec2(c.screen));
  ASSERT_EQ(world.FindObjectOfType<game::MapLoader>()->mapIndex, map);
  Camera* camera = Camera::main(world);
  auto* physics = world.GetSystem<PhysicsWorld>();
  ASSERT_TRUE(camera && physics);

  // What stands along the bottom of the screen at the start, where the ground lies: the catalogue
  // strip, its row and its buttons (the control panels and the offers open later; the corner
  // labels, the banner and the zoom slider stand high, over the sky, roofs and platforms).
  std::vector<std::pair<std::string, Rect>> shown;
  Hud hud = Read(world);
  if (GameObject* strip = world.Find("Catalogue")) hud.parts.push_back({"catalogue strip", strip->GetComponent<RectTransform>()->GetScreenRect()});
  for (const auto& part : hud.parts)
    if (part.first != "control panels" && part.first != "popup offer" && part.second.center().y < float(c.screen.y) * 0.5f)
      shown.push_back(part);
  ASSERT_GE(shown.size(), 3u) << "the catalogue strip, its row and its buttons";

  const float h = float(c.screen.y);
  constexpr float kLyingRagdoll = 0.6f;  // world units a ragdoll lying on its back stands up from the ground
  // Every column where one of `over` covers the ground or the room just above it.
  auto hiddenBy = [&](const std::vector<std::pair<std::string, Rect>>& over) {
    std::vector<std::string> hidden;
    for (float x = 0.5f; x < float(c.screen.x); x += 8.f) {
      glm::vec3 top = camera->ScreenToWorldPoint({x, h - 0.5f, 0.f});
      glm::vec3 bottom = camera->ScreenToWorldPoint({x, 0.f, 0.f});
      std::optional<float> ground;
      for (float y = top.y; y >= bottom.y; y -= 0.02f)
        if (RestsOn(physics->OverlapPointAll({top.x, y}, Layers::kDefaultQueryMask, true))) {
          ground = y;
          break;
        }
      if (!ground) {
        hidden.push_back("no ground on the screen at x = " + std::to_string(int(x)));
        continue;
      }
      float at = camera->WorldToScreenPoint({top.x, *ground, 0.f}).y;
      float above = camera->WorldToScreenPoint({top.x, *ground + kLyingRagdoll, 0.f}).y;
      for (const auto& [name, r] : over)
        if (x >= r.x && x <= r.x + r.width && above >= r.y && at <= r.y + r.height)
          hidden.push_back("the " + name + " " + Show(r) + " covers the ground at (" + std::to_string(int(x)) + ", " +
                           std::to_string(int(at)) + ")");
    }
    return hidden;
  };
  std::vector<std::string> hidden = hiddenBy(shown);
  EXPECT_TRUE(hidden.empty()) << hidden.size() << " columns hidden, the first: " << (hidden.empty() ? "" : hidden.front())
                              << "; the last: " << (hidden.empty() ? "" : hidden.back());

  // A control panel open, as it is while a player works on the ragdoll or the gun they picked up
  // from the ground: the ground stays in sight beside or below it.
  auto* switcher = world.FindObjectOfType<game::OpenController>();
  ASSERT_NE(switcher, nullptr);
  for (const char* which : {"Ragdoll Panel", "Gun Panel"}) {
    if (std::string(which) == "Ragdoll Panel")
      switcher->OpenPlayerCont();
    else
      switcher->OpenGunsController();
    app.Step();
    GameObject* panel = world.Find(which);
    ASSERT_TRUE(panel && panel->activeInHierarchy()) << which << " opens";
    Hud open = Read(world);
    std::vector<std::pair<std::string, Rect>> over = shown;
    for (const auto& part : open.parts)
      if (part.first == "control panels") over.push_back(part);
    over.push_back({which, panel->GetComponent<RectTransform>()->GetScreenRect()});
    ASSERT_EQ(over.size(), shown.size() + 2) << "the control panels' area and the open panel";
    std::vector<std::string> covered = hiddenBy(over);
    EXPECT_TRUE(covered.empty()) << "with the " << which << " open, " << covered.size() << " columns hidden, the first: "
                                 << (covered.empty() ? "" : covered.front()) << "; the last: " << (covered.empty() ? "" : covered.back());
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(MapsAndScreens, GameSceneGround, ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Range(0, content::MapCount())),
                         [](const auto& info) { return ScreenName(std::get<0>(info.param)) + "_map" + std::to_string(std::get<1>(info.param)); });

// On an upright phone-sized window the row does not fit: a drag along it from a card moves the
// row and spawns nothing, a drag up out of the same card spawns the item and leaves the row still.
class CatalogueRowDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<App>(Headless(dir.path(), {400, 800}));
    ASSERT_TRUE(app->Init(RegisterGame));
    app->Step();
    app->Step();
    for (auto* card : app->world().FindObjectsOfType<game::CreateItem>())
      if (card->_blockName == game::BlocksNames::Stive) builder = card;
    ASSERT_NE(builder, nullptr);
    ASSERT_FALSE(builder->_isLock) << "the builder is free from the start";
    row = app->world().FindObjectOfType<ScrollRect>();
    ASSERT_TRUE(row && row->Scrollable(0));
  }
  // Presses the card's centre, moves by `way` in ten steps, lets go, and lets the frames run.
  void Drag(glm::vec2 way) {
    glm::vec2 from = CardRect(builder).center();
    long f = app->world().time().frameCount + 1;
    InputScript s;
    s.events.push_back({f, InputEvent::MouseMove(from)});
    s.events.push_back({f + 1, InputEvent::MouseDown(from)});
    for (int i = 1; i <= 10; ++i) s.events.push_back({f + 1 + i, InputEvent::MouseMove(from + way * (float(i) / 10.f))});
    s.events.push_back({f + 12, InputEvent::MouseUp(from + way)});
    app->InjectScript(s);
    // Frames run from this frame on; the last move is applied at the start of frame f + 11.
    for (int i = 0; i < 13; ++i) app->Step();
    cardAtRelease = CardRect(builder).x;
    for (int i = 0; i < 30; ++i) app->Step();
  }
  test::TempDir dir;
  LogCapture log;
  std::unique_ptr<App> app;
  game::CreateItem* builder = nullptr;
  ScrollRect* row = nullptr;
  float cardAtRelease = 0.f;
};

TEST_F(CatalogueRowDrag, ASidewaysDragFromACardScrollsTheRowAndSpawnsNothing) {
  float before = CardRect(builder).x;
  // The row is about 77 pixels wider than the screen here.
  Drag({-60.f, 8.f});
  EXPECT_NEAR(cardAtRelease - before, -60.f, 1.f) << "the card moved with the finger";
  EXPECT_TRUE(app->world().FindObjectsOfType<game::MobTag>().empty());
  EXPECT_EQ(builder->_howMuchWasSpawn, 0);
}

TEST_F(CatalogueRowDrag, ADragUpOutOfACardStillSpawnsTheItemAndTheRowStaysPut) {
  float before = CardRect(builder).x;
  Drag({-30.f, 300.f});
  EXPECT_FLOAT_EQ(CardRect(builder).x, before);
  EXPECT_EQ(app->world().FindObjectsOfType<game::MobTag>().size(), 1u);
  EXPECT_TRUE(row->enabled()) << "the row scrolls again after the release";
}

// Full screen on a system that never carries it out (an X server without a window manager):
// after F11 the catalogue is laid out for the screen the window really covers, and a drag that
// starts on a card, at window coordinates as SDL sends them, spawns the item.
TEST(GameSceneWindow, AfterFullScreenThatNothingCarriedOutADragFromACardSpawnsTheItem) {
  test::TempDir dir;
  LogCapture log;
  AppConfig c = Headless(dir.path(), {640, 360});
  c.headless = false;  // a window on SDL's off-screen video driver
  App app(c);
  ASSERT_TRUE(app.Init(RegisterGame));
  ASSERT_NE(app.window(), nullptr);
  glm::ivec2 windowed{0};
  app.windowFit().Attach(app.window(), [&windowed](SDL_Window* w) -> std::optional<glm::ivec2> {
    glm::ivec2 now(0);
    SDL_GetWindowSize(w, &now.x, &now.y);
    if ((SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) == 0) windowed = now;
    return windowed;
  });
  app.Step();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&key);
  for (int i = 0; i < WindowFit::kSettleFrames + 4; ++i) app.Step();
  SDL_Rect display;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  EXPECT_TRUE(app.windowFit().borderlessFullscreen()) << "the refused request was replaced";
  ASSERT_EQ(Screen::Size(app.world()), glm::vec2(display.w, display.h));

  game::CreateItem* first = app.world().FindObjectsOfType<game::CreateItem>().front();
  Rect card = CardRect(first);
  Rect screen(0, 0, float(display.w), float(display.h));
  ASSERT_TRUE(Inside(card, screen)) << "the card " << Show(card) << " is on the screen";
  // SDL's mouse rows count from the top of the window.
  auto mouse = [&](Uint32 type, glm::vec2 p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = int(p.x);
      e.motion.y = display.h - 1 - int(p.y);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = int(p.x);
      e.button.y = display.h - 1 - int(p.y);
    }
    SDL_PushEvent(&e);
  };
  glm::vec2 at = card.center();
  mouse(SDL_MOUSEBUTTONDOWN, at);
  app.Step();
  for (int i = 1; i <= 8; ++i) {
    mouse(SDL_MOUSEMOTION, at + glm::vec2(0.f, 40.f * float(i)));
    app.Step();
  }
  EXPECT_EQ(app.world().FindObjectsOfType<game::MobTag>().size(), 1u) << "the drag from the card spawned its ragdoll";
  mouse(SDL_MOUSEBUTTONUP, at + glm::vec2(0.f, 320.f));
  app.Step();
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
