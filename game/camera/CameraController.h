#pragma once
// The game scene's camera: pan by dragging on empty space with a glide after release, zoom by wheel,
// two fingers or the on-screen slider, and a shake on explosions. The pan keeps the camera's centre
// inside cameraBounds; the zoom keeps the orthographic size within [minZoom, maxZoom], keeps the
// world point under the pointer (the fingers' midpoint) where it is, and keeps the ground the view
// rests on from sliding under the catalogue. While a car's engine runs the view follows it (Follow),
// until the player pans.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Camera;
class GameObject;
class Slider;
class Text;
}  // namespace eng

namespace game {

class CameraController : public eng::Component {
 public:
  /// Pan factor: world units per screen pixel per second of frame time.
  float moveSpeed = 0.1f;
  /// Factor applied to the glide velocity every frame.
  float inertiaDamping = 0.9f;
  /// Allowed area of the camera's centre, from (x, y) to (x + width, y + height).
  eng::Rect cameraBounds{-20.f, 0.f, 40.f, 20.f};
  /// Zoom per unit of wheel or pinch input; replaced from the stored zoom-speed setting at start.
  float zoomSpeed = 0.5f;
  float minZoom = 5.f;
  float maxZoom = 20.f;
  /// The on-screen zoom slider (shown on touch devices only); may be empty.
  eng::Ref<eng::Slider> zoomSlider;
  /// Length in seconds and largest offset per axis in world units of an explosion shake.
  float shakeDuration = 2.f;
  float shakeMagnitude = 0.5f;
  /// A pan drag is in progress.
  bool isDragging = false;
  /// Pointer position (screen pixels) at the previous pan frame.
  glm::vec2 lastMousePosition{0.f};
  /// The scene's main camera, found at start.
  eng::Ref<eng::Camera> mainCamera;
  /// Last pan step in world units per frame; drives the glide. z stays 0.
  glm::vec3 velocity{0.f};
  /// Shows the two-finger debug line; may be empty.
  eng::Ref<eng::Text> debugMobile;
  /// While false a press starts no pan, a pan in progress does not move and a release is not noticed.
  bool canToMove = true;

  /// The zoom-speed step a player who never chose one zooms with: half the zoom range in five wheel notches.
  static constexpr int kDefaultZoomStep = 4;
  /// World height of the ground the view rests on, or none (then the zoom only keeps the pointer's point).
  std::optional<float> groundLevel;
  /// Screen row (pixels from the bottom) of the catalogue's top edge: the zoom keeps groundLevel at
  /// or above it while it is in sight, and shows no more of what lies below it than before.
  float floorRow = 0.f;

  /// zoomSpeed = the stored "ZoomCameraSet" step (kDefaultZoomStep when absent) times 1.5.
  void ChangeZoomSpeed();
  /// zoomSpeed against the default step's: 1 at the default, 0.25 at the slowest step, 2.5 at the fastest.
  float ZoomSpeedFactor() const;
  /// Per-frame steps, run in this order while the component is enabled.
  void HandleDrag();
  void HandleZoom();
  void ApplyInertia();
  /// Changes the orthographic size by increment within [minZoom, maxZoom], through the slider when it
  /// is shown, about the middle of the view.
  void Zoom(float increment);
  /// The same about a screen point: the world point under it stays under it.
  void ZoomAt(float increment, glm::vec2 screenPoint);
  /// Replaces the zoom limits (and the on-screen slider's range), keeping the view within them.
  void SetZoomLimits(float closest, float farthest);
  /// The zoom slider's change handler: the orthographic size becomes value.
  void OnZoomSliderChanged(float value);
  /// Moves the zoom slider's value by value, clamped to [minZoom, maxZoom]; without a slider, the camera's size.
  void OnZoomByFinger(float value);
  /// Replaces the pan bounds.
  void SetCameraBounds(const eng::Rect& newBounds) { cameraBounds = newBounds; }
  /// How briskly the view keeps up with what it follows: the share of the gap closed is
  /// 1 - e^(-followRate × seconds).
  float followRate = 4.f;
  /// Keeps the view on target (the selected car while its engine runs), at the height above it the
  /// view has now, until StopFollowing, a pan by the player or the target's end.
  void Follow(eng::GameObject* target);
  /// Stops following; given a target, only when it is the one followed.
  void StopFollowing(const eng::GameObject* target = nullptr);
  /// What the view follows, or nullptr.
  eng::GameObject* followed() const { return followTarget_.Get(); }

  /// Starts a shake of shakeDuration and shakeMagnitude on this component.
  void TriggerExplosionShake();
  /// The shake as a routine: random offsets every frame, then back to where the camera was at its start.
  eng::Routine ShakeCamera(float duration, float magnitude);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  glm::vec3 ClampToBounds(const glm::vec3& p) const;
  // The size a wheel turn of axis units or a pinch from before to now pixels apart leads to.
  float WheelZoomTarget(float size, float axis) const;
  float PinchZoomTarget(float size, float before, float now) const;
  // Sets the size and moves the camera so the world point under the pivot stays, then keeps the ground clear.
  void ZoomAbout(float size, glm::vec2 pivot);
  // Moves the camera up or down so that the world row at the catalogue's edge stays between the
  // ground and as deep below it as the view showed before the zoom (worldAtFloorBefore).
  void KeepGroundClear(float worldAtFloorBefore);
  float WorldAtFloorRow() const;

  // Where the zoom in progress keeps the world still (set by the wheel and the fingers; the middle of the view otherwise).
  std::optional<glm::vec2> zoomPivot_;
  void FollowTarget();

  eng::ScopedConnection sliderLink_;
  eng::Ref<eng::GameObject> followTarget_;
  float followHeight_ = 0.f;  // the view's centre above the followed thing
};

}  // namespace game
