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
// An item held by the finger is no weapon: every body of it (its top object and all below, a
// car's wheels too) is kept out of the ragdolls' contacts until release, as a ragdoll held out of
// the catalogue is kept out of every contact, and it is pulled along by a grip (a spring from its
// origin to the pointer, free to turn) whose force is limited to a few times the weight it carries.
// So it cannot cut, crush or fling a ragdoll it is swept through, and it is stopped by the ground
// and by walls instead of being put inside them. An item locked in place (frozen, or a blade held
// still under the finger) cannot be pulled, and is put under the pointer every frame instead.
//
// A ragdoll part is put under the pointer every frame and held between frames by a stiff grip that
// bears the whole ragdoll; its member component pins the hinges back together after each move.
//
// At release the body takes the pointer's speed of the last frames (capped), so a flick throws it
// and a still finger drops it. The body's rotation, type and gravity are not touched.
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace eng {
class Camera;
class Component;
class GameObject;
class Rigidbody2D;
class TargetJoint2D;
class World;
}  // namespace eng

namespace game {

class DragInput {
 public:
  /// What the member drags.
  enum class Holds { Item, RagdollPart };

  /// How fast the grip pulls the body to the pointer between frames, in hertz.
  static constexpr float kGripFrequency = 20.f;
  /// A ragdoll part's grip: its largest pull, in multiples of the whole ragdoll's weight.
  static constexpr float kGripStrength = 200.f;
  /// An item's grip: its largest pull, in multiples of the weight it carries (the item with all
  /// below its top object, and a ragdoll that holds it in a hand). Enough to follow a finger's sweep
  /// briskly and to lift what hangs on it; the old pull of two hundred times that made a ten-kilogram
  /// gun a club that cut ragdolls apart.
  static constexpr float kItemGripStrength = 30.f;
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
  /// Each frame while dragging: the pointer's speed is taken, and a ragdoll part or a locked item is
  /// put on the pointer. True when the body was put there.
  bool FollowPointer();
  /// Keeps every body of the item (its top object and all below it) out of the ragdolls' contacts,
  /// or lets them touch again.
  static void KeepOutOfRagdolls(eng::GameObject& item, bool out);

 protected:
  explicit DragInput(Holds holds = Holds::Item) : hold_(holds) {}
  ~DragInput() = default;

 private:
  /// The top object of the item this member holds (the one kept out of the ragdolls' contacts).
  eng::GameObject* ItemTop() const;
  /// Where the grip pulls the body towards while the pointer is there.
  glm::vec2 GripTarget(const eng::Rigidbody2D& body, glm::vec2 pointer) const;
  float CarriedMass(eng::Rigidbody2D& body) const;

  Holds hold_;
  eng::World* world_ = nullptr;
  // The item whose bodies this drag keeps out of the ragdolls' contacts.
  eng::Ref<eng::GameObject> keptOut_;
  eng::Ref<eng::TargetJoint2D> grip_;
  // The pointer's world speed over the last frames (smoothed), and where it was last frame.
  glm::vec2 pointerVelocity_{0.f};
  glm::vec2 lastPointer_{0.f};
  bool havePointer_ = false;
};

}  // namespace game
