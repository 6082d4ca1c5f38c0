#include "game/camera/CameraController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr const char* kZoomKey = "ZoomCameraSet";
constexpr float kZoomStepFactor = 1.5f;
constexpr float kGlideStop = 0.01f;
// At the default zoom speed a wheel notch moves the view a tenth of the way from the closest to the
// farthest zoom, counted in ratios (so a notch looks the same near and far): five notches for half.
constexpr float kRangePerNotch = 0.1f;
// Fingers closer than this (pixels) say nothing about how far they spread.
constexpr float kPinchMinimum = 1.f;
// Half a pixel: the ground counts as resting on the catalogue's edge within it.
constexpr float kRestingPixels = 0.5f;

// The pointer that pans: the first finger when there is a touch, else the left mouse button.
struct PrimaryPointer {
  int id = eng::kMousePointerId;
  bool down = false;
  bool up = false;
  glm::vec2 position{0.f};
};

PrimaryPointer ReadPrimary(const eng::Input& in) {
  PrimaryPointer p;
  if (in.touchCount() > 0) {
    const eng::Touch& t = in.touches().front();
    p.down = t.phase == eng::TouchPhase::Began;
    p.up = t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled;
    p.position = t.position;
    p.id = t.fingerId;
  } else {
    p.down = in.GetMouseButtonDown(eng::kMouseLeft);
    p.up = in.GetMouseButtonUp(eng::kMouseLeft);
    p.position = in.mousePosition();
  }
  return p;
}

// "(120.00, 48.50)": two decimals with a point whatever the process locale says.
std::string FormatPoint(glm::vec2 p) {
  auto fixed2 = [](float v) { return eng::FixedText(v, 2); };
  return "(" + fixed2(p.x) + ", " + fixed2(p.y) + ")";
}

}  // namespace

void CameraController::OnCreate() {
  // Scene controls and animation events reach the shake by name.
  RegisterOperation("TriggerExplosionShake", [this] { TriggerExplosionShake(); });
}

void CameraController::OnStart() {
  mainCamera = eng::Camera::main(world());
  if (!mainCamera) eng::Debug::LogError("CameraController: the scene has no camera; pan, zoom and shake do nothing");

  if (eng::Slider* slider = zoomSlider.Get()) {
    slider->SetRange(minZoom, maxZoom);
    if (eng::Camera* cam = mainCamera.Get()) slider->SetValue(cam->orthographicSize);
    // Connected after the range and starting value are set, so neither of those steps runs the
    // handler.
    sliderLink_ = slider->onValueChanged.Connect([this](float v) { OnZoomSliderChanged(v); });
  }

  ChangeZoomSpeed();

  // The slider is hidden without an input system or off mobile platforms, and Zoom then changes
  // the camera directly.
  if (eng::Slider* slider = zoomSlider.Get()) {
    const eng::Input* in = world().GetSystem<eng::Input>();
    slider->gameObject().SetActive(in && in->isMobilePlatform());
  }
}

void CameraController::OnUpdate() {
  HandleDrag();
  HandleZoom();
  ApplyInertia();
  FollowTarget();
}

void CameraController::ChangeZoomSpeed() {
  zoomSpeed = float(world().prefs().GetInt(kZoomKey, kDefaultZoomStep)) * kZoomStepFactor;
}

float CameraController::ZoomSpeedFactor() const {
  // Steps below 1 (a hand-edited file) zoom as slowly as the slowest step, never backwards.
  return std::max(zoomSpeed, kZoomStepFactor) / (float(kDefaultZoomStep) * kZoomStepFactor);
}

// Limits x and y and passes z through. With the default bounds, (25, -3) becomes (20, 0).
glm::vec3 CameraController::ClampToBounds(const glm::vec3& p) const {
  return {std::clamp(p.x, cameraBounds.x, cameraBounds.x + cameraBounds.width),
          std::clamp(p.y, cameraBounds.y, cameraBounds.y + cameraBounds.height), p.z};
}

void CameraController::HandleDrag() {
  if (!canToMove) return;
  eng::Camera* cam = mainCamera.Get();
  const eng::Input* in = world().GetSystem<eng::Input>();
  if (!cam || !in) return;
  PrimaryPointer pointer = ReadPrimary(*in);

  if (pointer.down) {
    // A press on an item or on an interface widget is theirs, never a pan.
    glm::vec3 worldPoint = cam->ScreenToWorldPoint(glm::vec3(pointer.position, 0.f));
    eng::PhysicsWorld* physics = world().GetSystem<eng::PhysicsWorld>();
    bool overCollider = physics && physics->OverlapPoint(glm::vec2(worldPoint)) != nullptr;
    const eng::EventSystem* events = world().GetSystem<eng::EventSystem>();
    bool overWidget = events ? events->IsPointerOverGameObject(pointer.id)
                             : !eng::Canvas::RaycastAll(world(), pointer.position).empty();
    // What the press landed on counts too: the physics may have moved that item from under the
    // pointer since, and it is being dragged.
    bool pressedSomething = events && events->IsPointerDown(pointer.id) && events->PressHit(pointer.id);
    if (!overCollider && !overWidget && !pressedSomething) {
      isDragging = true;
      lastMousePosition = pointer.position;
    }
  }
  if (pointer.up) {
    isDragging = false;
    return;
  }
  if (isDragging && in->touchCount() >= 2) {
    // Two fingers zoom about their midpoint: the first one moving must not carry the view away.
    lastMousePosition = pointer.position;
    velocity = glm::vec3(0.f);
    return;
  }
  if (isDragging) {
    glm::vec2 delta = pointer.position - lastMousePosition;
    // The player takes the view over.
    if (delta != glm::vec2(0.f)) StopFollowing();
    // Real time: the view pans under the finger while the world is paused or slowed.
    velocity = glm::vec3(-delta.x, -delta.y, 0.f) * moveSpeed * TimeOf(*this).unscaledDeltaTime;
    eng::Transform& t = cam->transform();
    t.SetPosition(ClampToBounds(t.position() + velocity));
    lastMousePosition = pointer.position;
  }
}

void CameraController::HandleZoom() {
  const eng::Input* in = world().GetSystem<eng::Input>();
  if (!in || !mainCamera) return;
  float axis = in->GetAxis("Mouse ScrollWheel");
  if (axis != 0.f) {
    // Scrolling up zooms out; about the mouse pointer.
    float size = mainCamera->orthographicSize;
    ZoomAt(WheelZoomTarget(size, axis) - size, in->mousePosition());
    return;
  }
  if (in->touchCount() != 2) return;
  const eng::Touch& a = in->touches()[0];
  const eng::Touch& b = in->touches()[1];
  glm::vec2 aBefore = a.position - a.deltaPosition;
  glm::vec2 bBefore = b.position - b.deltaPosition;
  if (eng::Text* label = debugMobile.Get()) label->text = "Mobile: " + FormatPoint(aBefore) + " " + FormatPoint(bBefore);
  float before = glm::distance(aBefore, bBefore);
  float now = glm::distance(a.position, b.position);
  if (before < kPinchMinimum || now < kPinchMinimum || before == now) return;
  // Spreading the fingers zooms in, pinching them zooms out; about their midpoint.
  float size = mainCamera->orthographicSize;
  ZoomAt(PinchZoomTarget(size, before, now) - size, (a.position + b.position) * 0.5f);
}

float CameraController::WheelZoomTarget(float size, float axis) const {
  float notches = axis / eng::Input::kWheelAxisPerNotch;
  float range = std::log(std::max(maxZoom, minZoom + 1e-3f) / std::max(minZoom, 1e-3f));
  return size * std::exp(notches * kRangePerNotch * range * ZoomSpeedFactor());
}

float CameraController::PinchZoomTarget(float size, float before, float now) const {
  // At the default speed the world keeps its place under both fingers.
  return size * std::pow(before / now, ZoomSpeedFactor());
}

void CameraController::Zoom(float increment) {
  eng::Camera* cam = mainCamera.Get();
  ZoomAt(increment, cam ? cam->pixelRect().center() : glm::vec2(0.f));
}

void CameraController::ZoomAt(float increment, glm::vec2 screenPoint) {
  eng::Debug::Log(eng::LogText("Icrement ", increment));
  eng::Camera* cam = mainCamera.Get();
  if (!cam) return;
  float newZoom = std::clamp(cam->orthographicSize + increment, minZoom, maxZoom);
  eng::Debug::Log(eng::LogText("newZoom  ", newZoom));
  zoomPivot_ = screenPoint;
  eng::Slider* slider = zoomSlider.Get();
  if (!slider || !slider->gameObject().activeInHierarchy()) {
    ZoomAbout(newZoom, screenPoint);
    zoomPivot_.reset();
    return;
  }
  // The slider's change handler sets the camera, so the slider always shows the view's zoom.
  slider->SetValue(newZoom);
  zoomPivot_.reset();
}

void CameraController::OnZoomSliderChanged(float value) {
  eng::Camera* cam = mainCamera.Get();
  if (!cam) return;
  // The slider moved by the player zooms about the middle of the view.
  ZoomAbout(value, zoomPivot_.value_or(cam->pixelRect().center()));
}

void CameraController::SetZoomLimits(float closest, float farthest) {
  if (!(closest > 0.f) || !(farthest >= closest)) {
    eng::Debug::LogWarning(eng::LogText("CameraController: ignored zoom limits ", closest, " to ", farthest));
    return;
  }
  minZoom = closest;
  maxZoom = farthest;
  eng::Camera* cam = mainCamera.Get();
  if (cam) cam->orthographicSize = std::clamp(cam->orthographicSize, minZoom, maxZoom);
  if (eng::Slider* slider = zoomSlider.Get()) {
    // Quietly: the slider shows the view's zoom, it does not set it here.
    slider->minValue = minZoom;
    slider->maxValue = maxZoom;
    slider->SetValueWithoutNotify(cam ? cam->orthographicSize : slider->value());
  }
}

float CameraController::WorldAtFloorRow() const {
  eng::Camera* cam = mainCamera.Get();
  return cam ? cam->ScreenToWorldPoint({cam->pixelRect().center().x, floorRow, 0.f}).y : 0.f;
}

void CameraController::ZoomAbout(float size, glm::vec2 pivot) {
  eng::Camera* cam = mainCamera.Get();
  if (!cam) return;
  const glm::vec3 held = cam->ScreenToWorldPoint(glm::vec3(pivot, 0.f));
  const float floorBefore = WorldAtFloorRow();
  cam->orthographicSize = size;
  const glm::vec3 moved = cam->ScreenToWorldPoint(glm::vec3(pivot, 0.f));
  eng::Transform& t = cam->transform();
  t.SetPosition(t.position() + glm::vec3(held.x - moved.x, held.y - moved.y, 0.f));
  KeepGroundClear(floorBefore);
  t.SetPosition(ClampToBounds(t.position()));
}

void CameraController::KeepGroundClear(float worldAtFloorBefore) {
  eng::Camera* cam = mainCamera.Get();
  if (!cam || !groundLevel) return;
  const float ground = *groundLevel;
  const float slack = kRestingPixels / cam->PixelsPerUnit();
  // In sight (or resting on the edge) it stays in sight; below the edge the zoom shows no more of
  // what lies under the ground than the view showed before (none when the ground was out of sight).
  const float highest = worldAtFloorBefore <= ground + slack ? ground : std::numeric_limits<float>::infinity();
  const float lowest = std::min(worldAtFloorBefore, ground);
  const float now = WorldAtFloorRow();
  const float kept = std::clamp(now, lowest, highest);
  eng::Transform& t = cam->transform();
  t.SetPosition(t.position() + glm::vec3(0.f, kept - now, 0.f));
}

void CameraController::OnZoomByFinger(float value) {
  if (eng::Slider* slider = zoomSlider.Get()) {
    slider->SetValue(std::clamp(slider->value() + value, minZoom, maxZoom));
    return;
  }
  if (eng::Camera* cam = mainCamera.Get()) ZoomAbout(std::clamp(cam->orthographicSize + value, minZoom, maxZoom), cam->pixelRect().center());
}

void CameraController::ApplyInertia() {
  if (isDragging) return;
  if (glm::length(velocity) <= kGlideStop) return;
  eng::Camera* cam = mainCamera.Get();
  if (!cam) return;
  // Damping is applied per frame, not per second. A step of 0.2 falls to 0.18 on the first glide
  // frame and passes the stop limit after 29 frames.
  velocity *= inertiaDamping;
  eng::Transform& t = cam->transform();
  glm::vec3 here = t.position();
  glm::vec3 target = ClampToBounds(here + velocity);
  target.z = here.z + velocity.z;
  // Moves half of the clamped step, so 0.18 becomes 0.09. The target lies inside the bounds, so a
  // glide cannot carry a camera out of them.
  t.SetPosition(here + (target - here) * 0.5f);
}

void CameraController::Follow(eng::GameObject* target) {
  if (target && followTarget_.Get() != target) eng::Debug::Log(eng::LogText("The view follows \"", target->name, "\""));
  followTarget_.Reset(target);
  eng::Camera* cam = mainCamera ? mainCamera.Get() : eng::Camera::main(world());
  if (target && cam) followHeight_ = cam->transform().position().y - target->transform().position().y;
}

void CameraController::StopFollowing(const eng::GameObject* target) {
  eng::GameObject* followed = followTarget_.Get();
  if (!followed || (target && followed != target)) return;
  eng::Debug::Log(eng::LogText("The view stops following \"", followed->name, "\""));
  followTarget_.Reset();
}

void CameraController::FollowTarget() {
  eng::GameObject* target = followTarget_.Get();
  eng::Camera* cam = mainCamera.Get();
  if (!target || !cam) return;
  eng::Transform& t = cam->transform();
  const glm::vec3 here = t.position();
  const glm::vec3 at = target->transform().position();
  const glm::vec3 goal = ClampToBounds({at.x, at.y + followHeight_, here.z});
  // Real time too: a slowed item is followed as closely as one at normal speed.
  const float share = 1.f - std::exp(-followRate * TimeOf(*this).unscaledDeltaTime);
  t.SetPosition(here + (goal - here) * share);
}

void CameraController::TriggerExplosionShake() { StartRoutine(ShakeCamera(shakeDuration, shakeMagnitude)); }

eng::Routine CameraController::ShakeCamera(float duration, float magnitude) {
  eng::Camera* cam = mainCamera.Get();
  if (!cam) co_return;
  const glm::vec3 rest = cam->transform().position();
  float elapsed = 0.f;
  while (elapsed < duration) {
    cam = mainCamera.Get();
    if (!cam) co_return;
    // The blast's shake runs on the world's clock: it lasts longer in slow motion, and while the
    // world is paused the view holds still where the shake had it.
    if (TimeOf(*this).deltaTime <= 0.f) {
      co_await eng::NextFrame();
      continue;
    }
    eng::Random& random = world().random();
    float r1 = random.Range(-1.f, 1.f);
    float r2 = random.Range(-1.f, 1.f);
    cam->transform().SetPosition(rest + glm::vec3(r1 * magnitude, r2 * magnitude, 0.f));
    elapsed += TimeOf(*this).deltaTime;
    co_await eng::NextFrame();
  }
  if (eng::Camera* done = mainCamera.Get()) done->transform().SetPosition(rest);
}

}  // namespace game
