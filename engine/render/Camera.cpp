/*
 * Maps between screen pixels and world units for a camera that may be moved and turned. pixelRect
 * is the base: its height gives PixelsPerUnit, its centre is where the camera's position appears,
 * and both point conversions build on the two. Nothing is cached, so changes to the rect, size or
 * transform count from the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
// The camera's turn about z in radians (scale of the camera object is ignored).
float CameraAngle(const Transform& t) { return glm::radians(DecomposePose2D(t.localToWorldMatrix()).angleDeg); }
}  // namespace

Rect Camera::pixelRect() const {
  glm::vec2 s = Screen::Size(world());
  // A rect out of order or off the screen still leaves the camera a pixel to draw in; one that is
  // not a number at all leaves it the whole screen.
  Rect r = rect;
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) r = Rect(0.f, 0.f, 1.f, 1.f);
  float x0 = std::clamp(r.x, 0.f, 1.f) * s.x, y0 = std::clamp(r.y, 0.f, 1.f) * s.y;
  // Clamps the far edge itself, not the width: x 0.5 with width 0.8 on a 1000-pixel screen gives
  // 500 to 1000.
  float x1 = std::clamp(r.x + r.width, 0.f, 1.f) * s.x, y1 = std::clamp(r.y + r.height, 0.f, 1.f) * s.y;
  auto atLeastOne = [](float& lo, float& hi) {
    if (hi - lo >= 1.f) return;
    hi = lo + 1.f;
  };
  atLeastOne(x0, x1);
  atLeastOne(y0, y1);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool Camera::ShowsScreenPoint(glm::vec2 p) const { return pixelRect().Contains(p); }

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.width / r.height;
}

float Camera::PixelsPerUnit() const {
  float h = pixelRect().height;
  // The floor keeps a zero or negative size from dividing by zero or mirroring the view. A height
  // of 600 with size 5 gives 60 pixels per unit.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return h / (2.f * size);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& sp) const {
  Rect view = pixelRect();
  float ppu = PixelsPerUnit();
  // Offset from the view's centre in world units, before the turn: 60 pixels right at 60 per unit
  // is (1, 0), which a camera turned 90 degrees maps to (0, 1).
  glm::vec2 v = (glm::vec2(sp) - view.center()) / ppu;
  float a = CameraAngle(transform());
  float c = std::cos(a), s = std::sin(a);
  glm::vec3 cam = transform().position();
  return {cam.x + c * v.x - s * v.y, cam.y + s * v.x + c * v.y, cam.z + sp.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& wp) const {
  Rect view = pixelRect();
  float ppu = PixelsPerUnit();
  glm::vec3 cam = transform().position();
  glm::vec2 d = glm::vec2(wp) - glm::vec2(cam);
  float a = CameraAngle(transform());
  float c = std::cos(a), s = std::sin(a);
  // Turns by the opposite angle, undoing the rotation in ScreenToWorldPoint; the two must change
  // together.
  glm::vec2 v{c * d.x + s * d.y, -s * d.x + c * d.y};
  return {v.x * ppu + view.center().x, v.y * ppu + view.center().y, wp.z - cam.z};
}

glm::vec4 Camera::VisibleWorldBox() const {
  Rect r = pixelRect();
  glm::vec2 lo0 = r.min(), hi0 = r.max();
  glm::vec3 c[4] = {ScreenToWorldPoint({lo0.x, lo0.y, 0}), ScreenToWorldPoint({hi0.x, lo0.y, 0}),
                    ScreenToWorldPoint({lo0.x, hi0.y, 0}), ScreenToWorldPoint({hi0.x, hi0.y, 0})};
  // Takes all four corners, since once the camera is turned any of them can be the outermost.
  glm::vec2 lo(c[0]), hi(c[0]);
  for (auto& p : c) {
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  return {lo.x, lo.y, hi.x, hi.y};
}

Camera* Camera::main(World& world) {
  Camera* first = nullptr;
  for (Camera* cam : world.FindObjectsOfType<Camera>()) {
    if (cam->gameObject().CompareTag("MainCamera")) return cam;
    // Remembered only as a fallback, as a tagged camera may still follow in the list.
    if (!first) first = cam;
  }
  return first;
}

}  // namespace eng
