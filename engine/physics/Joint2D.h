#pragma once
// The base of the 2D joints: ties the body on this object to a connected body, or to the world.
// Anchors are in a body's frame (see Rigidbody2D::GetRelativePoint): the object's axes, unit length.
#include <limits>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
 public:
  ~Joint2D() override;

  /// The other body, or empty for a joint pinned to the world.
  Rigidbody2D* connectedBody() const { return connected_.Get(); }
  /// Changes the other body (nullptr pins to the world) and remakes the joint.
  void SetConnectedBody(Rigidbody2D* rb);
  /// Whether the two bodies still touch each other (false at first).
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);
  /// A joint whose reaction force passes this is removed after the step (infinite at first).
  float breakForce() const { return breakForce_; }
  void SetBreakForce(float f) { breakForce_ = f; }

  /// The anchor in this body's frame ((0, 0) at first).
  const glm::vec2& anchor() const { return anchor_; }
  void SetAnchor(const glm::vec2& a);
  /// The anchor in the connected body's frame (world units for a world-pinned joint); while automatic
  /// configuration is on, derived from where the anchor is when the joint is made.
  glm::vec2 connectedAnchor() const;
  /// Sets the connected anchor (it is kept only when automatic configuration is off).
  void SetConnectedAnchor(const glm::vec2& a);
  /// True at first.
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on);

  /// Takes the rest angle (and an automatic connected anchor) again from where the two bodies are
  /// when the joint is remade before the next step: for a body turned or mirrored on purpose that
  /// the joint should now hold as it is, instead of pulling it back.
  void ResetRestAngle();

  /// The force the joint applied in the last step.
  glm::vec2 reactionForce() const;
  /// The torque the joint applied in the last step.
  float reactionTorque() const;
  /// The body on this object, or nullptr.
  Rigidbody2D* attachedRigidbody() const;
  /// The Box2D joint, or nullptr while it is not made (no body yet, disabled, broken).
  b2Joint* joint() const { return joint_; }
  /// True once the joint broke; the component is destroyed at the end of that frame.
  bool isBroken() const { return broken_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Makes the Box2D joint between the two bodies at the given local anchors (connected is the ground
  /// body for a world-pinned joint).
  virtual b2Joint* CreateJoint(b2World& world, b2Body* connected, b2Body* own, const b2Vec2& connectedLocal,
                               const b2Vec2& ownLocal) = 0;
  /// Remakes the joint now when both bodies exist, else at the next step.
  void Remake();
  /// -1 when this object's body is mirrored along x, else 1.
  float OwnMirror() const;
  /// The rest angle between the bodies in Box2D's terms (own minus connected), kept from the first time
  /// the joint was made so remaking it (new anchors, a mirror) does not move its limits.
  float ReferenceAngle(const b2Body& connected, const b2Body& own);
  /// Fills what every joint definition shares (collision flag, handle).
  void FillDef(b2JointDef& def) const;
  /// Fills the shared part, the two bodies, their local anchors and the rest angle of a pinned
  /// joint definition (weld or revolute).
  template <class Def>
  void FillPinnedDef(Def& def, b2Body* connected, b2Body* own, const b2Vec2& connectedLocal, const b2Vec2& ownLocal) {
    FillDef(def);
    def.bodyA = connected;
    def.bodyB = own;
    def.localAnchorA = connectedLocal;
    def.localAnchorB = ownLocal;
    def.referenceAngle = ReferenceAngle(*connected, *own);
  }
  /// Seconds of the last step, inverted (for reaction forces).
  float InvDt() const;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  friend class PhysicsDestructionListener;
  bool TryCreate();
  void DestroyJoint();
  void OnBox2DJointGone();

  PhysicsWorld* physics_ = nullptr;
  uintptr_t handle_ = 0;
  b2Joint* joint_ = nullptr;
  Ref<Rigidbody2D> connected_;
  bool hadConnected_ = false;
  bool enableCollision_ = false;
  float breakForce_ = std::numeric_limits<float>::infinity();
  glm::vec2 anchor_{0.f};
  glm::vec2 connectedAnchor_{0.f};
  bool autoConfigure_ = true;
  bool pending_ = false;
  bool broken_ = false;
  bool referenceSet_ = false;
  float referenceLocal_ = 0.f;  // in the own object's frame (mirror undone)
  bool warnedNoBody_ = false;
};

}  // namespace eng
