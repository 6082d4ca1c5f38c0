#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
#include <vector>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class GameObject;

/// Euler angles in degrees applied in the order z, then x, then y (rotation = Ry * Rx * Rz).
glm::quat QuatFromEuler(const glm::vec3& degrees);
/// Euler angles (degrees, each in [0, 360)) of a rotation, order z, x, y.
glm::vec3 EulerFromQuat(const glm::quat& q);
/// Rotation by degrees about the screen axis.
inline glm::quat QuatFromZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

class Transform {
 public:
  explicit Transform(GameObject* owner) : go_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *go_; }

  // Local values (relative to the parent).
  const glm::vec3& localPosition() const { return localPos_; }
  void SetLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const { return localRot_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 localEulerAngles() const { return EulerFromQuat(localRot_); }
  void SetLocalEulerAngles(const glm::vec3& e) { SetLocalRotation(QuatFromEuler(e)); }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);

  // World values.
  /// World position (the translation of the local-to-world matrix).
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  /// World rotation: the product of the rotations up the hierarchy (scale ignored).
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const glm::vec3& e) { SetRotation(QuatFromEuler(e)); }
  /// Approximate world scale: the product of local scales up the hierarchy.
  glm::vec3 lossyScale() const;
  /// Sets world position and rotation at once.
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  /// Full local-to-world matrix (translation, rotation, scale of every ancestor).
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::mat4 localMatrix() const;
  /// A local point into world space and back.
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  /// A local direction (rotation only) into world space and back.
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  /// Turns by Euler degrees in local space (z, x, y order).
  void Rotate(const glm::vec3& degrees) { SetLocalRotation(localRot_ * QuatFromEuler(degrees)); }
  void Translate(const glm::vec3& d) { SetPosition(position() + d); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept, else the local values are.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(size_t(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  /// A descendant by slash-separated path of names ("Fill Area/Fill"), or nullptr.
  Transform* Find(std::string_view path) const;
  Transform* root();
  /// True when this is t or below t.
  bool IsChildOf(const Transform& t) const;
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  /// Number of ancestors.
  int Depth() const;

  /// Whether this object's frame is scaled by its parent's scale (true at first). When false the
  /// object follows its parent's position and rotation (mirror included) but keeps its own size, and
  /// its local position is measured in the parent's unscaled frame.
  bool inheritParentScale() const { return inheritParentScale_; }
  void SetInheritParentScale(bool on);
  /// The frame this object's local values live in: its parent's world frame (without the parent's
  /// scale when inheritParentScale is off); identity for a root.
  glm::mat4 ParentSpace() const;

  /// Set by every write from game code; the physics clears it when it has moved the body.
  bool physicsDirty = false;
  /// Write from the physics: world pose without marking the transform dirty.
  void SetPoseFromPhysics(const glm::vec2& worldPos, float worldAngleDeg);
  /// Write from the physics: local position and rotation as computed by the caller, without marking dirty.
  void SetLocalPoseFromPhysics(const glm::vec3& localPos, const glm::quat& localRot) {
    localPos_ = localPos;
    localRot_ = localRot;
  }

 private:
  void MarkDirty();
  GameObject* go_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPos_{0.f};
  glm::quat localRot_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  bool inheritParentScale_ = true;
};

/// The matrix with its three axes brought to unit length (direction and mirror kept).
glm::mat4 WithoutScale(glm::mat4 m);

/// The 2D pose of a world matrix: position, angle about z (degrees) and signed scales;
/// a mirrored matrix gives a negative x scale.
struct Pose2D {
  glm::vec2 position{0.f};
  float angleDeg = 0.f;
  glm::vec2 scale{1.f};
};
Pose2D DecomposePose2D(const glm::mat4& m);

}  // namespace eng
