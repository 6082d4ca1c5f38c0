#pragma once
// The drag every item's input component shares: a press on the item selects it (the component's
// own pointer-down), a drag makes it follow the pointer, a release lets it go.
//
// A member component derives from eng::Component, the three pointer handlers and this mix-in, and
// forwards a few calls; for example a block:
//
//   class BlockInput : public eng::Component, public eng::IPointerDownHandler, public eng::IDragHandler,
//                      public eng::IPointerUpHandler, public DragInput {
//    public:
//     void OnStart() override { TakeDragParts(*this); }
//     void OnFixedUpdate() override { DriveTowardPointer(); }
//     void OnUpdate() override { FollowPointer(); }
//     void OnDisable() override { EndDrag(); }
//     void OnDrag(const eng::PointerEventData&) override { BeginDrag(); }
//     void OnPointerUp(const eng::PointerEventData&) override { EndDrag(); }
//     void OnPointerDown(const eng::PointerEventData&) override { ... the kind's selection ... }
//   };
//
// While dragging, the body's origin is put under the pointer every frame (the pointer is the first
// touch of the touch list, else the mouse). Between frames a grip (a stiff spring from the origin
// to the pointer, free to turn) carries it along through the physics steps: the solver sees the
// body move, so it pushes what it meets and swings what hangs on it, and the grip bears the weight
// of what hangs on it (a body only put in place each frame would gather a fall it lets loose at
// release). At release the body takes the pointer's speed of the last frames, so a flick throws
// it and a still finger drops it. The body's rotation, type and gravity are not touched.
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace eng {
class Camera;
class Component;
class Rigidbody2D;
class TargetJoint2D;
class World;
}  // namespace eng

namespace game {

class DragInput {
 public:
  /// How fast the grip pulls the body to the pointer between frames, in hertz.
  static constexpr float kGripFrequency = 20.f;
  /// The grip's largest pull, in multiples of the weight of everything below the item's top object.
  static constexpr float kGripStrength = 200.f;
  /// The fastest a release throws, in world units a second: a mouse can jump further in one frame
  /// than any finger sweeps, and such a throw smashed a ragdoll to pieces on the first bounce.
  static constexpr float kMaxThrowSpeed = 25.f;

  /// True from the first drag event of a press until its release.
  bool isDragging = false;
  /// The body of the component's object, taken before the first frame.
  eng::Ref<eng::Rigidbody2D> rb;
  /// The scene's main camera, taken before the first frame.
  eng::Ref<eng::Camera> mainCamera;

  /// Takes the body and the camera (call before the first frame).
  void TakeDragParts(eng::Component& owner);
  /// A drag event: from now on the body follows the pointer.
  void BeginDrag();
  /// The release (or the component going inactive): the body is let go with the speed it has.
  void EndDrag();
  /// The world point under the drag pointer: the first touch of the list, else the mouse. False
  /// without a camera or input.
  bool PointerWorldPoint(glm::vec2& point) const;
  /// Each physics step while dragging: the grip pulls towards where the pointer is now.
  void DriveTowardPointer();
  /// Each frame while dragging: the body's origin is put on the pointer. False when nothing moved.
  bool FollowPointer();

 protected:
  ~DragInput() = default;

 private:
  eng::World* world_ = nullptr;
  eng::Ref<eng::TargetJoint2D> grip_;
  // The pointer's world speed over the last frames (smoothed), and where it was last frame.
  glm::vec2 pointerVelocity_{0.f};
  glm::vec2 lastPointer_{0.f};
  bool havePointer_ = false;
};

}  // namespace game
