/*
 * Translates SDL pointer events into engine input events while tracking what is held down.
 * SetSizes supplies the scale, Translate converts positions and records fingers, mouse buttons and
 * the last mouse position, and ReleaseAll uses those records to end the presses that are still
 * open. A finger keeps one small number from its down event to its up or cancel.
 */
#include "engine/platform/SdlInputTranslator.h"

#include <algorithm>

namespace eng {

namespace {
// The result indexes held_, which has three slots, so other buttons give -1 and are dropped by the
// caller.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return kMouseLeft;
    case SDL_BUTTON_RIGHT: return kMouseRight;
    case SDL_BUTTON_MIDDLE: return kMouseMiddle;
    default: return -1;
  }
}
}  // namespace

// Sizes of zero or less are ignored and the last good ones kept, since MouseToPixels divides by
// the window size.
void SdlInputTranslator::SetSizes(glm::ivec2 windowPoints, glm::ivec2 outputPixels) {
  if (windowPoints.x > 0 && windowPoints.y > 0) windowPoints_ = glm::vec2(windowPoints);
  if (outputPixels.x > 0 && outputPixels.y > 0) outputPixels_ = glm::vec2(outputPixels);
}

glm::vec2 SdlInputTranslator::MouseToPixels(int x, int y) const {
  // With a 640x360 window drawn at 1280x720 the scale is 2, so the point (100, 50) becomes (200,
  // 619): 720 - 1 - 100.
  glm::vec2 scale = outputPixels_ / windowPoints_;
  // SDL counts rows from the top; the engine counts from the bottom row (row 0 at the bottom).
  return {float(x) * scale.x, outputPixels_.y - 1.f - float(y) * scale.y};
}

glm::vec2 SdlInputTranslator::FingerToPixels(float x, float y) const {
  x = std::clamp(x, 0.f, 1.f);
  y = std::clamp(y, 0.f, 1.f);
  return {x * outputPixels_.x, (1.f - y) * outputPixels_.y};
}

SdlInputTranslator::Finger* SdlInputTranslator::Find(SDL_TouchID touch, SDL_FingerID finger) {
  for (auto& f : fingers_)
    if (f.touch == touch && f.finger == finger) return &f;
  return nullptr;
}

int SdlInputTranslator::FreeId() const {
  // Finds the lowest number not in use: with 0 and 2 down, the next finger gets 1.
  for (int id = 0;; ++id)
    if (std::none_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) return id;
}

void SdlInputTranslator::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      mouse_ = MouseToPixels(e.motion.x, e.motion.y);
      out.push_back(InputEvent::MouseMove(mouse_));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      int b = ButtonIndex(e.button.button);
      if (b < 0) return;
      mouse_ = MouseToPixels(e.button.x, e.button.y);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      held_[size_t(b)] = down;
      out.push_back(down ? InputEvent::MouseDown(mouse_, b) : InputEvent::MouseUp(mouse_, b));
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float y = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      if (y != 0.f) out.push_back(InputEvent::Wheel(y));
      return;
    }
    case SDL_FINGERDOWN: {
      glm::vec2 p = FingerToPixels(e.tfinger.x, e.tfinger.y);
      Finger* f = Find(e.tfinger.touchId, e.tfinger.fingerId);
      // A second down for a known finger keeps its number instead of adding a duplicate entry.
      if (!f) {
        fingers_.push_back({e.tfinger.touchId, e.tfinger.fingerId, FreeId(), p});
        f = &fingers_.back();
      }
      f->last = p;
      out.push_back(InputEvent::FingerDown(f->id, p));
      return;
    }
    case SDL_FINGERMOTION: {
      Finger* f = Find(e.tfinger.touchId, e.tfinger.fingerId);
      if (!f) return;  // a finger that went down before the window saw it
      f->last = FingerToPixels(e.tfinger.x, e.tfinger.y);
      out.push_back(InputEvent::FingerMove(f->id, f->last));
      return;
    }
    case SDL_FINGERUP: {
      Finger* f = Find(e.tfinger.touchId, e.tfinger.fingerId);
      if (!f) return;
      // The event is built before the erase, after which f no longer points at this finger.
      out.push_back(InputEvent::FingerUp(f->id, FingerToPixels(e.tfinger.x, e.tfinger.y)));
      fingers_.erase(fingers_.begin() + (f - fingers_.data()));
      return;
    }
    default:
      return;
  }
}

void SdlInputTranslator::ReleaseAll(std::vector<InputEvent>& out) {
  for (auto& f : fingers_) out.push_back(InputEvent::FingerCancel(f.id, f.last));
  // Later moves and ups of these fingers find no entry and are ignored.
  fingers_.clear();
  for (int b = 0; b < 3; ++b)
    if (held_[size_t(b)]) {
      held_[size_t(b)] = false;
      out.push_back(InputEvent::MouseUp(mouse_, b));
    }
}

}  // namespace eng
