/*
 * Switches full screen and keeps SDL's idea of the window size in line with the probed one. Size
 * events and toggles start a countdown in checkIn_; OnFrame runs it down and then calls Check,
 * which compares the two sizes and either corrects SDL's or swaps a full-screen request that had
 * no effect for a borderless window. The windowed position and size are saved before full screen
 * is requested, so that leaving either kind of full screen can put them back.
 */
#include "engine/platform/WindowFit.h"

#include "engine/core/Log.h"

#if defined(RP_HAVE_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace eng {

std::optional<glm::ivec2> WindowFit::SystemWindowSize(SDL_Window* window) {
#if defined(RP_HAVE_X11)
  if (!window) return std::nullopt;
  SDL_SysWMinfo info;
  // SDL reads the version to know the layout of the struct it is to fill, so it must be set before
  // the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  XWindowAttributes a;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return std::nullopt;
  return glm::ivec2(a.width, a.height);
#else
  (void)window;
  return std::nullopt;
#endif
}

void WindowFit::Attach(SDL_Window* window, SizeProbe probe) {
  window_ = window;
  probe_ = probe ? std::move(probe) : SizeProbe(&WindowFit::SystemWindowSize);
  borderless_ = false;
  haveWindowed_ = false;
  checkIn_ = window ? kSettleFrames : -1;
}

bool WindowFit::fullscreen() const {
  return borderless_ || (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

void WindowFit::NoteSizeEvent() {
  // Sizes often come in bursts (full screen sends two or three): check once they are over.
  if (window_) checkIn_ = kSettleFrames;
}

// With 20 settle frames, twenty calls count down and the twenty-first checks. The countdown is
// switched off before Check, not after, because Check may start a new one.
bool WindowFit::OnFrame() {
  if (checkIn_ < 0) return false;
  if (checkIn_ > 0) {
    --checkIn_;
    return false;
  }
  checkIn_ = -1;
  return Check();
}

void WindowFit::RememberWindowed() {
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  if (auto real = probe_(window_); real && real->x > 0 && real->y > 0) {
    windowed_.w = real->x;
    windowed_.h = real->y;
  }
  haveWindowed_ = true;
}

void WindowFit::RestoreWindowed() {
  if (!haveWindowed_) return;
  SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

void WindowFit::EnterBorderless() {
  int display = SDL_GetWindowDisplayIndex(window_);
  SDL_Rect bounds;
  // Nothing has been changed yet at this point, so a failure leaves the window and borderless_ as
  // they were.
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
    Debug::LogWarning(LogText("Cannot switch full screen: the screen's size is unknown (", SDL_GetError(), ")"));
    return;
  }
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  SDL_SetWindowSize(window_, bounds.w, bounds.h);
  borderless_ = true;
  checkIn_ = kSettleFrames;
}

void WindowFit::ToggleFullscreen() {
  if (!window_) return;
  checkIn_ = kSettleFrames;
  // The borderless window does not rely on SDL's full-screen flag, so it has its own test ahead of
  // the flag's.
  if (borderless_) {
    borderless_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    RestoreWindowed();
    return;
  }
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
    if (SDL_SetWindowFullscreen(window_, 0) != 0) Debug::LogWarning(LogText("Cannot leave full screen: ", SDL_GetError()));
    // SDL may have kept the screen's size as the window's size to come back to.
    RestoreWindowed();
    return;
  }
  RememberWindowed();
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Debug::LogWarning(LogText("Cannot switch full screen (", SDL_GetError(), "); showing a borderless window over the screen"));
    EnterBorderless();
  }
}

bool WindowFit::Check() {
  if (!window_) return false;
  std::optional<glm::ivec2> real = probe_(window_);
  if (!real || real->x <= 0 || real->y <= 0) return false;
  glm::ivec2 reported(0);
  SDL_GetWindowSize(window_, &reported.x, &reported.y);
  // Agreement ends the row of corrections, so a later mismatch gets its three tries again.
  if (reported == *real) {
    corrections_ = 0;
    return false;
  }
  // A size SDL will not take (below the window's minimum, say) is not asked for again and again.
  if (corrections_ >= 3) return false;
  ++corrections_;
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
    Debug::LogWarning(LogText("Full screen did not take effect: the window stayed ", real->x, "x", real->y, " while SDL took it as ",
                              reported.x, "x", reported.y, " (no window manager?); showing a borderless window over the screen instead"));
    SDL_SetWindowFullscreen(window_, 0);
    // Full screen may have been entered without ToggleFullscreen, so nothing was saved; the real
    // size then serves as the one to return to.
    if (!haveWindowed_) {
      windowed_ = {0, 0, real->x, real->y};
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      haveWindowed_ = true;
    }
    // The windowed size is asked for first, so that it is what remains requested if
    // EnterBorderless finds no display bounds and gives up.
    RestoreWindowed();
    EnterBorderless();
    return true;
  }
  Debug::LogWarning(LogText("The window is ", real->x, "x", real->y, " but SDL took it as ", reported.x, "x", reported.y,
                            "; laying the game out for ", real->x, "x", real->y));
  SDL_SetWindowSize(window_, real->x, real->y);
  checkIn_ = kSettleFrames;
  return true;
}

}  // namespace eng
