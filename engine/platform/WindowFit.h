#pragma once
// Full screen, and the window's size as it really is.
//
// SDL takes a full-screen request as done: at once it reports the screen's size for the window,
// its renderer and its drawable. Where nothing carries the request out (an X server without a
// window manager, a manager that refuses), the window keeps its size, the renderer draws a
// screen-sized frame of which only a corner shows, and pointers land beside what they aim at.
// WindowFit asks the windowing system what size the window has, puts SDL right when the two
// disagree, and then makes full screen itself: a borderless window over the whole display. The
// next toggle brings the window back to where and how large it was.
#include <functional>
#include <optional>

#include <SDL.h>
#include <glm/glm.hpp>

namespace eng {

class WindowFit {
 public:
  /// The window's size in SDL's window units as the windowing system has it; empty where it cannot be asked.
  using SizeProbe = std::function<std::optional<glm::ivec2>(SDL_Window*)>;
  /// Frames a size change is given to arrive before SDL's size is checked against the real one.
  static constexpr int kSettleFrames = 20;

  /// Asks the X server on X11; empty on other systems (SDL's own size is then taken as true).
  static std::optional<glm::ivec2> SystemWindowSize(SDL_Window* window);

  /// Starts looking after the window (probe empty: SystemWindowSize).
  void Attach(SDL_Window* window, SizeProbe probe = {});
  /// Full screen on or off; a request the system leaves undone falls back to the borderless window.
  void ToggleFullscreen();
  /// Call after every window size, display or full-screen event: SDL's size is checked once the change has settled.
  void NoteSizeEvent();
  /// Once a frame: runs a check that is due. True when it changed the window (its size events follow).
  bool OnFrame();

  /// True while in full screen, SDL's or the borderless window.
  bool fullscreen() const;
  /// True while the borderless full-screen window stands in for a refused request.
  bool borderlessFullscreen() const { return borderless_; }

 private:
  bool Check();
  void EnterBorderless();
  void RememberWindowed();
  void RestoreWindowed();

  SDL_Window* window_ = nullptr;
  SizeProbe probe_;
  int checkIn_ = -1;  // frames until the next check; -1: none due
  int corrections_ = 0;  // size corrections in a row that SDL did not take
  bool borderless_ = false;
  bool haveWindowed_ = false;
  SDL_Rect windowed_{0, 0, 0, 0};
};

}  // namespace eng
