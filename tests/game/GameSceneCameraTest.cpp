// The game scene's camera as the player feels it: a drag on the sky carries the world with the
// finger, the first view leaves room to zoom both ways, and wherever the camera may go at any zoom
// the frame shows ground and sky, never the end of the ground or untextured earth.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/maps/MapRows.h"
#include "engine/core/Log.h"
#include "content/scenes/GameHudLayout.h"
#include "content/scenes/GameScene.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/GameEntry.h"
#include "engine/render/Render.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/camera/CameraController.h"
#include "tests/support/TempDir.h"

using namespace eng;

namespace {

AppConfig Headless(const std::filesystem::path& dataDir, glm::ivec2 size, long frames) {
  AppConfig c;
  c.headless = true;
  c.startScene = 1;  // the game scene, not the menu
  c.frames = frames > 0 ? frames : 1'000'000;  // 0: the test steps the frames itself
  c.size = size;
  c.dataDir = dataDir;
  return c;
}

struct Scene {
  Camera* cam = nullptr;
  game::CameraController* controller = nullptr;
};

Scene Find(World& world) {
  Scene s;
  s.cam = Camera::main(world);
  s.controller = world.FindObjectOfType<game::CameraController>();
  return s;
}

Rect SpriteBounds(World& world, const std::string& name) {
  GameObject* go = world.Find(name);
  if (!go || !go->GetComponent<SpriteRenderer>()) return Rect(0, 0, 0, 0);
  return go->GetComponent<SpriteRenderer>()->worldBounds();
}

}  // namespace

// The game opens at one size; the screen may change before the drag (a window made full screen).
struct PanCase {
  glm::ivec2 opened, dragged;
};

void PrintTo(const PanCase& c, std::ostream* os) { *os << "opened " << c.opened.x << "x" << c.opened.y << ", dragged at " << c.dragged.x << "x" << c.dragged.y; }

class GameScenePan : public ::testing::TestWithParam<PanCase> {};

TEST_P(GameScenePan, ADragOnTheSkyCarriesTheWorldWithTheFingerAtTheStartZoom) {
  test::TempDir dir;
  LogCapture log;
  App app(Headless(dir.path(), GetParam().opened, 0));
  ASSERT_TRUE(app.Init(RegisterGame));
  app.Step();
  glm::ivec2 size = GetParam().dragged;
  if (size != GetParam().opened) app.renderer().Resize(size.x, size.y);
  Scene s = Find(app.world());
  ASSERT_TRUE(s.cam && s.controller);
  // 600 pixels to the left in 30 frames of 1/60 s, from a point of empty sky (halfway up: higher on
  // the right, an upright screen has the column of time, sandbox and joining buttons).
  const glm::vec2 start{float(size.x) * 0.75f, float(size.y) * 0.5f};
  InputScript script;
  script.events.push_back({5, InputEvent::MouseMove(start)});
  script.events.push_back({6, InputEvent::MouseDown(start)});
  for (int i = 1; i <= 30; ++i) script.events.push_back({6 + i, InputEvent::MouseMove(start - glm::vec2(20.f * float(i), 0.f))});
  app.InjectScript(script);
  for (int i = 1; i < 6; ++i) app.Step();
  glm::vec3 grabbed = s.cam->ScreenToWorldPoint(glm::vec3(start, 0.f));
  for (int i = 0; i < 31; ++i) app.Step();
  ASSERT_TRUE(s.controller->isDragging) << "the press on the sky started a pan";
  glm::vec3 underFinger = s.cam->WorldToScreenPoint(grabbed);
  float moved = start.x - underFinger.x;
  EXPECT_NEAR(moved, 600.f, 90.f) << "the grabbed point of the world moved " << moved << " pixels for a 600 pixel drag";
  EXPECT_NEAR(underFinger.y, start.y, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameScenePan,
                         ::testing::Values(PanCase{{1280, 592}, {1280, 592}}, PanCase{{1280, 592}, {1920, 1080}}, PanCase{{400, 800}, {400, 800}}),
                         [](const auto& info) {
                           const PanCase& c = info.param;
                           return std::to_string(c.opened.x) + "x" + std::to_string(c.opened.y) + "_to_" + std::to_string(c.dragged.x) + "x" +
                                  std::to_string(c.dragged.y);
                         });

TEST(GameSceneCamera, TheStartZoomLeavesRoomToZoomInAndOut) {
  const content::MapSpec& map = content::Maps()[0];
  EXPECT_GE(map.cameraSize / map.minZoom, 1.5f) << "room to zoom in";
  EXPECT_GE(map.maxZoom / map.cameraSize, 1.5f) << "room to zoom out";

  test::TempDir dir;
  LogCapture log;
  App app(Headless(dir.path(), {1280, 592}, 0));
  ASSERT_TRUE(app.Init(RegisterGame));
  app.Step();
  for (int i = 0; i < 5; ++i) app.Step();  // the banner is up: the view is laid out below it
  Scene s = Find(app.world());
  ASSERT_TRUE(s.cam && s.controller);
  // The screen's own zooms: the view starts closer than the row says, with room both ways.
  const float start = s.cam->orthographicSize;
  EXPECT_GE(start / s.controller->minZoom, 1.5f) << "room to zoom in on this screen";
  EXPECT_GE(s.controller->maxZoom / start, 1.5f) << "room to zoom out on this screen";
  EXPECT_LE(s.controller->maxZoom, map.maxZoom) << "never farther than the map is built to be seen";
  // One wheel notch each way changes the view.
  s.controller->Zoom(-1.f);
  EXPECT_LT(s.cam->orthographicSize, start);
  s.controller->Zoom(2.f);
  EXPECT_GT(s.cam->orthographicSize, start);
}

// Every screen shape, at the nearest and the farthest zoom, with the camera at each corner of its
// bounds: sky and ground together cover the whole view, the ground's box lies under all of the
// ground that shows, and the earth below the grass is the tiled picture.
struct CoverCase {
  glm::ivec2 screen;
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.screen.x << "x" << c.screen.y; }

class GameSceneCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(GameSceneCover, GroundAndSkyCoverEveryViewTheCameraCanShow) {
  test::TempDir dir;
  LogCapture log;
  glm::ivec2 size = GetParam().screen;
  App app(Headless(dir.path(), size, 0));
  ASSERT_TRUE(app.Init(RegisterGame));
  app.Step();
  World& world = app.world();
  Scene s = Find(world);
  ASSERT_TRUE(s.cam && s.controller);
  GameObject* ground = world.Find("Ground");
  ASSERT_NE(ground, nullptr);
  auto* box = ground->GetComponent<BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  float groundLeft = ground->transform().position().x - box->size().x * 0.5f;
  float groundRight = ground->transform().position().x + box->size().x * 0.5f;

  const Rect b = s.controller->cameraBounds;
  const glm::vec2 corners[] = {{b.x, b.y}, {b.x + b.width, b.y}, {b.x, b.y + b.height}, {b.x + b.width, b.y + b.height}};
  for (float zoom : {s.controller->minZoom, s.controller->maxZoom})
    for (glm::vec2 at : corners) {
      SCOPED_TRACE(testing::Message() << "zoom " << zoom << " at " << at.x << ", " << at.y);
      s.cam->orthographicSize = zoom;
      s.cam->transform().SetPosition({at.x, at.y, -10.f});
      app.Step();
      glm::vec4 view = s.cam->VisibleWorldBox();
      Rect sky = SpriteBounds(world, "Sky"), edge = SpriteBounds(world, "GroundTop"), earth = SpriteBounds(world, "Dirt");
      EXPECT_TRUE(sky.Contains({view.x, view.y}) && sky.Contains({view.z, view.w})) << "the sky fills the view";
      for (const Rect& r : {edge, earth}) {
        EXPECT_LE(r.x, view.x);
        EXPECT_GE(r.x + r.width, view.z);
      }
      EXPECT_NEAR(earth.y + earth.height, edge.y, 1e-4f) << "the earth starts where the grass edge ends";
      EXPECT_LE(earth.y, view.y) << "the earth reaches below the view";
      EXPECT_LE(groundLeft, view.x) << "no ground is drawn where there is no ground to stand on";
      EXPECT_GE(groundRight, view.z);
    }

  // A blast's camera shake moves the camera after the backdrop has followed it: at the nearest
  // zoom, every shaken frame still has sky behind the whole view.
  s.cam->orthographicSize = s.controller->minZoom;
  s.cam->transform().SetPosition({b.x + b.width * 0.5f, b.y + b.height * 0.5f, -10.f});
  app.Step();
  s.controller->TriggerExplosionShake();
  for (int f = 0; f < 30; ++f) {
    app.Step();
    glm::vec4 view = s.cam->VisibleWorldBox();
    Rect sky = SpriteBounds(world, "Sky");
    EXPECT_TRUE(sky.Contains({view.x, view.y}) && sky.Contains({view.z, view.w})) << "shaken frame " << f;
  }
  s.controller->StopAllRoutines();

  // What the frame shows at the farthest zoom at the left edge of the bounds, lowered until the
  // earth shows between the catalogue and the top of the view (the lowest the bounds allow hides
  // it under the catalogue on a low screen): a row of pixels just under the grass, edge to edge,
  // is earth (red over blue, unlike the sky) and textured.
  s.cam->orthographicSize = s.controller->maxZoom;
  const Rect view = s.cam->pixelRect();
  float covered = 0.f;  // the catalogue's top edge at the left quarter of the screen
  while (covered < view.y + view.height && !Canvas::RaycastAll(world, {float(size.x) * 0.25f, covered + 0.5f}).empty()) covered += 1.f;
  const float wanted = (std::max(covered, view.y) + view.y + view.height) * 0.5f;
  s.cam->transform().SetPosition({b.x, std::min(b.y, -1.6f + (view.center().y - wanted) / s.cam->PixelsPerUnit()), -10.f});
  app.Step();
  int row = int(s.cam->WorldToScreenPoint({0.f, -1.6f, 0.f}).y);
  ASSERT_GT(row, 0);
  std::set<uint32_t> colours;
  int notEarth = 0;
  int looked = 0;
  for (int x = 0; x < size.x; x += 2) {
    if (!Canvas::RaycastAll(world, {float(x) + 0.5f, float(row) + 0.5f}).empty()) continue;  // the interface covers it
    ++looked;
    Color32 c = app.renderer().ReadPixel(x, row);
    notEarth += !(c.r > c.b + 20);
    colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
  }
  EXPECT_GT(looked, size.x / 4) << "most of the row shows the world";
  EXPECT_EQ(notEarth, 0) << "row " << row << " shows something else than earth";
  EXPECT_GT(colours.size(), 12u) << "the earth is the tiled picture, not one flat colour";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneCover,
                         ::testing::Values(CoverCase{{1280, 592}}, CoverCase{{400, 800}}, CoverCase{{800, 480}},
                                           CoverCase{{2400, 1080}}, CoverCase{{3000, 400}}),
                         [](const auto& info) {
                           return std::to_string(info.param.screen.x) + "x" + std::to_string(info.param.screen.y);
                         });

// The screen turns or is resized after the player zoomed (or not): the ground the view rested on
// rests on the catalogue's top edge again, and the zoom keeps within the new screen's limits.
struct TurnCase {
  glm::ivec2 before, after;
  float notches;  // wheel notches before the turn (negative: closer), 0 for none
  float spread = 0.f;  // then pixels two fingers on the sky spread apart (negative: pinched together)
};

void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.before.x << "x" << c.before.y << " to " << c.after.x << "x" << c.after.y << " after " << c.notches << " notches and a "
      << c.spread << " pixel spread";
}

class GameSceneTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(GameSceneTurn, TheGroundRestsOnTheCatalogueAfterTheScreenChanges) {
  const TurnCase& c = GetParam();
  test::TempDir dir;
  LogCapture log;
  App app(Headless(dir.path(), c.before, 0));
  ASSERT_TRUE(app.Init(RegisterGame));
  long frame = 0;  // frames stepped: scripted events name the frame they start
  auto step = [&](int n) {
    for (int i = 0; i < n; ++i, ++frame) app.Step();
  };
  step(6);  // the banner is up: the view is laid out below it
  Scene s = Find(app.world());
  ASSERT_TRUE(s.cam && s.controller && s.controller->groundLevel);
  const float ground = *s.controller->groundLevel;
  auto groundRow = [&] { return s.cam->WorldToScreenPoint({0.f, ground, 0.f}).y; };
  ASSERT_NEAR(groundRow(), s.controller->floorRow, 1.f) << "the start view rests on the ground";

  const float startSize = s.cam->orthographicSize;
  if (c.notches != 0.f) {
    // A wheel turn about a point of the sky, as the mouse leaves it.
    InputScript script;
    const glm::vec2 at{float(c.before.x) * 0.6f, float(c.before.y) * 0.6f};
    script.events.push_back({frame + 1, InputEvent::MouseMove(at)});
    script.events.push_back({frame + 2, InputEvent::Wheel(c.notches)});
    app.InjectScript(script);
    step(4);
    ASSERT_NE(s.cam->orthographicSize, startSize) << "the wheel zoomed";
  }
  if (c.spread != 0.f) {
    // Two fingers on the sky, moved apart (or together) over ten frames, then lifted.
    const float zoomed = s.cam->orthographicSize;
    const glm::vec2 mid{float(c.before.x) * 0.5f, float(c.before.y) * 0.6f};
    const glm::vec2 half{float(c.before.x) * 0.15f, 0.f};
    InputScript script;
    script.events.push_back({frame + 1, InputEvent::FingerDown(0, mid - half)});
    script.events.push_back({frame + 1, InputEvent::FingerDown(1, mid + half)});
    for (int i = 1; i <= 10; ++i) {
      const glm::vec2 by{c.spread * 0.5f * float(i) / 10.f, 0.f};
      script.events.push_back({frame + 1 + i, InputEvent::FingerMove(0, mid - half - by)});
      script.events.push_back({frame + 1 + i, InputEvent::FingerMove(1, mid + half + by)});
    }
    const glm::vec2 end{c.spread * 0.5f, 0.f};
    script.events.push_back({frame + 12, InputEvent::FingerUp(0, mid - half - end)});
    script.events.push_back({frame + 12, InputEvent::FingerUp(1, mid + half + end)});
    app.InjectScript(script);
    step(15);
    ASSERT_NE(s.cam->orthographicSize, zoomed) << "the pinch zoomed";
  }
  const float zoomedRow = groundRow();
  ASSERT_GE(zoomedRow, s.controller->floorRow - 1.f) << "the zoom kept the ground in sight";

  app.renderer().Resize(c.after.x, c.after.y);
  step(3);

  const float floor = s.controller->floorRow;
  EXPECT_GE(groundRow(), floor - 1.f) << "the ground slid under the catalogue (its edge at row " << floor << ")";
  EXPECT_LE(groundRow(), floor + 1.f) << "the ground floats above the catalogue's edge at row " << floor;
  const float size = s.cam->orthographicSize;
  EXPECT_GE(size, s.controller->minZoom - 1e-4f);
  EXPECT_LE(size, s.controller->maxZoom + 1e-4f);
  // The limits are the new screen's own.
  Canvas* hud = app.world().Find("Canvas")->GetComponent<Canvas>();
  const content::ViewZooms fitted =
      content::FitZooms(content::Maps()[0], s.cam->pixelRect().height, hud->ScaleFactor(), hud->referenceResolution.y);
  EXPECT_NEAR(s.controller->minZoom, fitted.closest, 1e-3f);
  EXPECT_NEAR(s.controller->maxZoom, fitted.farthest, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneTurn,
                         ::testing::Values(TurnCase{{1170, 2532}, {2532, 1170}, 0.f}, TurnCase{{1170, 2532}, {2532, 1170}, -3.f},
                                           TurnCase{{1170, 2532}, {2532, 1170}, 3.f}, TurnCase{{2532, 1170}, {1170, 2532}, 0.f},
                                           TurnCase{{2532, 1170}, {1170, 2532}, -3.f}, TurnCase{{1280, 592}, {1920, 1080}, 2.f},
                                           TurnCase{{1170, 2532}, {2532, 1170}, 0.f, 300.f}, TurnCase{{1170, 2532}, {2532, 1170}, 0.f, -200.f}),
                         [](const auto& info) {
                           const TurnCase& c = info.param;
                           return std::to_string(c.before.x) + "x" + std::to_string(c.before.y) + "_to_" + std::to_string(c.after.x) + "x" +
                                  std::to_string(c.after.y) + "_notches" + (c.notches < 0 ? "In" : "Out") +
                                  std::to_string(int(std::abs(c.notches))) + (c.spread == 0.f ? "" : c.spread > 0.f ? "_spread" : "_pinch");
                         });
