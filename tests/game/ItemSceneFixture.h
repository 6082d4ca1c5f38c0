#pragma once
// The game scene as a player meets it, for the item kinds: a headless app on a temporary data
// folder (optionally on a chosen map and screen size), mouse presses, taps and drags in screen
// pixels, the catalogue's cards and pages, and items placed straight from their templates.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueTable.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/panels/OpenController.h"
#include "game/shop/CreateItem.h"
#include "game/shop/PageController.h"
#include "tests/support/TempDir.h"

namespace test {

/// `Base` is ::testing::Test, or ::testing::TestWithParam<...> for a table of cases.
template <class Base>
class SceneFixture : public Base {
 protected:
  void SetUp() override { Open(0); }
  void TearDown() override { Close(); }

  /// Opens the game scene on map `map` (every map unlocked) on a screen of `size` pixels (a fresh data folder each time).
  void Open(int map, glm::ivec2 size = {1280, 720}) {
    Close();
    dir = std::make_unique<TempDir>();
    // The three maps an advertisement unlocks are unlocked too: a locked one would start the first map.
    std::ofstream(dir->path() / "prefs.json") << "{\"MapIndex\": " << map << ", \"wasTuto\": 1, \"map8\": 1, \"map9\": 1, \"map10\": 1}";
    if (prepareFolder) prepareFolder(dir->path());
    eng::AppConfig c;
    c.headless = true;
    c.frames = 1'000'000;
    c.size = size;
    c.dataDir = dir->path();
    c.startScene = 1;
    app = std::make_unique<eng::App>(c);
    ASSERT_TRUE(app->Init(RegisterGame));
    world = &app->world();
    Step();
  }
  void Close() {
    if (app) app->Shutdown();
    app.reset();
    world = nullptr;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app->Step());
  }
  void StepSeconds(float s) { Step(int(s * 60.f + 0.5f)); }
  void Queue(const eng::InputEvent& e) { app->input().QueueEvent(e); }
  eng::Camera& cam() { return *eng::Camera::main(*world); }
  glm::vec2 ScreenOf(glm::vec2 w) { return glm::vec2(cam().WorldToScreenPoint(glm::vec3(w, 0.f))); }
  glm::vec2 WorldOf(glm::vec2 s) { return glm::vec2(cam().ScreenToWorldPoint(glm::vec3(s, 0.f))); }
  static glm::vec2 Centre(eng::GameObject& go) {
    eng::Rect r = eng::RectTransform::Of(go).GetScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  void Down(glm::vec2 p) {
    Queue(eng::InputEvent::MouseMove(p));
    Queue(eng::InputEvent::MouseDown(p));
    Step();
  }
  void Up(glm::vec2 p) {
    Queue(eng::InputEvent::MouseUp(p));
    Step();
  }
  void Tap(glm::vec2 p) {
    Down(p);
    Up(p);
  }
  /// Presses at from, moves to `to` over `moves` frames and, when release is set, lets go there.
  void Drag(glm::vec2 from, glm::vec2 to, int moves = 8, bool release = true) {
    Down(from);
    for (int i = 1; i <= moves; ++i) {
      Queue(eng::InputEvent::MouseMove(glm::mix(from, to, float(i) / float(moves))));
      Step();
    }
    if (release) Up(to);
  }
  void PressButton(eng::GameObject& widget) { Tap(Centre(widget)); }

  game::CreateItem* Card(game::BlocksNames name) {
    for (game::CreateItem* b : world->FindObjectsOfType<game::CreateItem>())
      if (b->_blockName == name) return b;
    return nullptr;
  }
  /// Shows the catalogue page whose cards are of this kind.
  void ShowPage(content::ItemKind kind) {
    auto* pages = world->FindObjectOfType<game::PageController>();
    ASSERT_NE(pages, nullptr);
    for (size_t i = 0; i < pages->_pages.size(); ++i) {
      eng::GameObject* page = pages->_pages[i].Get();
      game::CreateItem* card = page ? page->GetComponentInChildren<game::CreateItem>(true) : nullptr;
      if (card && content::FindCatalogueEntry(card->_blockName)->kind == kind) {
        Tap(Centre(pages->_pageButtons[i]->gameObject()));
        return;
      }
    }
    FAIL() << "no catalogue page of that kind";
  }
  /// Drags a card of the shown page out to a world point and lets go; the spawned item.
  eng::GameObject* SpawnFromCard(game::BlocksNames name, glm::vec2 at) {
    game::CreateItem* card = Card(name);
    if (!card) return nullptr;
    Drag(Centre(card->gameObject()), ScreenOf(at));
    return card->spawnedObject.Get();
  }
  /// An item straight from its template at a world point.
  eng::GameObject* Place(game::BlocksNames name, glm::vec2 at) {
    auto t = world->resources().LoadTemplate(std::string(content::FindCatalogueEntry(name)->templatePath));
    return t ? world->Instantiate(t, glm::vec3(at, 0.f)) : nullptr;
  }
  game::OpenController& switcher() { return *world->FindObjectOfType<game::OpenController>(); }
  /// Keeps the frame as a picture to look at.
  void Shot(const std::string& name) { EXPECT_TRUE(app->renderer().SaveScreenshot(name)); }

  /// The turn the player sees (the body follows it at the next physics step).
  static float Angle(eng::GameObject& go) { return eng::EulerFromQuat(go.transform().rotation()).z; }
  /// The difference of two angles in degrees, folded into [0, 180].
  static float AngleApart(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.f);
    return std::min(d, 360.f - d);
  }

  /// Called with each fresh data folder before the game starts on it (a player's mods, say).
  std::function<void(const std::filesystem::path&)> prepareFolder;
  std::unique_ptr<TempDir> dir;
  eng::LogCapture log;
  std::unique_ptr<eng::App> app;
  eng::World* world = nullptr;
};

class ItemScene : public SceneFixture<::testing::Test> {};

}  // namespace test
