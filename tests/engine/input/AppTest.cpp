/*
 * Runs whole apps on a small test game and checks what comes out at the far end: pointer position,
 * object positions, window size, files on disk and a hash of the last frame. Input enters as SDL
 * events pushed to the queue before a step, so it takes the same path as real input through the
 * app to the input and event systems. The game draws its block colours from the world's random
 * numbers, which lets the replay test see both the events and the seed in the picture. Tests use
 * either a headless app with a frame limit or a windowed one that is stepped by hand, and the
 * fixture gives them a temporary folder and a log capture.
 */
#include <functional>
#include <optional>
#include <map>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/FolderLock.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/render/Render.h"
#include "engine/scene/World.h"
#include "tests/support/TempDir.h"

namespace eng::test {
namespace {

std::shared_ptr<Sprite> SolidSprite(Color32 c) {
  auto tex = Texture::Create(4, 4, c);
  tex->filterMode = FilterMode::Point;
  return Sprite::Create(tex, {0.5f, 0.5f}, 4.f);  // one world unit
}

/// Follows drags with its body: the path an item takes when the player drags it.
class FollowDrag : public Component, public IDragHandler {
 public:
  // The object's centre jumps to the pointer, with no grab offset kept, so a test can work out the
  // final position from the last pointer position alone.
  void OnDrag(const PointerEventData& e) override { transform().SetPosition(glm::vec3(e.worldPosition, 0)); }
};

/// A press on empty space drops a block of a random colour there; the wheel tints the sky.
class Painter : public Component {
 public:
  void OnUpdate() override {
    auto* input = world().GetSystem<Input>();
    auto* events = world().GetSystem<EventSystem>();
    Camera* cam = Camera::main(world());
    // The clamp keeps blue within 0 to 1, so a scroll at either end of the range changes nothing.
    cam->backgroundColor.b = std::clamp(cam->backgroundColor.b + input->GetAxis("Mouse ScrollWheel"), 0.f, 1.f);
    // The screen point is taken at the camera's own depth. The camera stands at z = -10, so adding
    // 10 puts the block on the plane z = 0, where the item lies.
    auto drop = [&](glm::vec2 screen) {
      GameObject* b = world().CreateObject("Block");
      b->transform().SetPosition(cam->ScreenToWorldPoint(glm::vec3(screen, 0)) + glm::vec3(0, 0, 10));
      // Colours come from the world's generator and not from a global one. The same seed and the
      // same order of drops therefore paint the same picture, on which the replay test depends.
      Random& r = world().random();
      b->AddComponent<SpriteRenderer>()->sprite =
          SolidSprite(Color32(uint8_t(r.Range(0, 256)), uint8_t(r.Range(0, 256)), uint8_t(r.Range(0, 256)), 255));
    };
    // A press on the item belongs to the drag and must not drop a block. Touches below are asked
    // about under their own finger id, since a finger may be over something while the mouse is
    // not.
    if (input->GetMouseButtonDown(0) && !events->IsPointerOverGameObject(kMousePointerId)) drop(input->mousePosition());
    for (const Touch& t : input->touches())
      if (t.phase == TouchPhase::Began && !events->IsPointerOverGameObject(t.fingerId)) drop(t.position);
  }
};

// The scene is loaded at once and not at the next step, so a test can find "Item" right after
// Init. The preference is set for the test that reads the file back after a run.
void BuildTestGame(World& world, const AppConfig&) {
  world.RegisterScene(0, "Test", [](World& w) {
    GameObject* cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 4.f;  // 240 px high: 30 px per unit
    c->backgroundColor = Color(0.1f, 0.1f, 0.2f, 1.f);
    cam->AddComponent<Painter>();
    GameObject* item = w.CreateObject("Item");
    item->AddComponent<SpriteRenderer>()->sprite = SolidSprite(Color32(240, 200, 40, 255));
    item->AddComponent<BoxCollider2D>();
    item->AddComponent<FollowDrag>();
  });
  world.LoadSceneNow(0);
  world.prefs().SetInt("launched", 1);
}

// SDL events as a window would send them: mouse rows from the top of a 320 x 240 output.
SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// SDL gives finger positions as fractions of the window, not pixels: (0.25, 0.75) on 320 x 240 is
// pixel (80, 180) from the top left.
SDL_Event Finger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 99;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event Wheel(float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // SDL carries the wheel both as a float and as a whole number. The cast drops a fraction, so 0.5
  // would leave y at 0.
  e.wheel.preciseY = y;
  e.wheel.y = int(y);
  return e;
}

// A short play: drag the item to the right, drop three blocks by mouse and finger, scroll twice.
std::map<long, std::vector<SDL_Event>> PlayScript() {
  // Keys are frame numbers counted from 0, and events under one key are pushed in order. The first
  // press hits the item in the middle of the output; the later presses fall on empty space. Frame
  // 15 has press and release together, so a click that begins and ends within one frame must still
  // drop its block.
  return {
      {2, {MouseButton(SDL_MOUSEBUTTONDOWN, 160, 120)}},
      {3, {MouseMotion(175, 120)}},
      {4, {MouseMotion(200, 110)}},
      {5, {MouseMotion(230, 100), MouseButton(SDL_MOUSEBUTTONUP, 230, 100)}},
      {8, {MouseButton(SDL_MOUSEBUTTONDOWN, 40, 40)}},
      {9, {MouseButton(SDL_MOUSEBUTTONUP, 40, 40), Wheel(2)}},
      {11, {Finger(SDL_FINGERDOWN, 0.25f, 0.75f)}},
      {12, {Finger(SDL_FINGERMOTION, 0.3f, 0.75f)}},
      {13, {Finger(SDL_FINGERUP, 0.3f, 0.75f), Wheel(-1)}},
      {15, {MouseButton(SDL_MOUSEBUTTONDOWN, 280, 200), MouseButton(SDL_MOUSEBUTTONUP, 280, 200)}},
  };
}

// Leaves a few frames after the script's last event at 15, with room for the extra press the
// replay test pushes at 16.
constexpr long kFrames = 20;

AppConfig HeadlessConfig(const std::filesystem::path& dataDir) {
  AppConfig c;
  c.headless = true;
  c.frames = kFrames;
  c.size = {320, 240};
  c.dataDir = dataDir;
  return c;
}

/// Runs an app to its frame limit, pushing the script's SDL events before each frame's step.
uint64_t RunApp(App& app, const std::map<long, std::vector<SDL_Event>>& script = {}) {
  // Counts in step with the app: events pushed before step n are handled in frame n. The loop ends
  // only when Step returns false, so the app needs a frame limit.
  long frame = 0;
  bool more = true;
  while (more) {
    if (auto it = script.find(frame); it != script.end())
      for (SDL_Event e : it->second) SDL_PushEvent(&e);
    more = app.Step();
    ++frame;
  }
  return app.FrameHash();
}

// Googletest builds a new fixture for each test, so neither files nor log lines carry over. The
// leading :: on TempDir is needed because plain test would mean eng::test here.
class AppTest : public ::testing::Test {
 protected:
  ::test::TempDir dir;
  LogCapture log;
};

TEST_F(AppTest, PushedSdlEventsReachInputAndTheEventSystemThroughTheApp) {
  App app(HeadlessConfig(dir.path() / "data"));
  ASSERT_TRUE(app.Init(BuildTestGame));
  GameObject* item = app.world().Find("Item");
  ASSERT_NE(item, nullptr);
  // The button is never released, so the drag is still going on when the run ends and can be
  // checked below.
  RunApp(app, {{0, {MouseButton(SDL_MOUSEBUTTONDOWN, 160, 120)}}, {1, {MouseMotion(220, 60)}}});
  // Output row 120 from the top is row 119 from the bottom; (220, 60) is (220, 179): two units
  // right, two up, at 30 pixels per unit.
  EXPECT_EQ(app.input().mousePosition(), glm::vec2(220, 179));
  EXPECT_TRUE(app.input().GetMouseButton(0));
  EXPECT_TRUE(app.eventSystem().IsDragging(kMousePointerId));
  EXPECT_NEAR(item->transform().position().x, 2.f, 0.02f);
  // Row 179 is 59 rows above the middle: 59 / 30 = 1.97, or 1.98 when measured at the pixel's
  // centre. The tolerance takes in both.
  EXPECT_NEAR(item->transform().position().y, 1.98f, 0.04f);
  EXPECT_EQ(app.framesRun(), kFrames);
}

TEST_F(AppTest, ReplayOfARecordingGivesTheSameLastFrame) {
  auto rec = dir.path() / "play.txt";
  uint64_t recorded = 0, idle = 0;
  {
    // Each run gets its own data folder, so nothing saved by one can influence the next. The inner
    // block destroys the app before the recording is read.
    AppConfig c = HeadlessConfig(dir.path() / "run1");
    c.seed = 5;
    c.recordFile = rec;
    App app(c);
    ASSERT_TRUE(app.Init(BuildTestGame));
    recorded = RunApp(app, PlayScript());
    EXPECT_EQ(app.world().FindObjectsOfType<SpriteRenderer>().size(), 4u) << "the item and three dropped blocks";
  }
  {
    // Same seed but no input: a baseline for what the picture looks like when nothing happens.
    AppConfig c = HeadlessConfig(dir.path() / "run0");
    c.seed = 5;
    App app(c);
    ASSERT_TRUE(app.Init(BuildTestGame));
    idle = RunApp(app);
  }
  EXPECT_NE(recorded, idle) << "the input must change what is seen, or the comparison proves nothing";

  std::string err;
  auto script = InputScript::Load(rec, &err);
  ASSERT_TRUE(script.has_value()) << err;
  EXPECT_EQ(script->seed, 5u);
  EXPECT_EQ(script->screenSize, glm::ivec2(320, 240));
  // The play script holds 14 SDL events, the first at frame 2, and none may be missing from the
  // recording.
  EXPECT_GE(script->events.size(), 14u);
  EXPECT_EQ(script->events.front().frame, 2);

  auto replay = [&](std::optional<uint64_t> seed, const char* folder) {
    // The frame count is passed so that the replay stops on the same frame as the recording;
    // otherwise the hashes would be of different moments.
    auto parsed = ParseCommandLine(std::vector<std::string>{"--headless", "--replay", rec.string(), "--size", "320x240", "--frames",
                                                            std::to_string(kFrames), "--data-dir", (dir.path() / folder).string()});
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    // Set after parsing. An empty seed leaves the choice to the recording, which holds 5, while a
    // given one takes precedence over it.
    parsed.config.seed = seed;
    App app(parsed.config);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
    // hash.
    EXPECT_TRUE(app.Init(BuildTestGame));
    // Live events during a replay are ignored: this press would drop another block.
    return RunApp(app, {{16, {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)}}});
  };
  EXPECT_EQ(replay(std::nullopt, "run2"), recorded) << "same events, recorded seed";
  EXPECT_NE(replay(6, "run3"), recorded) << "another seed paints other colours";
}

TEST_F(AppTest, RunStopsAfterTheFramesWritesTheScreenshotAndFlushesPreferences) {
  AppConfig c = HeadlessConfig(dir.path() / "data");
  c.frames = 3;
  // The "shots" folder does not exist yet, so the app has to create it on the way.
  c.screenshot = dir.path() / "shots" / "last.png";
  App app(c);
  ASSERT_TRUE(app.Init(BuildTestGame));
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.framesRun(), 3);
  EXPECT_TRUE(std::filesystem::exists(c.screenshot));
  // Read while the app is still alive, which shows that Run itself saves and does not leave it to
  // the destructor.
  Preferences reread(dir.path() / "data" / "prefs.json");
  EXPECT_EQ(reread.GetInt("launched"), 1) << "written by the game during set-up, saved at the end of the run";
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "log.txt"));
}

SDL_Event Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  return e;
}

// The size SDL believes the window has, which may differ from the real one. The tests below
// compare the two.
glm::ivec2 SdlWindowSize(SDL_Window* w) {
  glm::ivec2 s(0);
  SDL_GetWindowSize(w, &s.x, &s.y);
  return s;
}

// A window on a system that carries out size requests but never a full-screen request, as an X
// server without a window manager does: while SDL takes the window as full screen, its real size
// stays what it was before.
struct NoFullscreenSystem {
  // The last size seen while SDL did not call the window full screen.
  glm::ivec2 windowed{0};
  std::optional<glm::ivec2> operator()(SDL_Window* w) {
    // SDL's desktop full-screen flag includes this bit, so both kinds of full screen are caught.
    // At 320 x 240, after F11 SDL may report the whole display while this still answers 320 x 240.
    // A borderless window does not have the bit, so its new size counts as real.
    if ((SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) == 0) windowed = SdlWindowSize(w);
    return windowed;
  }
};

AppConfig WindowedConfig(const std::filesystem::path& dataDir) {
  AppConfig c = HeadlessConfig(dataDir);
  c.headless = false;  // a window on SDL's off-screen video driver
  // No frame limit: these tests step the app themselves and look at it in between.
  c.frames = 0;
  return c;
}

void StepFrames(App& app, int n) {
  // A failed ASSERT here leaves only this helper. The calling test goes on with its next line.
  for (int i = 0; i < n; ++i) ASSERT_TRUE(app.Step());
}

// The window systems a full-screen toggle meets: one that carries full screen out (SDL's size is
// the truth), and one that never does (an X server without a window manager).
struct FullscreenCase {
  const char* name;
  bool refuses;
};

class AppFullscreen : public AppTest, public ::testing::WithParamInterface<FullscreenCase> {};

TEST_P(AppFullscreen, F11CoversTheScreenLayoutAndPointersFollowTheRealSizeAndF11AgainRestores) {
  App app(WindowedConfig(dir.path() / "data"));
  ASSERT_TRUE(app.Init(BuildTestGame));
  ASSERT_NE(app.window(), nullptr);
  NoFullscreenSystem refusing;
  WindowFit::SizeProbe probe = [](SDL_Window* w) -> std::optional<glm::ivec2> { return SdlWindowSize(w); };
  // std::ref makes copies of the probe share one object. The size remembered during the app's
  // steps is then the one seen by the direct call to probe further down.
  if (GetParam().refuses) probe = std::ref(refusing);
  app.windowFit().Attach(app.window(), probe);
  StepFrames(app, 2);
  ASSERT_EQ(Screen::Size(app.world()), glm::vec2(320, 240));
  SDL_Rect display;
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(app.window()), &display), 0);
  ASSERT_NE(glm::ivec2(display.w, display.h), glm::ivec2(320, 240)) << "the test needs a screen larger than the window";

  SDL_Event f11 = Key(SDLK_F11);
  SDL_PushEvent(&f11);
  // Waits past the settling time, so that a refused request can be noticed and replaced before
  // anything is checked.
  StepFrames(app, WindowFit::kSettleFrames + 4);
  EXPECT_TRUE(app.windowFit().fullscreen());
  EXPECT_EQ(app.windowFit().borderlessFullscreen(), GetParam().refuses) << "a refused request is noticed and replaced";
  EXPECT_EQ(SdlWindowSize(app.window()), glm::ivec2(display.w, display.h));
  EXPECT_EQ(probe(app.window()), glm::ivec2(display.w, display.h)) << "the window really covers the screen";
  EXPECT_EQ(Screen::Size(app.world()), glm::vec2(display.w, display.h));
  EXPECT_EQ(log.Contains("Full screen did not take effect"), GetParam().refuses);

  // A press at the window's centre lands on the item at the world's centre and drags it.
  GameObject* item = app.world().Find("Item");
  ASSERT_NE(item, nullptr);
  SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, display.w / 2, display.h / 2);
  SDL_PushEvent(&down);
  // Press and move go into the same frame. The view is 8 units high, so on a display of 768 rows a
  // unit is 96 pixels and 60 pixels move the item about 0.6 units. The check for more than 0.5
  // needs a display of fewer than 960 rows.
  SDL_Event move = MouseMotion(display.w / 2 + 60, display.h / 2);
  SDL_PushEvent(&move);
  StepFrames(app, 1);
  EXPECT_EQ(app.input().mousePosition(), glm::vec2(display.w / 2 + 60, display.h - 1 - display.h / 2));
  EXPECT_TRUE(app.eventSystem().IsDragging(kMousePointerId));
  EXPECT_GT(item->transform().position().x, 0.5f) << "the item followed the pointer to the right";
  // Let go before toggling back, so that no drag is running while the window changes size.
  SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, display.w / 2 + 60, display.h / 2);
  SDL_PushEvent(&up);

  SDL_PushEvent(&f11);
  StepFrames(app, WindowFit::kSettleFrames + 4);
  EXPECT_FALSE(app.windowFit().fullscreen());
  EXPECT_EQ(SdlWindowSize(app.window()), glm::ivec2(320, 240)) << "the second toggle brings the window back";
  EXPECT_EQ(Screen::Size(app.world()), glm::vec2(320, 240));
}

// The names become part of the test names, where googletest accepts only letters, digits and
// underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(Systems, AppFullscreen,
                         ::testing::Values(FullscreenCase{"CarriesItOut", false}, FullscreenCase{"NoWindowManager", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, AWindowSizeSdlGotWrongIsPutRightAndTheLayoutFollowsTheRealSize) {
  App app(WindowedConfig(dir.path() / "data"));
  ASSERT_TRUE(app.Init(BuildTestGame));
  ASSERT_NE(app.window(), nullptr);
  // The system says the window has another size than SDL believes (a manager that changed it unseen).
  app.windowFit().Attach(app.window(), [](SDL_Window*) -> std::optional<glm::ivec2> { return glm::ivec2(400, 200); });
  // SDL starts from 320 x 240 while the probe keeps answering 400 x 200. After the settling time
  // SDL's own figure must have been brought into line, and the layout with it.
  StepFrames(app, WindowFit::kSettleFrames + 4);
  EXPECT_EQ(SdlWindowSize(app.window()), glm::ivec2(400, 200));
  EXPECT_EQ(Screen::Size(app.world()), glm::vec2(400, 200));
  EXPECT_TRUE(log.Contains("laying the game out for 400x200"));
}

TEST_F(AppTest, AfterTheWindowChangesSizeTheLayoutAndThePointersFollowTheNewSize) {
  App app(WindowedConfig(dir.path() / "data"));
  ASSERT_TRUE(app.Init(BuildTestGame));
  ASSERT_NE(app.window(), nullptr);
  StepFrames(app, 1);
  SDL_SetWindowSize(app.window(), 400, 300);  // queues the size events before the press
  SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 200, 0);
  SDL_PushEvent(&down);
  // A single step has to take the new size first and then the press. Row 0 becomes 300 - 1 - 0 =
  // 299; with the old height it would be 239.
  StepFrames(app, 1);
  EXPECT_EQ(Screen::Size(app.world()), glm::vec2(400, 300));
  EXPECT_EQ(app.input().mousePosition(), glm::vec2(200, 299)) << "the top row of the new size, not of the old";
}

TEST_F(AppTest, TheClickThatFocusesTheWindowCountsAsAPress) {
  App app(WindowedConfig(dir.path() / "data"));
  ASSERT_TRUE(app.Init(BuildTestGame));
  // SDL drops a press that comes with the focus unless told otherwise (X11, macOS).
  EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE));
}

TEST_F(AppTest, HeadlessReplayWithoutAFrameCountEndsOneSecondAfterItsLastEvent) {
  auto rec = dir.path() / "short.txt";
  InputScript script;
  script.screenSize = {320, 240};
  script.events.push_back({2, InputEvent::MouseDown({160, 120})});
  script.events.push_back({9, InputEvent::MouseUp({200, 120})});
  ASSERT_TRUE(Files::WriteAtomic(rec, script.ToText()));
  // No frame count is given here, so the end must come from the script: its last event is at frame
  // 9, and 10 + 60 makes 70 frames.
  auto parsed = ParseCommandLine(std::vector<std::string>{"--headless", "--replay", rec.string(), "--size", "320x240", "--data-dir",
                                                          (dir.path() / "data").string()});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  App app(parsed.config);
  ASSERT_TRUE(app.Init(BuildTestGame));
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.framesRun(), 9 + 1 + 60) << "frames 0 to 9, then one second at 60 frames a second";
  EXPECT_TRUE(log.Contains("Replay: last recorded event played at frame 9"));
}

TEST_F(AppTest, AFolderInUseByAnotherCopyStopsTheAppBeforeItTouchesAnything) {
  auto folder = dir.path() / "data";
  std::filesystem::create_directories(folder);
  const std::map<std::string, std::string> files = {
      {"prefs.json", "{\"launched\": 7}"}, {"blocks.json", "{\"blocks\": []}"}, {"log.txt", "[info] the other copy\n"}};
  for (auto& [name, bytes] : files) ASSERT_TRUE(Files::WriteAtomic(folder / name, bytes));
  // Takes name, bytes and write time, so rewriting a file with the same content would show as
  // well.
  auto listing = [&] {
    std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> out;
    for (auto& e : std::filesystem::directory_iterator(folder))
      out[e.path().filename().string()] = {*Files::Read(e.path()), e.last_write_time()};
    return out;
  };
  {
    FolderLock otherCopy(folder);
    ASSERT_TRUE(otherCopy.held());
    // Taken after the lock is held, so anything the lock itself leaves in the folder is in both
    // listings.
    auto before = listing();
    App app(HeadlessConfig(folder));
    EXPECT_FALSE(app.Init(BuildTestGame));
    EXPECT_TRUE(log.Contains("is in use by another copy of the game", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Called before the second listing, so that shutting down after a failed Init is also held to
    // writing nothing.
    app.Shutdown();
    EXPECT_EQ(listing(), before) << "no file written, touched or added";
  }
  // Once the other copy has gone, this one starts and takes the folder.
  App app(HeadlessConfig(folder));
  ASSERT_TRUE(app.Init(BuildTestGame));
  // A second lock, tried while the app runs, must fail. It is a temporary and is gone at the end
  // of the line.
  EXPECT_FALSE(FolderLock(folder).held());
  EXPECT_EQ(app.Run(), 0);
  // The app object still exists here, so it is the end of Run that gives the folder back.
  EXPECT_TRUE(FolderLock(folder).held()) << "the folder is free again after the run";
  // The new log lines come right after the other copy's line: the file is added to, not started
  // afresh.
  EXPECT_NE(Files::Read(folder / "log.txt")->find("[info] the other copy\n[info] Seed"), std::string::npos);
}

}  // namespace
}  // namespace eng::test
