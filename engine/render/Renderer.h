#pragma once
// Draws a world into an SDL_Renderer: the world's sprites through the main camera, then the
// screen-space canvases with their widgets. Works on a window or headless on a memory surface.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/World.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace eng {

class BackdropCache;
class Canvas;
class TurnCache;

class Renderer : public WorldSystem {
 public:
  /// Draws into a width x height memory surface with SDL's software renderer; needs no display.
  /// Null (error logged) only when memory runs out.
  static std::unique_ptr<Renderer> CreateHeadless(int width, int height);
  /// Draws into an existing window (accelerated when possible, else software); null with an error logged on failure.
  static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, bool vsync = true);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Output size in pixels.
  glm::ivec2 OutputSize() const;
  /// Draws one frame of the world (clears first); also keeps Screen::Size current.
  void Render(World& world);
  /// Shows the drawn frame on the window (nothing to do headless).
  void Present();
  /// Writes the current frame as PNG; false with an error logged on failure.
  bool SaveScreenshot(const std::string& path);
  /// The pixel at (x, y) of the current frame, origin at the bottom left; clear outside.
  Color32 ReadPixel(int x, int y) const;
  /// Changes the size of a headless output (a window follows its window instead).
  void Resize(int width, int height);
  /// True for the memory-surface renderer.
  bool headless() const { return surface_ != nullptr; }
  /// The SDL renderer (for the app's own overlays).
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  /// Counts of the last Render.
  const RenderStats& stats() const { return stats_; }
  /// Keeps turned pictures across frames (on at first). The software renderer then draws a part
  /// that has not moved from the picture SDL turned for it before: the same pixels, far cheaper.
  void SetTurnCache(bool on);
  bool turnCacheOn() const { return turnCache_ != nullptr; }
  /// Bytes of turned pictures kept now (0 when off).
  size_t turnCacheBytes() const;
  /// Keeps the frame drawn in software (headless, or a software window) as it stands after the sprites at the back that did not change and
  /// starts the next frame from it while they stay the same (on at first; see BackdropCache).
  void SetBackdropCache(bool on);
  bool backdropCacheOn() const { return backdrop_ != nullptr; }
  /// Bytes of the kept frame (0 when off or before one is kept).
  size_t backdropBytes() const;

  /// Keeps Screen::Size in step with the output before the frame's logic runs.
  void OnFrameBegin(World& world) override;

 private:
  Renderer();
  void DrawWorld(World& world, RenderContext& ctx);
  void DrawCanvas(Canvas& canvas, RenderContext& ctx);
  bool CreateSurfaceRenderer(int width, int height);
  /// The surface the frame is drawn into, where the renderer draws in software; null otherwise.
  SDL_Surface* FrameSurface() const;

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Window* window_ = nullptr;
  bool softwareWindow_ = false;
  std::shared_ptr<void> life_;
  RenderStats stats_;
  /// Kept across frames so its scratch picture is made once.
  std::unique_ptr<SoftwareCopier> copier_;
  std::unique_ptr<TurnCache> turnCache_;
  std::unique_ptr<BackdropCache> backdrop_;
};

}  // namespace eng
