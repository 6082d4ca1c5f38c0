#include "game/camera/CameraController.h"

#include <algorithm>
#include <charconv>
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
    sliderLink_ = slider->onValueChanged.Connect([this](float v) { OnZoomSliderChanged(v); });
  }

  ChangeZoomSpeed();

  if (eng::Slider* slider = zoomSlider.Get()) {
    const eng::Input* in = world().GetSystem<eng::Input>();
    slider->gameObject().SetActive(in && in->isMobilePlatform());
  }
}

void CameraController::OnUpdate() {
  HandleDrag();
  HandleZoom();
  ApplyInertia();
}

void CameraController::ChangeZoomSpeed() { zoomSpeed = float(world().prefs().GetInt(kZoomKey, 1)) * kZoomStepFactor; }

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
  if (isDragging) {
    glm::vec2 delta = pointer.position - lastMousePosition;
    velocity = glm::vec3(-delta.x, -delta.y, 0.f) * moveSpeed * TimeOf(*this).deltaTime;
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
    Zoom(axis * zoomSpeed);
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
  Zoom((before - now) * zoomSpeed);
}

void CameraController::Zoom(float increment) {
  eng::Debug::Log(eng::LogText("Icrement ", increment));
  eng::Camera* cam = mainCamera.Get();
  if (!cam) return;
  float newZoom = std::clamp(cam->orthographicSize + increment, minZoom, maxZoom);
  eng::Debug::Log(eng::LogText("newZoom  ", newZoom));
  eng::Slider* slider = zoomSlider.Get();
  if (!slider || !slider->gameObject().activeInHierarchy()) {
    SetOrthographicSize(newZoom);
    return;
  }
  // The slider's change handler sets the camera, so the slider always shows the view's zoom.
  slider->SetValue(newZoom);
}

void CameraController::OnZoomSliderChanged(float value) { SetOrthographicSize(value); }

void CameraController::OnZoomByFinger(float value) {
  if (eng::Slider* slider = zoomSlider.Get()) {
    slider->SetValue(std::clamp(slider->value() + value, minZoom, maxZoom));
    return;
  }
  if (eng::Camera* cam = mainCamera.Get()) SetOrthographicSize(std::clamp(cam->orthographicSize + value, minZoom, maxZoom));
}

void CameraController::SetOrthographicSize(float size) {
  if (eng::Camera* cam = mainCamera.Get()) cam->orthographicSize = size;
}

void CameraController::ApplyInertia() {
  if (isDragging) return;
  if (glm::length(velocity) <= kGlideStop) return;
  eng::Camera* cam = mainCamera.Get();
  if (!cam) return;
  velocity *= inertiaDamping;
  eng::Transform& t = cam->transform();
  glm::vec3 here = t.position();
  glm::vec3 target = ClampToBounds(here + velocity);
  target.z = here.z + velocity.z;
  t.SetPosition(here + (target - here) * 0.5f);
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
