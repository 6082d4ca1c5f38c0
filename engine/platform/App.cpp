#include "engine/platform/App.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <csignal>
#include <ctime>
#include <exception>
#include <system_error>

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/audio/AudioSystem.h"
#include "engine/core/Files.h"
#include "engine/core/FolderLock.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
constexpr uint64_t kHeadlessSeed = 12345;

// Closing the terminal the game was started from sends a hang-up; SDL turns only interrupt and
// terminate into a quit, and a hang-up would otherwise end the game without saving.
volatile std::sig_atomic_t g_hangUp = 0;
extern "C" void OnHangUp(int) { g_hangUp = 1; }

void CatchHangUp() {
  struct sigaction old {};
  if (sigaction(SIGHUP, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) return;  // ignored or taken by the caller
  struct sigaction sa {};
  sa.sa_handler = OnHangUp;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGHUP, &sa, nullptr);
}

// The device's languages ("de_DE", "pt_BR"), most preferred first, and whether it is a phone.
void ReadSystemInfo(SystemInfo& info) {
  info.preferredLocales.clear();
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (SDL_Locale* l = locales; l->language; ++l)
      info.preferredLocales.push_back(l->country ? LogText(l->language, "_", l->country) : std::string(l->language));
    SDL_free(locales);
  }
#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
  info.isMobilePlatform = true;
#else
  info.isMobilePlatform = false;
#endif
  Debug::Log(LogText("System languages: ", info.preferredLocales.empty() ? std::string("unknown") : [&] {
    std::string all;
    for (auto& l : info.preferredLocales) all += (all.empty() ? "" : ", ") + l;
    return all;
  }()));
}
}  // namespace

App::App(AppConfig config) : config_(std::move(config)) {}

App::~App() { Shutdown(); }

std::filesystem::path App::OpenDataFolder() {
  std::filesystem::path folder = DataFolder::Resolve(config_.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    Debug::LogError(LogText("Cannot use the data folder \"", folder.string(), "\" (", ec ? ec.message() : "not a folder",
                            "); progress will not be saved this run. Pick another with --data-dir."));
    return {};
  }
  folderLock_ = std::make_unique<FolderLock>(folder);
  switch (folderLock_->status()) {
    case FolderLock::Status::Held:
      break;
    case FolderLock::Status::InUse: {
      std::string holder = folderLock_->holderPid() > 0 ? LogText(" (process ", folderLock_->holderPid(), ")") : std::string();
      Debug::LogError(LogText("The data folder \"", folder.string(), "\" is in use by another copy of the game", holder,
                              "; close that copy first, or pick another folder with --data-dir."));
      folderInUse_ = true;
      folderLock_.reset();
      return {};
    }
    case FolderLock::Status::Failed:
      // A folder that cannot be locked (a network folder, say) is still better used than not.
      Debug::LogWarning(LogText("Cannot lock the data folder \"", folder.string(), "\" (", folderLock_->error(),
                                "); a second copy of the game on it would not be stopped."));
      folderLock_.reset();
      break;
  }
  Debug::SetLogFile((folder / "log.txt").string());
  return folder;
}

bool App::Init(const GameSetup& setup) {
  // Every line reaches the log file; the terminal gets warnings and errors unless asked for more.
  Debug::SetTerminalLevel(config_.verbose ? LogLevel::Info : LogLevel::Warning);
  // The data folder is locked before anything in it is read or written, the log file included:
  // two copies on one folder would overwrite each other's progress.
  std::filesystem::path folder = OpenDataFolder();
  if (folderInUse_) return false;

  if (config_.headless) {
    // No display and no sound device; the software renderer gives the same pixels everywhere.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }
  // Fingers are handled as fingers: SDL must not also turn them into mouse events, nor the mouse into fingers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // The click that brings the window to the front is a press like any other (SDL drops it by
  // default on X11 and macOS: a drag out of the catalogue would spawn nothing).
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (!config_.headless) {
      Debug::LogError(LogText("Cannot open a display (", SDL_GetError(), "). Run with --headless to play without one."));
      return false;
    }
    // Headless drawing needs no video subsystem; events are enough for the loop.
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
      Debug::LogError(LogText("Cannot start SDL: ", SDL_GetError()));
      return false;
    }
  }
  sdlStarted_ = true;
  CatchHangUp();

  if (config_.seed) seed_ = *config_.seed;
  else if (config_.replay && config_.replay->seed) seed_ = *config_.replay->seed;
  else if (config_.fixedFrameTime()) seed_ = kHeadlessSeed;
  else seed_ = uint64_t(std::time(nullptr)) ^ SDL_GetPerformanceCounter();
  Debug::Log(LogText("Seed ", seed_, " (repeat with --seed ", seed_, ")"));

  WorldConfig wc;
  wc.dataFolder = folder;
  wc.seed = seed_;
  world_ = std::make_unique<World>(wc);
  // A headless run gives the same frames on every machine: it speaks no device language.
  if (!config_.headless) ReadSystemInfo(world_->systemInfo());

  std::unique_ptr<Renderer> renderer;
  if (config_.headless) {
    renderer = Renderer::CreateHeadless(config_.size.x, config_.size.y);
  } else {
    window_ = SDL_CreateWindow("Ragdoll Playground", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.size.x,
                               config_.size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      Debug::LogError(LogText("Cannot open the window: ", SDL_GetError()));
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 160);
    windowFit_.Attach(window_);
    renderer = Renderer::CreateForWindow(window_, true);
  }
  if (!renderer) {
    Debug::LogError("Cannot create the renderer");
    return false;
  }

  world_->AddSystem<PhysicsWorld>();
  input_ = &world_->AddSystem<Input>();
  eventSystem_ = &world_->AddSystem<EventSystem>(*world_);
  world_->AddSystem<AudioSystem>(config_.headless ? AudioMode::Headless : AudioMode::Auto);
  renderer_ = &world_->AddSystem<Renderer>(std::move(renderer));
  lifecycle_ = &world_->AddSystem<AppLifecycle>();
  // A hidden window or an app in the background may be ended without another word: every save
  // handed over so far is on disk before the game goes on.
  lifecycle_->onHidden.Connect([this] { world_->FlushSaves(); });
  if (window_) {
    SDL_RendererInfo info{};
    vsync_ = SDL_GetRendererInfo(renderer_->sdlRenderer(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }

  glm::ivec2 out = renderer_->OutputSize();
  Screen::SetSize(*world_, glm::vec2(out));
  if (window_) {
    // The display's dots are window points; a high-density window draws more pixels than points.
    float dpi = 0.f;
    int points = 0, h = 0;
    SDL_GetWindowSize(window_, &points, &h);
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 0.f && points > 0)
      world_->systemInfo().displayDpi = dpi * float(out.x) / float(points);
  }
  translator_.SetSizes(out, out);

  if (config_.replay) {
    InjectScript(*config_.replay);
    glm::ivec2 recorded = config_.replay->screenSize;
    if (recorded != glm::ivec2(0) && recorded != out)
      Debug::LogWarning(LogText("The replay was recorded at ", recorded.x, "x", recorded.y, " but this run draws at ", out.x, "x",
                                out.y, "; positions will not line up (use --size ", recorded.x, "x", recorded.y, ")"));
  }

  frameLimit_ = config_.FrameLimit();

  try {
    setup(*world_, config_);
  } catch (const std::exception& e) {
    Debug::LogError(LogText("The game could not start: ", e.what()));
    return false;
  }
  // The recording names the scene the game started in, so its replay starts there too.
  if (!config_.recordFile.empty()) {
    std::string err;
    std::optional<int> scene;
    if (world_->CurrentSceneIndex() >= 0) scene = world_->CurrentSceneIndex();
    if (!recorder_.Open(config_.recordFile, out, seed_, &err, scene)) {
      Debug::LogError(LogText("--record: ", err));
      return false;
    }
  }
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

void App::InjectScript(const InputScript& script) {
  // Events already due stay in order before the new ones of the same frame.
  script_.erase(script_.begin(), script_.begin() + long(scriptNext_));
  scriptNext_ = 0;
  script_.insert(script_.end(), script.events.begin(), script.events.end());
  std::stable_sort(script_.begin(), script_.end(), [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
}

void App::QueueReplayEvents(long frame) {
  while (scriptNext_ < script_.size() && script_[scriptNext_].frame <= frame) input_->QueueEvent(script_[scriptNext_++].event);
  if (config_.replay && !replayEnded_ && scriptNext_ >= script_.size()) {
    replayEnded_ = true;
    Debug::Log(LogText("Replay: last recorded event played at frame ", frame));
  }
}

void App::SyncPointerSizes() {
  glm::ivec2 out = renderer_->OutputSize();
  glm::ivec2 points = out;
  if (window_) SDL_GetWindowSize(window_, &points.x, &points.y);
  translator_.SetSizes(points, out);
}

void App::PollEvents() {
  long frame = world_->time().frameCount;
  // A correction of the window's size made here sends its size events into this very poll.
  windowFit_.OnFrame();
  SyncPointerSizes();
  // A replay owns the pointers for the whole run, so the same file always gives the same frames.
  bool liveInput = !config_.replay;

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    scratch_.clear();
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_APP_TERMINATING:
#ifdef __EMSCRIPTEN__
        // The page is being closed or reloaded: it gets no frame after this one, so what matters
        // is that the saves are written (the page copies them to storage); no shutting down.
        world_->FlushSaves();
#else
        quit_ = true;
#endif
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        // A phone may end the app in the background without another word: save now.
        translator_.ReleaseAll(scratch_);
        world_->FlushSaves();
        lifecycle_->NotifyHidden();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        lifecycle_->NotifyRestored();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) translator_.ReleaseAll(scratch_);
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          lifecycle_->NotifyHidden();
        if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
          lifecycle_->NotifyRestored();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
            e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
            e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
          // Pointer events later in this poll already map with the new size; the frame lays out for it.
          SyncPointerSizes();
          windowFit_.NoteSizeEvent();
        }
        break;
      case SDL_DISPLAYEVENT:
        SyncPointerSizes();
        windowFit_.NoteSizeEvent();
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
        break;
      default:
        translator_.Translate(e, scratch_);
        break;
    }
    if (!liveInput) continue;
    for (const InputEvent& ev : scratch_) {
      input_->QueueEvent(ev);
      recorder_.Write(frame, ev);
    }
  }
}

void App::ToggleFullscreen() {
  windowFit_.ToggleFullscreen();
  SyncPointerSizes();
}

float App::NextFrameTime() {
  uint64_t now = SDL_GetPerformanceCounter();
  double measured = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  if (config_.fixedFrameTime()) return kFixedFrameTime;
  return float(std::clamp(measured, 0.0, double(kMaxFrameTime)));
}

bool App::Step() {
  if (quit_ || shutDown_ || !world_ || !renderer_) return false;
  long frame = world_->time().frameCount;
  PollEvents();
  QueueReplayEvents(frame);
  float dt = NextFrameTime();
  try {
    world_->Frame(dt);
  } catch (const std::exception& e) {
    // Components are guarded by the world; this catches a failing system, and the game goes on.
    Debug::LogError(LogText("Frame ", frame, " failed: ", e.what()));
  }
  renderer_->Render(*world_);
  renderer_->Present();
  recorder_.Flush();
  PaceWindowedFrame();
  ++framesRun_;
  if (frameLimit_ > 0 && framesRun_ >= frameLimit_) quit_ = true;
  if (lifecycle_->quitRequested()) quit_ = true;
  if (g_hangUp && !quit_) {
    Debug::Log("Hang-up signal: the game saves and quits");
    quit_ = true;
  }
  return !quit_;
}

void App::PaceWindowedFrame() {
  if (!window_) return;
#ifdef __EMSCRIPTEN__
  return;  // the browser calls each frame at the display's pace; a delay would only spin
#endif
  // Presenting waits for the display when vsync works. Without it, while minimised (presenting
  // then returns at once), or where a driver claims vsync and does not wait, the rest of the
  // frame is slept away instead of spinning a core: 60 Hz without vsync, 144 Hz at most with it.
  bool minimised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
  double shortest = vsync_ && !minimised ? 1.0 / 144.0 : double(kFixedFrameTime);
  double spent = double(SDL_GetPerformanceCounter() - lastCounter_) / double(SDL_GetPerformanceFrequency());
  double rest = shortest - spent;
  if (rest > 0.001) SDL_Delay(Uint32(rest * 1000.0));
}

#ifdef __EMSCRIPTEN__
namespace {
App* g_pageApp = nullptr;  // the app whose frames the page runs
}  // namespace

// Called by the page when it is hidden (a switch of tab or app, the phone locked): a hidden page
// runs no more frames and may be closed without another word, so everything handed over for
// saving is written now; the page then copies the files to the browser's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void rp_page_hidden() {
  if (g_pageApp) g_pageApp->world().FlushSaves();
}

// What the page (and its tests and speed page) read of the running game: frames run so far, and
// the time the latest frames took to run and draw, in milliseconds, newest last.
std::vector<double> g_stepMs;
extern "C" EMSCRIPTEN_KEEPALIVE long rp_frames_run() { return g_pageApp ? g_pageApp->framesRun() : -1; }
extern "C" EMSCRIPTEN_KEEPALIVE int rp_step_count() { return int(g_stepMs.size()); }
extern "C" EMSCRIPTEN_KEEPALIVE double rp_step_ms(int i) { return i >= 0 && i < int(g_stepMs.size()) ? g_stepMs[size_t(i)] : -1; }
extern "C" EMSCRIPTEN_KEEPALIVE void rp_step_clear() { g_stepMs.clear(); }

// A page may not block: the browser calls one frame at a time, at the display's pace, and this
// call never returns (the App stays alive on main's stack, which the browser keeps). A quit shuts
// down and stops the loop.
int App::Run() {
  g_pageApp = this;
  emscripten_set_main_loop_arg(
      [](void* self) {
        App& app = *static_cast<App*>(self);
        double t0 = emscripten_get_now();
        bool goOn = app.Step();
        if (g_stepMs.size() >= 4096) g_stepMs.erase(g_stepMs.begin(), g_stepMs.begin() + 2048);
        g_stepMs.push_back(emscripten_get_now() - t0);
        if (!goOn) {
          emscripten_cancel_main_loop();
          app.Shutdown();
          g_pageApp = nullptr;
          EM_ASM({ if (Module["rpQuit"]) Module["rpQuit"](); });
        }
      },
      this, 0, 1);
  return 0;
}
#else
int App::Run() {
  while (Step()) {
  }
  return Shutdown() ? 0 : 1;
}
#endif

bool App::Shutdown() {
  if (shutDown_) return true;
  shutDown_ = true;
  auto now = [] { return SDL_GetPerformanceCounter(); };
  auto ms = [](uint64_t from, uint64_t to) {
    return std::round(double(to - from) * 10000.0 / double(SDL_GetPerformanceFrequency())) / 10.0;
  };
  uint64_t start = now();
  bool started = sdlStarted_;
  bool ok = true;
  if (renderer_ && !config_.screenshot.empty()) {
    if (framesRun_ == 0) renderer_->Render(*world_);
    std::error_code ec;
    if (config_.screenshot.has_parent_path()) std::filesystem::create_directories(config_.screenshot.parent_path(), ec);
    ok = renderer_->SaveScreenshot(config_.screenshot.string());
    if (ok) Debug::Log(LogText("Screenshot of frame ", framesRun_, " written to ", config_.screenshot.string()));
  }
  // The window goes at once; what follows is tidying up behind it.
  if (window_) SDL_HideWindow(window_);
  recorder_.Close();
  if (world_) world_->prefs().Flush();
  uint64_t saved = now();
  world_.reset();
  uint64_t freed = now();
  renderer_ = nullptr;
  input_ = nullptr;
  eventSystem_ = nullptr;
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (sdlStarted_) {
    SDL_Quit();
    sdlStarted_ = false;
  }
  uint64_t closed = now();
  if (started)
    Debug::Log(LogText("Quit after ", framesRun_, " frames: saved in ", ms(start, saved), " ms, world freed in ", ms(saved, freed),
                       " ms, platform closed in ", ms(freed, closed), " ms"));
  Debug::SetLogFile("");
  // Last of all: the folder is free for another copy only once this one has finished with it.
  folderLock_.reset();
  return ok;
}

std::vector<uint8_t> App::FramePixels() const {
  std::vector<uint8_t> pixels;
  if (!renderer_ || framesRun_ == 0) return pixels;
  glm::ivec2 size = renderer_->OutputSize();
  pixels.resize(size_t(size.x) * size_t(size.y) * 4);
  if (SDL_RenderReadPixels(renderer_->sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), size.x * 4) != 0) {
    Debug::LogError(LogText("Cannot read the frame: ", SDL_GetError()));
    pixels.clear();
  }
  return pixels;
}

uint64_t App::FrameHash() const {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : FramePixels()) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace eng
