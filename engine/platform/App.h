#pragma once
// The executable's loop around a World: SDL, the window or an off-screen output, the engine
// systems, input recording and playback, and the frame loop.
//
// One frame (Step): SDL events become input events (or a replay's events for this frame are
// queued instead), World::Frame runs with the frame time (measured and capped, or a fixed 1/60 s
// for headless runs and replays), then the frame is drawn and presented (vsync on a window).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/SdlInputTranslator.h"
#include "engine/platform/WindowFit.h"

struct SDL_Window;

namespace eng {

class World;
class Renderer;
class Input;
class EventSystem;
class AudioSystem;
class PhysicsWorld;
class AppLifecycle;
class FolderLock;

class App {
 public:
  /// What the game does in a fresh world (the executable passes RegisterGame).
  using GameSetup = std::function<void(World&, const AppConfig&)>;
  /// Longest frame time passed to the world; a longer stall is dropped, not simulated.
  static constexpr float kMaxFrameTime = 0.1f;
  /// The frame time of headless runs and replays.
  static constexpr float kFixedFrameTime = 1.f / 60.f;

  explicit App(AppConfig config);
  /// Shuts down (see Shutdown).
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// Locks the data folder and opens the log file in it, starts SDL, the window or off-screen
  /// output, the world and its systems, then calls setup. False (reason logged) when the folder
  /// is in use by another copy (then nothing in it was touched), the platform cannot start or
  /// setup throws.
  bool Init(const GameSetup& setup);
  /// Runs frames until the window closes, Quit is called or the frame limit is reached, then
  /// shuts down. Returns the process exit code (0, or 1 when the screenshot could not be written).
  int Run();
  /// Runs one frame; false once the loop should stop.
  bool Step();
  /// Asks the loop to stop after the current frame.
  void Quit() { quit_ = true; }
  /// Writes the screenshot (if asked), closes the recording, flushes preferences, frees the
  /// world and SDL. Safe to call twice. False when the screenshot failed.
  bool Shutdown();

  /// Queues events at frames, like a replay, but live input still counts (tests and tools).
  void InjectScript(const InputScript& script);

  /// The world and its engine systems; valid between a successful Init and Shutdown.
  World& world() { return *world_; }
  /// The renderer system of the world.
  Renderer& renderer() { return *renderer_; }
  /// The input system of the world.
  Input& input() { return *input_; }
  /// The event system of the world.
  EventSystem& eventSystem() { return *eventSystem_; }
  /// Window hidden and restored notices.
  AppLifecycle& lifecycle() { return *lifecycle_; }
  /// The options this app runs with.
  const AppConfig& config() const { return config_; }
  /// The seed the world was made with.
  uint64_t seed() const { return seed_; }
  /// Frames run so far.
  long framesRun() const { return framesRun_; }
  /// The last drawn frame, RGBA bytes row by row from the top; empty before the first frame.
  std::vector<uint8_t> FramePixels() const;
  /// A 64-bit FNV-1a hash of FramePixels, for comparing runs.
  uint64_t FrameHash() const;
  /// The window (null headless).
  SDL_Window* window() const { return window_; }
  /// Full screen and the window's true size (tests attach their own size probe to it).
  WindowFit& windowFit() { return windowFit_; }

 private:
  std::filesystem::path OpenDataFolder();
  void PollEvents();
  void QueueReplayEvents(long frame);
  void ToggleFullscreen();
  void SyncPointerSizes();
  float NextFrameTime();
  void PaceWindowedFrame();

  AppConfig config_;
  uint64_t seed_ = 0;
  std::unique_ptr<FolderLock> folderLock_;
  bool folderInUse_ = false;
  bool sdlStarted_ = false;
  bool shutDown_ = false;
  bool quit_ = false;
  SDL_Window* window_ = nullptr;
  bool vsync_ = false;
  std::unique_ptr<World> world_;
  Renderer* renderer_ = nullptr;
  Input* input_ = nullptr;
  EventSystem* eventSystem_ = nullptr;
  AppLifecycle* lifecycle_ = nullptr;
  SdlInputTranslator translator_;
  WindowFit windowFit_;
  InputRecorder recorder_;
  std::vector<ScriptedEvent> script_;
  size_t scriptNext_ = 0;
  bool replayEnded_ = false;
  long framesRun_ = 0;
  long frameLimit_ = 0;
  uint64_t lastCounter_ = 0;
  std::vector<InputEvent> scratch_;
};

}  // namespace eng
