/*
 * Converts between screen pixels and world units for an orthographic camera. Both directions
 * measure from the screen's centre, scale by PixelsPerUnit and turn by the camera's angle, so a
 * change to one has to be mirrored in the other.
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

float Camera::aspect() const {
  glm::vec2 s = Screen::Size(world());
  return s.y > 0 ? s.x / s.y : 1.f;
}

float Camera::PixelsPerUnit() const {
  float h = Screen::Size(world()).y;
  // The floor keeps a zero or negative size from reaching the division. A screen 720 pixels high
  // with size 5 gives 72 pixels per unit.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return h / (2.f * size);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& sp) const {
  glm::vec2 screen = Screen::Size(world());
  float ppu = PixelsPerUnit();
  // On a 1280x720 screen at 72 pixels per unit, x = 1000 is 360 pixels right of centre, so 5
  // units.
  glm::vec2 v = (glm::vec2(sp) - screen * 0.5f) / ppu;
  float a = CameraAngle(transform());
  float c = std::cos(a), s = std::sin(a);
  glm::vec3 cam = transform().position();
  return {cam.x + c * v.x - s * v.y, cam.y + s * v.x + c * v.y, cam.z + sp.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& wp) const {
  glm::vec2 screen = Screen::Size(world());
  float ppu = PixelsPerUnit();
  glm::vec3 cam = transform().position();
  glm::vec2 d = glm::vec2(wp) - glm::vec2(cam);
  float a = CameraAngle(transform());
  float c = std::cos(a), s = std::sin(a);
  // Turns by the opposite angle, undoing the turn made in ScreenToWorldPoint.
  glm::vec2 v{c * d.x + s * d.y, -s * d.x + c * d.y};
  return {v.x * ppu + screen.x * 0.5f, v.y * ppu + screen.y * 0.5f, wp.z - cam.z};
}

glm::vec4 Camera::VisibleWorldBox() const {
  glm::vec2 screen = Screen::Size(world());
  // All four corners are needed, as a turned camera can put any of them outermost.
  glm::vec3 c[4] = {ScreenToWorldPoint({0, 0, 0}), ScreenToWorldPoint({screen.x, 0, 0}),
                    ScreenToWorldPoint({0, screen.y, 0}), ScreenToWorldPoint({screen.x, screen.y, 0})};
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
    if (!first) first = cam;
  }
  return first;
}

}  // namespace eng
