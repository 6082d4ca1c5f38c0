#pragma once
// Turns SDL's mouse, wheel and finger events into the input system's events: screen pixels with
// the origin at the bottom left, small finger numbers, and no mouse events that SDL made up from
// touches (fingers are handled as fingers).
#include <array>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/input/InputEvent.h"

namespace eng {

class SdlInputTranslator {
 public:
  /// The window's size in SDL's mouse units (points) and its drawable size in pixels; they
  /// differ on high-density screens. Call when either changes (the app does so every frame).
  void SetSizes(glm::ivec2 windowPoints, glm::ivec2 outputPixels);
  /// Appends what the SDL event means for pointers (nothing for other events).
  void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
  /// Lets go of everything held, for when the app loses focus or goes to the background:
  /// fingers are cancelled and held mouse buttons go up where the mouse was last seen.
  void ReleaseAll(std::vector<InputEvent>& out);
  /// Fingers currently down.
  int fingerCount() const { return int(fingers_.size()); }

 private:
  struct Finger {
    SDL_TouchID touch;
    SDL_FingerID finger;
    int id;
    glm::vec2 last;
  };
  glm::vec2 MouseToPixels(int x, int y) const;
  glm::vec2 FingerToPixels(float x, float y) const;
  Finger* Find(SDL_TouchID touch, SDL_FingerID finger);
  int FreeId() const;

  glm::vec2 windowPoints_{1280.f, 720.f};
  glm::vec2 outputPixels_{1280.f, 720.f};
  std::vector<Finger> fingers_;
  std::array<bool, 3> held_{};
  glm::vec2 mouse_{0.f};
};

}  // namespace eng
